#include "projet_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace {

constexpr int lockTimeoutMs = 10'000;

// Keeps a store file that QSettings could not read beside it, before anything is written over it.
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
    return folder + QStringLiteral("/Brisaven/Brisaven.ini");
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

    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QLockFile lock(m_fileName + QStringLiteral(".append-lock"));
    if (!lock.tryLock(lockTimeoutMs))
        return QStringLiteral("Le projet n'a pas été enregistré : le fichier des projets est occupé.");

    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.sync(); // takes in what another copy of the application wrote meanwhile
    if (settings.status() == QSettings::FormatError && !setAsideDamaged(m_fileName))
        return QStringLiteral("Le projet n'a pas été enregistré : le fichier des projets est illisible.");

    QStringList list = settings.value(QLatin1StringView(key)).toStringList();
    list.append(*json);
    settings.setValue(QLatin1StringView(key), list);
    settings.sync();
    // A format error met while reading stays in status(); only a failed write is ours to report.
    if (settings.status() == QSettings::AccessError)
        return QStringLiteral("Le projet n'a pas été enregistré : le fichier des projets ne peut pas être écrit.");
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
