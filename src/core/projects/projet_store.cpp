#include "projet_store.h"

#include "app/app_info.h"
#include "utils/durable_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <system_error>

namespace {

constexpr int lockTimeoutMs = 10'000;

QLatin1StringView listKey()
{
    return QLatin1StringView(ProjetStore::key);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Why a file that is there cannot be read at all, for the user.
QString unreadableReason(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        return QStringLiteral("%1 est un dossier, pas un fichier.").arg(shown(fileName));
    if (!info.isReadable())
        return QStringLiteral("la lecture du fichier %1 n'est pas permise.").arg(shown(fileName));
    return QStringLiteral("le fichier %1 ne peut pas être ouvert.").arg(shown(fileName));
}

using DurableFile::lacksRoom;
using DurableFile::writeFailure;

QString replaceFailure(const QString& target, std::error_code error, qint64 needed)
{
    if (error == std::errc::device_or_resource_busy)
        return QStringLiteral("le fichier %1 est ouvert dans un autre programme : fermez-le, puis enregistrez de nouveau.")
            .arg(shown(target));
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return QStringLiteral("le remplacement du fichier %1 n'est pas permis.").arg(shown(target));
    return writeFailure(target, needed);
}

// The store's list decoded: its complete records and the elements that are not one, each in list
// order. The texts that begin the list as they began known's are taken from it, not decoded again.
// A list decoded from its start hands its beginning to beginning, when given, before the rest.
void decode(ProjetStore::Contents& contents, const ProjetStore::Contents* known, const ProjetStore::Beginning& beginning = {})
{
    const QStringList& texts = contents.texts;
    qsizetype from = 0;
    if (known && !known->failure && texts.size() >= known->texts.size()
        && (texts.constData() == known->texts.constData()
            || std::equal(known->texts.cbegin(), known->texts.cend(), texts.cbegin()))) {
        contents.records = known->records;
        contents.unreadable = known->unreadable;
        from = known->texts.size();
    }
    contents.records.reserve(texts.size());
    const bool early = beginning && from == 0 && texts.size() > ProjetStore::beginningSize;
    for (qsizetype i = from; i < texts.size(); ++i) {
        if (std::optional<ProjetRecord> record = ProjetRecord::fromJson(texts[i]))
            contents.records.append(std::move(*record));
        else
            contents.unreadable.append(texts[i]);
        if (early && i + 1 == ProjetStore::beginningSize) {
            ProjetStore::Contents first;
            first.texts = texts.mid(0, i + 1);
            first.records = contents.records;
            first.unreadable = contents.unreadable;
            beginning(first);
        }
    }
}

// What one reading of the store file through QSettings gave.
struct Reading {
    ProjetStore::Contents contents;
    bool partRead = false; // QSettings could not take in the whole file

    [[nodiscard]] bool damaged() const { return partRead || !contents.unreadable.isEmpty(); }
};

Reading readStore(const QSettings& settings, const QString& fileName, const ProjetStore::Contents* known,
                  const ProjetStore::Beginning& beginning = {})
{
    Reading reading;
    if (QFileInfo(fileName).isDir() || settings.status() == QSettings::AccessError) {
        reading.contents.failure = unreadableReason(fileName);
        return reading;
    }
    reading.contents.texts = settings.value(listKey()).toStringList();
    decode(reading.contents, known, beginning);
    // A format error, or a file that holds something but not the list.
    reading.partRead = settings.status() == QSettings::FormatError
        || (!settings.contains(listKey()) && QFileInfo(fileName).size() > 0);
    reading.contents.damaged = reading.damaged();
    return reading;
}

Reading readStore(const QString& fileName, const ProjetStore::Contents* known, const ProjetStore::Beginning& beginning = {})
{
    const QSettings settings(fileName, QSettings::IniFormat);
    return readStore(settings, fileName, known, beginning);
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
bool keeps(const QString& copy, const QString& fileName, const Reading& reading)
{
    if (sameBytes(copy, fileName))
        return true;
    if (reading.partRead)
        return false;
    const QStringList kept = QSettings(copy, QSettings::IniFormat).value(listKey()).toStringList();
    const QSet<QString> keptTexts(kept.begin(), kept.end());
    return std::all_of(reading.contents.unreadable.begin(), reading.contents.unreadable.end(),
                       [&](const QString& text) { return keptTexts.contains(text); });
}

struct Kept {
    QString path;                  // empty when no copy could be made
    bool madeNow = false;
    std::optional<QString> failure; // why no copy could be made
};

// Keeps the damaged store file beside it, unless the newest copy already keeps this damage.
// Runs under the append lock, so that no save changes the file meanwhile.
Kept keepAside(const QString& fileName, const Reading& reading)
{
    if (const QString newest = newestCopy(fileName); !newest.isEmpty() && keeps(newest, fileName, reading))
        return { newest, false, {} };
    const QString copy = fileName + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!QFile::copy(fileName, copy)) {
        QFile::remove(copy);
        return { {}, false, writeFailure(copy, QFileInfo(fileName).size()) };
    }
    return { copy, true, {} };
}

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

// Writes the settings read from the store, with the new list, to a file of its own beside the
// store; proves the list whole by reading it back, under a name QSettings has never read, after it has
// reached the disk; then gives it the store's name in one step. Nothing is ever written under the
// store's own name, so that a failure leaves the store as it was.
std::optional<QString> replaceStore(const QSettings& stored, const QStringList& list, const QString& target, qint64 needed)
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
            return fail(QStringLiteral("le fichier %1 n'a pas pu être écrit en entier.").arg(shown(target)));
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

// Why the file may not be replaced, before anything is tried: it is read-only (whoever we are),
// or its folder takes no new file.
std::optional<QString> refusal(const QString& target)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isDir()) {
        constexpr auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        if (!(info.permissions() & writable) || !info.isWritable())
            return QStringLiteral("le fichier %1 est en lecture seule.").arg(shown(target));
    }
    return std::nullopt;
}

}

QString ProjetStore::userFileName()
{
    // Where QSettings keeps the user's INI file of an organisation and application. Asking a
    // QSettings object would read the whole file just to name it.
#ifdef Q_OS_WIN
    const QString folder = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return folder + u'/' + AppInfo::organizationName() + u'/' + AppInfo::applicationName() + QStringLiteral(".ini");
}

QString ProjetStore::damagedNotice(const QString& keptCopy)
{
    const QString told = QStringLiteral("Certains projets n'ont pas pu être lus.");
    if (keptCopy.isEmpty())
        return told;
    return told + QStringLiteral(" Une copie du fichier est gardée dans : ") + shown(keptCopy);
}

ProjetStore::ProjetStore(QString fileName)
    : m_fileName(std::move(fileName))
{
}

QString ProjetStore::targetFileName() const
{
    return DurableFile::resolved(m_fileName);
}

std::optional<QString> ProjetStore::append(const ProjetRecord& record, QString* keptCopy, Contents* after,
                                           const Contents* known) const
{
    const std::optional<QString> json = record.toJson();
    if (!json)
        return QStringLiteral("Le projet n'a pas été enregistré : un total n'est pas un nombre fini.");

    const QString notStored = QStringLiteral("Le projet n'a pas été enregistré : ");
    const QString target = targetFileName();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return notStored + QStringLiteral("le dossier %1 ne peut pas être créé.").arg(shown(folder));
    if (const std::optional<QString> refused = refusal(target))
        return notStored + *refused;
    QLockFile lock(target + QStringLiteral(".append-lock"));
    if (!lock.tryLock(lockTimeoutMs)) {
        // Only a lock held by another copy of the application makes the file busy; a lock that
        // cannot even be created means that the folder cannot be written.
        if (lock.error() != QLockFile::LockFailedError)
            return notStored + writeFailure(target + QStringLiteral(".append-lock"), 4096);
        return notStored + QStringLiteral("le fichier %1 est occupé par un autre enregistrement.").arg(shown(target));
    }

    // Read afresh under the lock: it takes in what another copy of the application wrote.
    const QSettings stored(target, QSettings::IniFormat);
    const Reading reading = readStore(stored, target, known);
    if (reading.contents.failure)
        return notStored + *reading.contents.failure;
    // Everything that was read is written back: a file read only in part is kept first.
    Kept kept;
    if (reading.damaged()) {
        kept = keepAside(target, reading);
        if (kept.path.isEmpty())
            return notStored
                + QStringLiteral("le fichier %1 est endommagé et sa copie n'a pas pu être gardée : ").arg(shown(target))
                + kept.failure.value_or(QString());
    }

    const QStringList list = reading.contents.texts + QStringList { *json };
    // Room for the new file beside the old one; a text may take up to six bytes a character.
    const qint64 needed = QFileInfo(target).size() + 6 * json->size() + 4096;
    if (const std::optional<QString> failed = replaceStore(stored, list, target, needed))
        return notStored + *failed;
    if (keptCopy && kept.madeNow)
        *keptCopy = kept.path;
    if (after) {
        *after = reading.contents;
        after->texts = list;
        after->records.append(record);
        after->keptCopy = kept.path;
    }
    return std::nullopt;
}

ProjetStore::Contents ProjetStore::read(const Contents* known, const Beginning& beginning) const
{
    const QString target = targetFileName();
    Reading reading = readStore(target, known, beginning);
    if (reading.damaged()) {
        // Read again and copied under the lock, so that the copy is the file that was read.
        QLockFile lock(target + QStringLiteral(".append-lock"));
        if (lock.tryLock(lockTimeoutMs)) {
            reading = readStore(target, known);
            if (reading.damaged())
                reading.contents.keptCopy = keepAside(target, reading).path;
        }
    }
    return reading.contents;
}

ProjetStore::Stamp ProjetStore::stamp() const
{
    const QFileInfo info(targetFileName());
    if (!info.exists())
        return {};
    return { true, info.size(), info.lastModified(), info.metadataChangeTime() };
}
