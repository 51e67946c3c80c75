#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Poppler's tools, which read back the documents the tests write.
namespace PopplerTools {

// A documents' tool of poppler's; on Windows, the program of that name beside the tests.
inline bool hasTool(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty()
        || !QStandardPaths::findExecutable(name, { QCoreApplication::applicationDirPath() }).isEmpty();
}

// What the program prints; nothing when it did not finish.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(run(QStringLiteral("pdfinfo"), { pdf })).captured(1).toInt();
}

} // namespace PopplerTools
