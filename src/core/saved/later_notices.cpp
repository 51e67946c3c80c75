#include "later_notices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QStringList keptNotices()
{
    QFile file(LaterNotices::fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}

QString LaterNotices::fileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/later-notices.txt");
}

bool LaterNotices::keep(const QString& text)
{
    // One notice a line: a line break in it (a path) becomes a blank.
    QString line = text;
    line.replace(u'\n', u' ');
    const QStringList notices = keptNotices() << line;
    if (!QDir().mkpath(QFileInfo(fileName()).absolutePath()))
        return false;
    QSaveFile file(fileName());
    return file.open(QIODevice::WriteOnly) && file.write(notices.join(u'\n').toUtf8() + '\n') >= 0 && file.commit();
}

QStringList LaterNotices::takeAll()
{
    const QStringList notices = keptNotices();
    QFile::remove(fileName());
    return notices;
}
