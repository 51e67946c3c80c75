#include "projet_store.h"

#include "app/app_info.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <filesystem>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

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

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// What one reading of the store file through QSettings gave.
struct Reading {
    QStringList texts;                // the list as it is stored
    QList<ProjetRecord> records;      // its complete records
    QStringList unreadable;           // its elements that are not complete records
    bool partRead = false;            // QSettings could not take in the whole file
    std::optional<QString> failure;   // nothing could be read, and why

    [[nodiscard]] bool damaged() const { return partRead || !unreadable.isEmpty(); }
};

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

// The texts of a list, decoded: its complete records and the elements that are not one, each
// in list order.
struct Decoded {
    QStringList texts;
    QList<ProjetRecord> records;
    QStringList unreadable;
};

// Decodes texts [from, to) at the end of decoded.
void decodeRange(Decoded& decoded, const QStringList& texts, qsizetype from, qsizetype to)
{
    decoded.records.reserve(decoded.records.size() + (to - from));
    for (qsizetype i = from; i < to; ++i) {
        if (std::optional<ProjetRecord> record = ProjetRecord::fromJson(texts[i]))
            decoded.records.append(std::move(*record));
        else
            decoded.unreadable.append(texts[i]);
    }
}

// Whether a decoding may take every core: not while the interface is being built.
enum class Cores { All, One };

// Decodes texts [from, end) at the end of decoded, a long run shared among the cores.
void decodeTail(Decoded& decoded, const QStringList& texts, qsizetype from, Cores use)
{
    constexpr qsizetype shortest = 1000; // below this, a thread costs more than it saves
    const qsizetype count = texts.size() - from;
    const auto cores = use == Cores::One ? 1 : static_cast<qsizetype>(std::max(1U, std::thread::hardware_concurrency()));
    const qsizetype parts = std::clamp<qsizetype>(count / shortest, 1, std::min<qsizetype>(cores, 4));
    std::vector<Decoded> decodedParts(static_cast<std::size_t>(parts - 1));
    std::vector<std::future<void>> others;
    const auto bound = [&](qsizetype part) { return from + count * part / parts; };
    for (qsizetype part = 1; part < parts; ++part)
        others.push_back(std::async(std::launch::async, [&, part] {
            decodeRange(decodedParts[static_cast<std::size_t>(part - 1)], texts, bound(part), bound(part + 1));
        }));
    decodeRange(decoded, texts, from, bound(1));
    for (std::size_t part = 0; part < others.size(); ++part) {
        others[part].get();
        decoded.records.append(std::move(decodedParts[part].records));
        decoded.unreadable.append(std::move(decodedParts[part].unreadable));
    }
}

// The last list decoded in this process, and what it gave. QSettings keeps the file it parsed
// until the file changes, and then gives the very same list again: reading an unchanged store
// again decodes nothing, and a list that grew by appending has only its new texts decoded.
struct LastDecoded {
    QMutex mutex;
    Decoded decoded;

    static LastDecoded& instance()
    {
        static LastDecoded last;
        return last;
    }

    [[nodiscard]] bool holds(const QStringList& texts) const
    {
        return decoded.texts.size() == texts.size()
            && (decoded.texts.constData() == texts.constData() || decoded.texts == texts);
    }
};

// The list decoded. A decoding under way in another thread is waited for rather than done twice.
Decoded decode(const QStringList& texts, Cores use)
{
    LastDecoded& last = LastDecoded::instance();
    const QMutexLocker lock(&last.mutex);
    Decoded& decoded = last.decoded;
    const bool grown = texts.size() >= decoded.texts.size()
        && (texts.constData() == decoded.texts.constData()
            || std::equal(decoded.texts.cbegin(), decoded.texts.cend(), texts.cbegin()));
    if (!grown)
        decoded = {};
    if (texts.size() > decoded.texts.size())
        decodeTail(decoded, texts, decoded.texts.size(), use);
    decoded.texts = texts;
    return decoded;
}

// Whether the list is decoded already, without waiting for a decoding under way.
bool isDecoded(const QStringList& texts)
{
    LastDecoded& last = LastDecoded::instance();
    if (!last.mutex.tryLock())
        return false;
    const bool held = last.holds(texts);
    last.mutex.unlock();
    return held;
}

Reading readStore(const QSettings& settings, const QString& fileName, Cores use = Cores::All)
{
    Reading reading;
    if (QFileInfo(fileName).isDir() || settings.status() == QSettings::AccessError) {
        reading.failure = unreadableReason(fileName);
        return reading;
    }
    Decoded decoded = decode(settings.value(listKey()).toStringList(), use);
    reading.texts = std::move(decoded.texts);
    reading.records = std::move(decoded.records);
    reading.unreadable = std::move(decoded.unreadable);
    // A format error, or a file that holds something but not the list.
    reading.partRead = settings.status() == QSettings::FormatError
        || (!settings.contains(listKey()) && QFileInfo(fileName).size() > 0);
    return reading;
}

Reading readStore(const QString& fileName, Cores use = Cores::All)
{
    const QSettings settings(fileName, QSettings::IniFormat);
    return readStore(settings, fileName, use);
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
    return std::all_of(reading.unreadable.begin(), reading.unreadable.end(),
                       [&](const QString& text) { return keptTexts.contains(text); });
}

struct Kept {
    QString path; // empty when no copy could be made
    bool madeNow = false;
};

// Keeps the damaged store file beside it, unless the newest copy already keeps this damage.
// Runs under the append lock, so that no save changes the file meanwhile.
Kept keepAside(const QString& fileName, const Reading& reading)
{
    if (const QString newest = newestCopy(fileName); !newest.isEmpty() && keeps(newest, fileName, reading))
        return { newest, false };
    const QString copy = fileName + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!QFile::copy(fileName, copy))
        return {};
    return { copy, true };
}

// Writes the settings read from the store, with the new list, to a file of its own beside the
// store, then gives that file the store's name in one step.
//
// QSettings keeps a change that it failed to write as pending in its cache of the file, shared by
// the whole process; the next QSettings object opened on that file, a mere reader included, writes
// it again, over what others saved meanwhile. So no change is ever made on the store's own name.
// Qt drops a cached file whose size is 0: the new name's, after a failed write (nothing was
// written) as after the rename (nothing is left under it).
bool replaceStore(const QSettings& stored, const QStringList& list, const QString& fileName)
{
    const QString next = fileName + QStringLiteral(".saving");
    QFile::remove(next); // left by a save that was cut short: only the holder of the lock uses it
    QSettings writer(next, QSettings::IniFormat);
    for (const QString& other : stored.allKeys())
        if (other != listKey())
            writer.setValue(other, stored.value(other));
    writer.setValue(listKey(), list);
    writer.sync();
    if (writer.status() != QSettings::NoError) {
        QFile::remove(next);
        return false;
    }
    if (QFileInfo::exists(fileName))
        QFile::setPermissions(next, QFile::permissions(fileName));
    std::error_code error;
    std::filesystem::rename(fsPath(next), fsPath(fileName), error);
    QFile::remove(next);
    writer.sync(); // nothing is left under the name: Qt forgets what it held
    return !error;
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

std::optional<QString> ProjetStore::append(const ProjetRecord& record, QString* keptCopy) const
{
    const std::optional<QString> json = record.toJson();
    if (!json)
        return QStringLiteral("Le projet n'a pas été enregistré : un total n'est pas un nombre fini.");

    const QString notStored = QStringLiteral("Le projet n'a pas été enregistré : ");
    const QString cannotWrite = notStored + QStringLiteral("le fichier des projets ne peut pas être écrit.");
    if (!QDir().mkpath(QFileInfo(m_fileName).absolutePath()))
        return cannotWrite;
    QLockFile lock(m_fileName + QStringLiteral(".append-lock"));
    if (!lock.tryLock(lockTimeoutMs)) {
        // Only a lock held by another copy of the application makes the file busy; a lock that
        // cannot even be created means that the folder cannot be written.
        if (lock.error() != QLockFile::LockFailedError)
            return cannotWrite;
        return notStored + QStringLiteral("le fichier des projets est occupé.");
    }

    // Read afresh under the lock: it takes in what another copy of the application wrote. A save
    // runs while the user goes on working: it leaves the other cores to the interface.
    const QSettings stored(m_fileName, QSettings::IniFormat);
    const Reading reading = readStore(stored, m_fileName, Cores::One);
    if (reading.failure)
        return notStored + *reading.failure;
    // Everything that was read is written back: a file read only in part is kept first.
    if (reading.damaged()) {
        const Kept kept = keepAside(m_fileName, reading);
        if (kept.path.isEmpty())
            return notStored + QStringLiteral("le fichier des projets est illisible.");
        if (kept.madeNow && keptCopy)
            *keptCopy = kept.path;
    }

    if (!replaceStore(stored, reading.texts + QStringList { *json }, m_fileName))
        return cannotWrite;
    return std::nullopt;
}

ProjetStore::Contents ProjetStore::read() const
{
    Reading reading = readStore(m_fileName);
    Contents contents;
    if (reading.damaged()) {
        // Read again and copied under the lock, so that the copy is the file that was read.
        QLockFile lock(m_fileName + QStringLiteral(".append-lock"));
        if (lock.tryLock(lockTimeoutMs)) {
            reading = readStore(m_fileName);
            if (reading.damaged())
                contents.keptCopy = keepAside(m_fileName, reading).path;
        }
    }
    contents.records = std::move(reading.records);
    contents.damaged = reading.damaged();
    contents.failure = std::move(reading.failure);
    return contents;
}

ProjetStore::Beginning ProjetStore::readBeginning(qsizetype count) const
{
    {
        const QSettings settings(m_fileName, QSettings::IniFormat);
        if (settings.status() == QSettings::NoError && !QFileInfo(m_fileName).isDir()) {
            const QStringList texts = settings.value(listKey()).toStringList();
            if (texts.size() > count && !isDecoded(texts)) {
                Beginning beginning;
                qsizetype next = 0;
                for (; next < texts.size() && beginning.contents.records.size() < count; ++next)
                    if (std::optional<ProjetRecord> record = ProjetRecord::fromJson(texts[next]))
                        beginning.contents.records.append(std::move(*record));
                beginning.rest = texts.mid(next);
                if (!beginning.rest.isEmpty())
                    return beginning;
            }
        }
    }
    // A short list, one decoded already, or a file that cannot be read in full: all at once, with
    // what it tells of damage.
    return { read(), {} };
}

QThreadPool& ProjetStore::readers()
{
    // Owned by the application, which waits for them when it quits.
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(2);
        return threads;
    }();
    return *pool;
}

void ProjetStore::preload() const
{
    // One core is left to the interface, which is being built meanwhile.
    readers().start([fileName = m_fileName] { (void)readStore(fileName, Cores::One); });
}

QList<ProjetRecord> ProjetStore::readAll() const
{
    return readStore(m_fileName).records;
}

QStringList ProjetStore::texts() const
{
    const QSettings settings(m_fileName, QSettings::IniFormat);
    return settings.value(listKey()).toStringList();
}
