#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes as the tests read and write them, without going through the code under test.
namespace FileBytes {

// Nothing when the file cannot be read.
inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether every byte was written.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace FileBytes
