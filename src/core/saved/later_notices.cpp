/*
 * Keeps notices in a UTF-8 text file, one a line: keep() rewrites it whole with the new notice
 * last, and takeAll() reads it, then removes it.
 */
#include "later_notices.h"

#include "utils/durable_file.h"

#include <QFile>
#include <QStandardPaths>

namespace {

QStringList keptNotices()
{
    QFile file(LaterNotices::fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Skipping empty parts drops the piece after the closing line break: "a\nb\n" gives two
    // notices, not three.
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
    return !DurableFile::write(fileName(), notices.join(u'\n').toUtf8() + '\n');
}

QStringList LaterNotices::takeAll()
{
    const QStringList notices = keptNotices();
    QFile::remove(fileName());
    return notices;
}
