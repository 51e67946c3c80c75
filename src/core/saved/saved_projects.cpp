#include "saved_projects.h"

#include "entry/entry_check.h"
#include "pdf/pdf_paragraph_api.h"
#include "projects/saved_inputs.h"

#include <QCoreApplication>

#include <algorithm>

// What a request came to, worked out on the worker thread.
struct SavedProjects::Outcome {
    // The store as it now stands; none when a refresh found it unchanged.
    std::optional<ProjetStore::Contents> contents;
    // Whether contents begins with the records known before: it only grew at its end.
    bool grown = false;
    ProjetStore::Stamp stamp;
    std::optional<QString> saveFailure;
    QString keptCopy; // a damaged store file that this save copied aside
    std::optional<QString> sheet;
    QString sheetFailure;
    QString sheetNotice; // what the user should still hear of a written sheet
    std::optional<QString> inputsFailure; // why a save's inputs could not be kept
    std::optional<EntryInputs> inputs; // those read
    bool inputsDamaged = false;
    QString inputsAside; // where damaged inputs were moved
};

SavedProjects::SavedProjects(ProjetStore store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

SavedProjects::~SavedProjects()
{
    finishNow();
}

int SavedProjects::refresh()
{
    // One refresh waiting is enough: it looks at the file as it is when its turn comes.
    const auto waiting = std::find_if(m_queue.cbegin() + (m_busy ? 1 : 0), m_queue.cend(),
                                      [](const Request& request) { return request.kind == Kind::Refresh; });
    if (waiting != m_queue.cend())
        return waiting->number;
    return ask(Kind::Refresh, {});
}

int SavedProjects::save(const ProjetRecord& record, const std::optional<EntryInputs>& inputs)
{
    return ask(Kind::Save, record, inputs);
}

int SavedProjects::print(const ProjetRecord& record)
{
    return ask(Kind::Print, record);
}

int SavedProjects::readInputs(const ProjetRecord& record)
{
    return ask(Kind::Inputs, record);
}

int SavedProjects::pending() const
{
    return static_cast<int>(m_queue.size());
}

int SavedProjects::pendingSaves() const
{
    return static_cast<int>(std::count_if(m_queue.cbegin(), m_queue.cend(),
                                          [](const Request& request) { return request.kind == Kind::Save; }));
}

int SavedProjects::waitingSaves() const
{
    return static_cast<int>(std::count_if(m_queue.cbegin() + (m_busy ? 1 : 0), m_queue.cend(),
                                          [](const Request& request) { return request.kind == Kind::Save; }));
}

int SavedProjects::ask(Kind kind, const ProjetRecord& record, const std::optional<EntryInputs>& inputs)
{
    const int number = ++m_lastNumber;
    m_queue.enqueue({ kind, number, record, inputs });
    emit pendingChanged(pending());
    startNext();
    return number;
}

void SavedProjects::startNext()
{
    if (m_busy || m_queue.isEmpty())
        return;
    m_busy = true;
    // The worker is handed the list as this object holds it: each request starts after the one
    // before it has been applied here, so that is the list as it stands.
    m_worker.start([this, store = m_store, request = m_queue.head(), known = m_contents, stamp = m_stamp,
                    loaded = m_loaded] {
        Outcome outcome;
        switch (request.kind) {
        case Kind::Refresh:
            outcome.stamp = store.stamp();
            if (!loaded || outcome.stamp != stamp || known.failure) {
                // A long list read from its start shows its first cards while the rest is decoded.
                outcome.contents = store.read(&known, [this](const ProjetStore::Contents& first) {
                    QMetaObject::invokeMethod(this, [this, first] { showBeginning(first); }, Qt::QueuedConnection);
                });
            }
            break;
        case Kind::Save: {
            // The inputs first: a record in the store never lacks inputs that were given with it.
            // Inputs that cannot be written do not stop the save; the user is told.
            const SavedInputs inputs(store);
            const bool keepsInputs = request.inputs && EntryCheck::givesBack(*request.inputs, request.record);
            if (keepsInputs)
                outcome.inputsFailure = inputs.write(request.record, *request.inputs);
            ProjetStore::Contents after;
            outcome.saveFailure = store.append(request.record, &outcome.keptCopy, &after, loaded ? &known : nullptr);
            if (outcome.saveFailure && keepsInputs && !outcome.inputsFailure)
                inputs.remove(request.record);
            if (!outcome.saveFailure) {
                outcome.stamp = store.stamp();
                outcome.contents = std::move(after);
                outcome.sheet = PdfParagraphApi::generate(request.record, &outcome.sheetFailure, &outcome.sheetNotice);
            }
            break;
        }
        case Kind::Print:
            outcome.sheet = PdfParagraphApi::generate(request.record, &outcome.sheetFailure, &outcome.sheetNotice);
            break;
        case Kind::Inputs: {
            // Taken up, the inputs must show the project as it was saved: numbers that do not
            // give back its totals are damaged, whatever the file looks like.
            const SavedInputs saved(store);
            SavedInputs::Reading read = saved.read(request.record);
            if (read.inputs && !EntryCheck::givesBack(*read.inputs, request.record))
                read = { std::nullopt, true, saved.keepAside(request.record) };
            outcome.inputs = std::move(read.inputs);
            outcome.inputsDamaged = read.damaged;
            outcome.inputsAside = read.keptAside;
            break;
        }
        }
        if (outcome.contents) {
            const QList<ProjetRecord>& now = outcome.contents->records;
            outcome.grown = loaded && now.size() >= known.records.size()
                && std::equal(known.records.cbegin(), known.records.cend(), now.cbegin());
        }
        QMetaObject::invokeMethod(this, [this, request, outcome] { apply(request, outcome); }, Qt::QueuedConnection);
    });
}

void SavedProjects::takeContents(ProjetStore::Contents contents, bool grown)
{
    const qsizetype before = m_contents.records.size();
    if (grown) {
        const qsizetype after = contents.records.size();
        if (after > before)
            emit aboutToAppend(before, after - 1);
        m_contents = std::move(contents);
        if (after > before)
            emit appended(before, after - 1);
        return;
    }
    emit aboutToReset();
    m_contents = std::move(contents);
    m_loaded = true;
    emit reset();
}

void SavedProjects::showBeginning(const ProjetStore::Contents& first)
{
    takeContents(first, false);
    m_showsBeginning = true;
}

void SavedProjects::apply(const Request& request, const Outcome& outcome)
{
    m_queue.dequeue();
    m_busy = false;
    if (outcome.contents || request.kind == Kind::Refresh) {
        // A save that failed leaves the list as it was, and the stamp with it. After its
        // beginning, the rest of a list comes as rows appended.
        if (outcome.contents) {
            const QList<ProjetRecord>& shown = m_contents.records;
            const QList<ProjetRecord>& read = outcome.contents->records;
            const bool follows = m_showsBeginning && read.size() >= shown.size()
                && std::equal(shown.cbegin(), shown.cend(), read.cbegin());
            takeContents(*outcome.contents, outcome.grown || follows);
        }
        m_showsBeginning = false;
        m_stamp = outcome.stamp;
    }
    switch (request.kind) {
    case Kind::Refresh:
        emit refreshed(request.number);
        break;
    case Kind::Save:
        if (!outcome.keptCopy.isEmpty())
            emit damagedCopyKept(outcome.keptCopy);
        if (outcome.saveFailure) {
            emit saveFailed(request.number, *outcome.saveFailure);
            break;
        }
        emit stored(request.number, request.record, outcome.inputsFailure ? std::nullopt : request.inputs);
        if (request.inputs && outcome.inputsFailure)
            emit inputsNotKept(request.number, *outcome.inputsFailure);
        [[fallthrough]];
    case Kind::Print:
        if (outcome.sheet)
            emit sheetWritten(request.number, *outcome.sheet, outcome.sheetNotice);
        else
            emit sheetFailed(request.number, outcome.sheetFailure);
        break;
    case Kind::Inputs:
        if (outcome.inputsDamaged)
            emit inputsDamaged(request.number, request.record, outcome.inputsAside);
        emit inputsRead(request.number, request.record, outcome.inputs);
        break;
    }
    emit finished(request.number);
    emit pendingChanged(pending());
    startNext();
}

void SavedProjects::finishNow()
{
    while (m_busy) {
        m_worker.waitForDone();
        // The outcome waits in this object's events: apply it, which starts the next request.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

int SavedProjects::dropQueued()
{
    const qsizetype keep = m_busy ? 1 : 0;
    int saves = 0;
    while (m_queue.size() > keep) {
        if (m_queue.takeLast().kind == Kind::Save)
            ++saves;
    }
    emit pendingChanged(pending());
    return saves;
}
