/*
 * Keeps a record's inputs in a JSON file tied to the record twice: by the digest in its name and
 * by the full record text stored inside. Writing, reading, moving aside and removing all start
 * from fileName, whose empty result marks a record that has no JSON text. read hands the file to
 * readWhole and, when that refuses it, to keepAside, which renames it so that a later read finds
 * nothing there.
 */
#include "saved_inputs.h"

#include "projet_store.h"
#include "record_digest.h"
#include "utils/durable_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

// Only the last suffix is dropped: "/a/Brisaven.ini" gives "/a/Brisaven-inputs", and "/a/x.y.ini"
// gives "/a/x.y-inputs".
QString folderBeside(const QString& storeFile)
{
    const QFileInfo info(storeFile);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-inputs");
}

// The inputs in the file, if it is whole and written for the record whose text is given.
std::optional<EntryInputs> readWhole(const QString& name, const QString& recordText)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly) || file.size() > EntryInputs::largestFile)
        return std::nullopt;
    // Text that is not valid JSON gives an empty object here, so it is refused by the comparison
    // below, like a file of another record.
    const QJsonObject kept = QJsonDocument::fromJson(file.read(EntryInputs::largestFile)).object();
    if (kept.value(QLatin1StringView("record")).toString() != recordText)
        return std::nullopt;
    return EntryInputs::fromJsonObject(kept.value(QLatin1StringView("inputs")).toObject());
}

}

SavedInputs::SavedInputs(const ProjetStore& store)
    : m_folder(folderBeside(store.targetFileName()))
{
}

SavedInputs::SavedInputs(QString folder)
    : m_folder(std::move(folder))
{
}

QString SavedInputs::fileName(const ProjetRecord& record) const
{
    // The "id" alone may be shared by two saves of the same millisecond; the whole text is not.
    const std::optional<QString> digest = recordDigest(record);
    if (!digest)
        return {};
    return m_folder + u'/' + QString::number(record.id) + u'-' + *digest + QStringLiteral(".json");
}

std::optional<QString> SavedInputs::write(const ProjetRecord& record, const EntryInputs& inputs) const
{
    const QString file = fileName(record);
    if (file.isEmpty())
        return QStringLiteral("un total n'est pas un nombre fini.");
    // Dereferencing toJson() relies on the check above: a name that is not empty means that the
    // record has a text.
    const QJsonObject kept { { QStringLiteral("record"), *record.toJson() },
                             { QStringLiteral("inputs"), inputs.toJsonObject() } };
    return DurableFile::write(file, QJsonDocument(kept).toJson(QJsonDocument::Compact));
}

SavedInputs::Reading SavedInputs::read(const ProjetRecord& record) const
{
    const QString name = fileName(record);
    if (name.isEmpty() || !QFileInfo::exists(name))
        return {};
    if (std::optional<EntryInputs> inputs = readWhole(name, *record.toJson()))
        return { std::move(inputs), false, {} };
    return { std::nullopt, true, keepAside(record) };
}

QString SavedInputs::keepAside(const ProjetRecord& record) const
{
    // Not lost, and told once: the next reading finds no file.
    const QString name = fileName(record);
    const QString aside = name + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // replace returns an error code, so a true value means that the file was not moved.
    if (name.isEmpty() || DurableFile::replace(name, aside))
        return {};
    DurableFile::syncFolder(m_folder);
    return aside;
}

bool SavedInputs::remove(const ProjetRecord& record) const
{
    const QString name = fileName(record);
    // A record without a file name can have no file, which counts as success.
    return name.isEmpty() || DurableFile::remove(name);
}
