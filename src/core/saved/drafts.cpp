#include "drafts.h"

#include "entry/entry_check.h"
#include "utils/durable_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

// How long a file left by a write cut short may stay, in case another copy of the application is
// writing it right now.
constexpr qint64 leftoverAgeSeconds = 3600;

QByteArray draftJson(const Drafts::Draft& draft)
{
    const QJsonObject object { { QStringLiteral("keptAt"), draft.keptAt.toMSecsSinceEpoch() },
                               { QStringLiteral("inputs"), draft.inputs.toJsonObject() } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The draft in the file, if it is whole: what the wizard could have shown, no larger than its
// fields can give.
std::optional<Drafts::Draft> readDraft(const QFileInfo& file)
{
    QFile in(file.filePath());
    if (!in.open(QIODevice::ReadOnly) || in.size() > EntryInputs::largestFile)
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(in.read(EntryInputs::largestFile)).object();
    std::optional<EntryInputs> inputs = EntryInputs::fromJsonObject(object.value(QLatin1StringView("inputs")).toObject());
    const QJsonValue keptAt = object.value(QLatin1StringView("keptAt"));
    if (!inputs || !keptAt.isDouble() || !EntryCheck::isWhole(*inputs))
        return std::nullopt;
    // A clock set wrong, or a file from elsewhere, can say it was kept in the future, or before
    // any computer ran this: the file's own time orders it then.
    QDateTime when = QDateTime::fromMSecsSinceEpoch(keptAt.toInteger(), Qt::UTC);
    if (const QDateTime written = file.lastModified().toUTC(); when > written.addSecs(60) || when.date().year() < 2000)
        when = written;
    return Drafts::Draft { file.completeBaseName(), std::move(*inputs), when };
}

// A name in the damaged folder that no earlier damaged draft has: the entry and when it was set
// aside.
QString keptAsideName(const QString& aside, const QFileInfo& file)
{
    const QString when = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString name = aside + u'/' + file.completeBaseName() + u'-' + when + QStringLiteral(".json");
    for (int more = 2; QFileInfo::exists(name); ++more)
        name = aside + u'/' + file.completeBaseName() + u'-' + when + u'-' + QString::number(more) + QStringLiteral(".json");
    return name;
}

struct Folder {
    QList<Drafts::Draft> drafts;
    int damaged = 0; // drafts that could not be read, moved to the damaged folder
};

// Every whole draft of the folder; a file that is not one is moved aside, so that it is told
// once and never lost.
Folder readFolder(const QString& folder)
{
    Folder read;
    const QDir dir(folder);
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-leftoverAgeSeconds);
    for (const QFileInfo& file : dir.entryInfoList({ QStringLiteral("*.json.*") }, QDir::Files | QDir::Hidden))
        if (file.lastModified() < old)
            QFile::remove(file.filePath());
    const QString aside = Drafts::damagedFolder(folder);
    for (const QFileInfo& file : dir.entryInfoList({ QStringLiteral("*.json") }, QDir::Files)) {
        if (std::optional<Drafts::Draft> draft = readDraft(file)) {
            read.drafts.append(std::move(*draft));
        } else if (QDir().mkpath(aside) && !DurableFile::replace(file.filePath(), keptAsideName(aside, file))) {
            ++read.damaged;
        }
    }
    if (read.damaged > 0) {
        DurableFile::syncFolder(folder);
        DurableFile::syncFolder(aside);
    }
    return read;
}

}

QString Drafts::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/drafts");
}

QString Drafts::damagedFolder(const QString& folder)
{
    return folder + QStringLiteral("/damaged");
}

QString Drafts::newEntry()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString Drafts::damagedNotice(int count, const QString& folder)
{
    const QString where = QDir::toNativeSeparators(damagedFolder(folder));
    return count == 1 ? QStringLiteral("Une saisie gardée n'a pas pu être lue. Elle est mise de côté dans : ") + where
                      : QStringLiteral("%1 saisies gardées n'ont pas pu être lues. Elles sont mises de côté dans : ").arg(count) + where;
}

Drafts::Drafts(QString folder, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(folder))
{
    ++m_pending;
    m_worker.run([folder = m_folder] { return readFolder(folder); }, [this](const Folder& read) {
        --m_pending;
        take(read.drafts);
        if (read.damaged > 0)
            emit told(damagedNotice(read.damaged, m_folder), NoticeTone::Red);
    });
}

Drafts::~Drafts()
{
    finishNow();
}

QString Drafts::fileName(const QString& entry) const
{
    return m_folder + u'/' + entry + QStringLiteral(".json");
}

QList<Drafts::Draft> Drafts::drafts() const
{
    QList<Draft> drafts = m_drafts.values();
    std::stable_sort(drafts.begin(), drafts.end(), [](const Draft& a, const Draft& b) { return a.keptAt > b.keptAt; });
    return drafts;
}

std::optional<Drafts::Draft> Drafts::draft(const QString& entry) const
{
    const auto found = m_drafts.constFind(entry);
    if (found == m_drafts.cend())
        return std::nullopt;
    return *found;
}

void Drafts::keep(const QString& entry, const EntryInputs& inputs)
{
    // Later than every draft kept before in this run, even within one millisecond.
    m_lastKept = m_lastKept.isValid() ? std::max(QDateTime::currentDateTimeUtc(), m_lastKept.addMSecs(1))
                                      : QDateTime::currentDateTimeUtc();
    const Draft draft { entry, inputs, m_lastKept };
    m_drafts.insert(entry, draft);
    // The text is made on the worker: the interface thread only copies the inputs.
    run(entry, [file = fileName(entry), draft] { return DurableFile::write(file, draftJson(draft)); });
    emit changed();
}

void Drafts::drop(const QString& entry)
{
    if (!m_loaded)
        m_droppedEarly.insert(entry);
    const bool had = m_drafts.remove(entry) > 0;
    // A draft that stays on the disk is offered again at the next start: nothing is lost, and
    // nothing is told.
    run(entry, [file = fileName(entry)]() -> std::optional<QString> {
        DurableFile::remove(file);
        return std::nullopt;
    });
    if (had)
        emit changed();
}

void Drafts::settle(const EntryInputs& stored)
{
    if (!m_loaded)
        m_settledEarly.append(stored);
    QStringList settled;
    for (const Draft& draft : std::as_const(m_drafts))
        if (draft.inputs == stored)
            settled.append(draft.entry);
    for (const QString& entry : settled)
        drop(entry);
}

void Drafts::run(const QString& entry, std::function<std::optional<QString>()> work)
{
    ++m_pending;
    m_worker.run(std::move(work), [this, entry](const std::optional<QString>& failure) { done(entry, failure); });
}

void Drafts::done(const QString& entry, const std::optional<QString>& failure)
{
    --m_pending;
    const bool toldAlready = m_failure.has_value();
    m_failure = failure;
    if (failure && !toldAlready)
        emit told(QStringLiteral("La saisie en cours n'a pas pu être gardée : ") + *failure, NoticeTone::Red);
    if (!failure)
        emit written(entry);
}

void Drafts::take(const QList<Draft>& read)
{
    for (const Draft& draft : read)
        if (!m_drafts.contains(draft.entry) && !m_droppedEarly.contains(draft.entry))
            m_drafts.insert(draft.entry, draft);
    m_loaded = true;
    m_droppedEarly.clear();
    for (const EntryInputs& stored : std::exchange(m_settledEarly, {}))
        settle(stored);
    emit loaded();
    emit changed();
}

void Drafts::finishNow()
{
    m_worker.finishNow();
}
