#include "durable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}

std::optional<QString> DurableFile::write(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    const bool made = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        return QStringLiteral("le dossier %1 ne peut pas être créé.").arg(shown(folder));
    // A folder made now is a name in the folder above it, which must reach the disk too.
    if (made)
        syncFolder(QFileInfo(folder).absolutePath());
    // QSaveFile syncs the file to the disk before it renames it over path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("le fichier %1 ne peut pas être écrit.").arg(shown(path));
    syncFolder(folder);
    return std::nullopt;
}

bool DurableFile::remove(const QString& path)
{
    if (!QFile::remove(path))
        return !QFileInfo::exists(path);
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

bool DurableFile::syncFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

void DurableFile::syncFolder([[maybe_unused]] const QString& folder)
{
#ifndef Q_OS_WIN
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
#endif
}
