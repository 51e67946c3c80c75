#include "buildings_file.h"

#include "projects/projet_store.h"
#include "projects/store_file.h"
#include "utils/durable_file.h"
#include "utils/file_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSet>

namespace {

constexpr int lockTimeoutMs = 10'000;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString fileBeside(const QString& storeFile)
{
    const QFileInfo info(storeFile);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-buildings.json");
}

QString damagedNotice(const QString& keptCopy)
{
    const QString told = QStringLiteral("Certains bâtiments n'ont pas pu être lus.");
    if (keptCopy.isEmpty())
        return told;
    return told + QStringLiteral(" Une copie du fichier est gardée dans : ") + shown(keptCopy);
}

// What one reading of the file gave.
struct FileReading {
    QList<Building> buildings;
    bool damaged = false;
    std::optional<QString> failure; // why nothing at all could be read
};

QList<Building> parsed(const QByteArray& bytes, bool& damaged)
{
    QJsonParseError error {};
    const QJsonObject file = QJsonDocument::fromJson(bytes, &error).object();
    const QJsonValue buildings = file.value(QLatin1StringView("buildings"));
    const QJsonValue version = file.value(QLatin1StringView("version"));
    damaged = error.error != QJsonParseError::NoError || !version.isDouble()
        || version.toDouble() != BuildingsFile::version || !buildings.isArray();
    if (damaged)
        return {};
    QList<Building> read;
    QSet<QString> ids;
    for (const QJsonValue& element : buildings.toArray()) {
        std::optional<Building> building = Building::fromJson(element.toObject());
        // Two buildings of one id would make a change to it ambiguous: the second is not taken.
        if (!element.isObject() || !building || ids.contains(building->id())) {
            damaged = true;
            continue;
        }
        ids.insert(building->id());
        read.append(std::move(*building));
    }
    return read;
}

FileReading readFile(const QString& fileName)
{
    FileReading reading;
    // A program that holds it without sharing its reading (a scanner, a backup tool) is waited
    // for a moment.
    FilePlatform::waitForReading(fileName);
    QFile file(fileName);
    if (!file.exists())
        return reading;
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
        reading.failure = DurableFile::readFailure(fileName);
        return reading;
    }
    reading.buildings = parsed(file.readAll(), reading.damaged);
    return reading;
}

QByteArray fileBytes(const QList<Building>& buildings)
{
    QJsonArray list;
    for (const Building& building : buildings)
        list.append(building.toJson());
    const QJsonObject file { { QStringLiteral("version"), BuildingsFile::version },
        { QStringLiteral("buildings"), list } };
    return QJsonDocument(file).toJson(QJsonDocument::Compact);
}

// Removes what writes cut short left beside the file (DurableFile's "<file>.XXXXXX"). Runs under
// the lock: no write is under way.
void clearLeftovers(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QFileInfoList left = info.dir().entryInfoList(
        { info.fileName() + QStringLiteral(".??????") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : left)
        if (!file.isSymLink())
            QFile::remove(file.filePath());
}

} // namespace

BuildingsFile::BuildingsFile(const ProjetStore& store)
    : m_fileName(fileBeside(store.targetFileName()))
{
}

BuildingsFile::BuildingsFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

BuildingsFile::Reading BuildingsFile::read() const
{
    const QString target = DurableFile::resolved(m_fileName);
    FileReading reading = readFile(target);
    QString keptCopy;
    if (reading.damaged) {
        // Read again and copied under the lock, so that the copy is the file that was read.
        QLockFile lock(target + QStringLiteral(".lock"));
        if (lock.tryLock(lockTimeoutMs)) {
            reading = readFile(target);
            if (reading.damaged)
                keptCopy = StoreFile::keepAside(target, true, {}).path;
        }
    }
    std::optional<QString> notice;
    if (reading.failure)
        notice = QStringLiteral("Les bâtiments n'ont pas pu être lus : ") + *reading.failure;
    else if (reading.damaged)
        notice = damagedNotice(keptCopy);
    return { reading.buildings, reading.damaged, keptCopy, notice };
}

BuildingsFile::Changed BuildingsFile::change(const Change& change) const
{
    const QString notKept = QStringLiteral("La modification des bâtiments n'a pas été enregistrée : ");
    const QString target = DurableFile::resolved(m_fileName);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return { {}, notKept + QStringLiteral("le dossier %1 ne peut pas être créé.").arg(shown(folder)),
            {} };
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!lock.tryLock(lockTimeoutMs)) {
        // Only a lock held by another copy of the application makes the file busy; a lock that
        // cannot even be created means that the folder cannot be written.
        if (lock.error() != QLockFile::LockFailedError)
            return { {}, notKept + DurableFile::writeFailure(target + QStringLiteral(".lock"), 4096), {} };
        return { {},
            notKept
                + QStringLiteral("le fichier %1 est occupé par un autre enregistrement.").arg(shown(target)),
            {} };
    }

    // Read afresh under the lock: it takes in what another copy of the application wrote.
    const FileReading reading = readFile(target);
    if (reading.failure)
        return { {}, notKept + *reading.failure, {} };
    StoreFile::Kept kept;
    if (reading.damaged) {
        kept = StoreFile::keepAside(target, true, {});
        if (kept.path.isEmpty())
            return { reading.buildings,
                notKept
                    + QStringLiteral("le fichier %1 est endommagé et sa copie n'a pas pu être gardée : ")
                          .arg(shown(target))
                    + kept.failure.value_or(QString()),
                {} };
    }
    const QList<Building> buildings = change(reading.buildings);
    if (buildings == reading.buildings)
        return { buildings, std::nullopt, kept.madeNow ? kept.path : QString() };
    clearLeftovers(target);
    if (const std::optional<QString> failed = DurableFile::write(target, fileBytes(buildings)))
        return { reading.buildings, notKept + *failed, kept.madeNow ? kept.path : QString() };
    return { buildings, std::nullopt, kept.madeNow ? kept.path : QString() };
}
