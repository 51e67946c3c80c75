#include "store_file.h"

#include "projet_store.h"
#include "utils/durable_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <system_error>

using DurableFile::lacksRoom;
using DurableFile::writeFailure;

namespace {

QLatin1StringView listKey()
{
    return QLatin1StringView(ProjetStore::key);
}

QString replaceFailure(const QString& target, std::error_code error, qint64 needed)
{
    if (error == std::errc::device_or_resource_busy)
        return DurableFile::heldFailure(target, QStringLiteral("enregistrez de nouveau"));
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return QStringLiteral("le remplacement du fichier %1 n'est pas permis.").arg(QDir::toNativeSeparators(target));
    return writeFailure(target, needed);
}

// The newest copy kept beside the store; the names sort by time.
QString newestCopy(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QStringList copies = info.dir().entryList({ info.fileName() + QStringLiteral(".damaged-*") }, QDir::Files, QDir::Name);
    return copies.isEmpty() ? QString() : info.dir().filePath(copies.constLast());
}

bool sameBytes(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.size() == b.size() && a.readAll() == b.readAll();
}

// Whether the copy already keeps what the store lacks: it is the same file, or, when QSettings
// reads the store whole, it holds every element of the store that is not a record (a damaged
// element stays in the list after a save, and is not a new damage).
bool keeps(const QString& copy, const QString& fileName, bool partRead, const QStringList& unreadable)
{
    if (sameBytes(copy, fileName))
        return true;
    if (partRead)
        return false;
    const QStringList kept = QSettings(copy, QSettings::IniFormat).value(listKey()).toStringList();
    const QSet<QString> keptTexts(kept.begin(), kept.end());
    return std::all_of(unreadable.begin(), unreadable.end(),
                       [&](const QString& text) { return keptTexts.contains(text); });
}

}

StoreFile::Kept StoreFile::keepAside(const QString& fileName, bool partRead, const QStringList& unreadable)
{
    if (const QString newest = newestCopy(fileName); !newest.isEmpty() && keeps(newest, fileName, partRead, unreadable))
        return { newest, false, {} };
    const QString copy = fileName + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!QFile::copy(fileName, copy)) {
        QFile::remove(copy);
        return { {}, false, writeFailure(copy, QFileInfo(fileName).size()) };
    }
    return { copy, true, {} };
}

namespace {

// QSettings keeps each file it has read or written in a cache shared by the whole process, and
// drops a file from it only once it has seen the file empty (Qt's own rule, not documented). A
// save's files are renamed away and their names never used again: syncing after the rename shows
// Qt that nothing is left under the name, so that it does not keep the whole list in memory.
void forgetRenamed(QSettings& settings)
{
    settings.sync();
}

// Beside the target, the files that a save writes before one of them takes the target's place.
QString savingName(const QString& target, const char* stage)
{
    return target + QStringLiteral(".saving-%1-").arg(QCoreApplication::applicationPid()) + QLatin1StringView(stage);
}

// Removes the files left by saves cut short, ours as QSettings' own. Runs under the append lock:
// no save is under way. Anything else under such a name (a folder) is not ours and stays.
void clearLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QFileInfoList left = info.dir().entryInfoList({ info.fileName() + QStringLiteral(".saving*") },
                                                        QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : left)
        if (!file.isSymLink())
            QFile::remove(file.filePath());
}

}

std::optional<QString> StoreFile::replace(const QSettings& stored, const QStringList& list, const QString& target, qint64 needed)
{
    clearLeftovers(target);
    const QString written = savingName(target, "written");
    const QString whole = savingName(target, "whole");
    const auto fail = [&](const QString& reason) -> std::optional<QString> {
        QFile::remove(written);
        QFile::remove(whole);
        clearLeftovers(target);
        return reason;
    };

    {
        QSettings writer(written, QSettings::IniFormat);
        for (const QString& other : stored.allKeys())
            if (other != listKey())
                writer.setValue(other, stored.value(other));
        writer.setValue(listKey(), list);
        writer.sync();
        if (writer.status() != QSettings::NoError)
            return fail(writeFailure(target, needed));
        const std::error_code error = DurableFile::replace(written, whole);
        forgetRenamed(writer);
        if (error)
            return fail(writeFailure(target, needed));
    }
    if (!DurableFile::syncFile(whole))
        return fail(writeFailure(target, needed));
    {
        // Read from the disk: QSettings has no copy of a file under this name.
        QSettings check(whole, QSettings::IniFormat);
        const bool proven = check.status() == QSettings::NoError && check.value(listKey()).toStringList() == list;
        if (!proven) {
            QFile::remove(whole);
            forgetRenamed(check);
            if (lacksRoom(QFileInfo(target).absolutePath(), needed))
                return fail(writeFailure(target, needed));
            return fail(QStringLiteral("le fichier %1 n'a pas pu être écrit en entier.").arg(QDir::toNativeSeparators(target)));
        }
        if (QFileInfo::exists(target))
            QFile::setPermissions(whole, QFile::permissions(target));
        const std::error_code error = DurableFile::replace(whole, target);
        forgetRenamed(check);
        if (error)
            return fail(replaceFailure(target, error, needed));
    }
    DurableFile::syncFolder(QFileInfo(target).absolutePath());
    return std::nullopt;
}

std::optional<QString> StoreFile::refusal(const QString& target)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isDir()) {
        constexpr auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        if (!(info.permissions() & writable) || !info.isWritable())
            return QStringLiteral("le fichier %1 est en lecture seule.").arg(QDir::toNativeSeparators(target));
    }
    return std::nullopt;
}
