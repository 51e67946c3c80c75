#include "projet_store.h"

#include "app/app_info.h"
#include "store_file.h"
#include "utils/durable_file.h"
#include "utils/file_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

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
        reading.contents.failure = DurableFile::readFailure(fileName);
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
    // A program that holds it without sharing its reading (a scanner, a backup tool) is waited
    // for a moment.
    FilePlatform::waitForReading(fileName);
    const QSettings settings(fileName, QSettings::IniFormat);
    return readStore(settings, fileName, known, beginning);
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
    if (const std::optional<QString> refused = StoreFile::refusal(target))
        return notStored + *refused;
    QLockFile lock(target + QStringLiteral(".append-lock"));
    if (!lock.tryLock(lockTimeoutMs)) {
        // Only a lock held by another copy of the application makes the file busy; a lock that
        // cannot even be created means that the folder cannot be written.
        if (lock.error() != QLockFile::LockFailedError)
            return notStored + DurableFile::writeFailure(target + QStringLiteral(".append-lock"), 4096);
        return notStored + QStringLiteral("le fichier %1 est occupé par un autre enregistrement.").arg(shown(target));
    }

    // Read afresh under the lock: it takes in what another copy of the application wrote.
    FilePlatform::waitForReading(target);
    const QSettings stored(target, QSettings::IniFormat);
    const Reading reading = readStore(stored, target, known);
    if (reading.contents.failure && FilePlatform::heldOpenElsewhere(target))
        return notStored + DurableFile::heldFailure(target, QStringLiteral("enregistrez de nouveau"));
    if (reading.contents.failure)
        return notStored + *reading.contents.failure;
    // Everything that was read is written back: a file read only in part is kept first.
    StoreFile::Kept kept;
    if (reading.damaged()) {
        kept = StoreFile::keepAside(target, reading.partRead, reading.contents.unreadable);
        if (kept.path.isEmpty())
            return notStored
                + QStringLiteral("le fichier %1 est endommagé et sa copie n'a pas pu être gardée : ").arg(shown(target))
                + kept.failure.value_or(QString());
    }

    const QStringList list = reading.contents.texts + QStringList { *json };
    // Room for the new file beside the old one; a text may take up to six bytes a character.
    const qint64 needed = QFileInfo(target).size() + 6 * json->size() + 4096;
    if (const std::optional<QString> failed = StoreFile::replace(stored, list, target, needed))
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
                reading.contents.keptCopy = StoreFile::keepAside(target, reading.partRead, reading.contents.unreadable).path;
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
