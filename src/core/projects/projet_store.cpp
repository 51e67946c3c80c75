#include "projet_store.h"

#include "app/app_info.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int lockTimeoutMs = 10'000;

// Whether what QSettings read accounts for the whole file: no format error, the key present
// in a file that holds anything at all, and every element a complete record.
bool readInFull(const QSettings& settings, const QStringList& list, const QString& fileName)
{
    if (settings.status() == QSettings::FormatError)
        return false;
    if (!settings.contains(QLatin1StringView(ProjetStore::key)))
        return QFileInfo(fileName).size() == 0;
    return std::all_of(list.begin(), list.end(),
                       [](const QString& text) { return ProjetRecord::fromJson(text).has_value(); });
}

// Keeps a store file that could not be read in full beside it, before anything is written over it.
bool setAsideDamaged(const QString& fileName)
{
    const QString kept = fileName + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!QFile::copy(fileName, kept))
        return false;
    std::fprintf(stderr, "Brisaven: the projects file %s could not be read in full; it was kept as %s\n",
                 qPrintable(QDir::toNativeSeparators(fileName)), qPrintable(QDir::toNativeSeparators(kept)));
    return true;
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

ProjetStore::ProjetStore(QString fileName)
    : m_fileName(std::move(fileName))
{
}

std::optional<QString> ProjetStore::append(const ProjetRecord& record) const
{
    const std::optional<QString> json = record.toJson();
    if (!json)
        return QStringLiteral("Le projet n'a pas été enregistré : un total n'est pas un nombre fini.");

    const QString cannotWrite = QStringLiteral("Le projet n'a pas été enregistré : le fichier des projets ne peut pas être écrit.");
    if (!QDir().mkpath(QFileInfo(m_fileName).absolutePath()))
        return cannotWrite;
    QLockFile lock(m_fileName + QStringLiteral(".append-lock"));
    if (!lock.tryLock(lockTimeoutMs)) {
        // Only a lock held by another copy of the application makes the file busy; a lock that
        // cannot even be created means that the folder cannot be written.
        if (lock.error() != QLockFile::LockFailedError)
            return cannotWrite;
        return QStringLiteral("Le projet n'a pas été enregistré : le fichier des projets est occupé.");
    }

    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.sync(); // takes in what another copy of the application wrote meanwhile
    QStringList list = settings.value(QLatin1StringView(key)).toStringList();
    // What was read is written back: a file read only in part is kept first.
    if (QFileInfo::exists(m_fileName) && !readInFull(settings, list, m_fileName) && !setAsideDamaged(m_fileName))
        return QStringLiteral("Le projet n'a pas été enregistré : le fichier des projets est illisible.");

    list.append(*json);
    settings.setValue(QLatin1StringView(key), list);
    settings.sync();
    // A format error met while reading stays in status(); only a failed write is ours to report.
    if (settings.status() == QSettings::AccessError)
        return cannotWrite;
    return std::nullopt;
}

QList<ProjetRecord> ProjetStore::readAll() const
{
    const QStringList list = texts();
    QList<ProjetRecord> records;
    records.reserve(list.size());
    for (const QString& text : list)
        if (std::optional<ProjetRecord> record = ProjetRecord::fromJson(text))
            records.append(std::move(*record));
    return records;
}

QStringList ProjetStore::texts() const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    return settings.value(QLatin1StringView(key)).toStringList();
}
