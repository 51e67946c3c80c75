#include "saved_projects.h"

#include "entry/entry_check.h"
#include "pdf/pdf_paragraph_api.h"
#include "projects/saved_inputs.h"

#include <QCoreApplication>

#include <algorithm>

// What a request came to, worked out on the worker thread.
struct SavedProjects::Outcome {
    ProjectRequest::Answer answer;
    // The store as it now stands; none when a refresh found it unchanged, or a save failed.
    std::optional<ProjetStore::Contents> contents;
    // Whether contents begins with the records known before: it only grew at its end.
    bool grown = false;
    ProjetStore::Stamp stamp;
    QString keptCopy; // a damaged store file that this save copied aside
};

SavedProjects::SavedProjects(ProjetStore store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
{
}

SavedProjects::~SavedProjects()
{
    finishNow();
}

ProjectRequest* SavedProjects::refresh()
{
    // One refresh waiting is enough: it looks at the file as it is when its turn comes.
    const auto waiting = std::find_if(m_queue.cbegin() + (m_busy ? 1 : 0), m_queue.cend(),
                                      [](const Request& request) { return request.asked->kind() == Kind::Refresh; });
    if (waiting != m_queue.cend())
        return waiting->asked;
    return ask(Kind::Refresh, {});
}

ProjectRequest* SavedProjects::save(const ProjetRecord& record, const std::optional<EntryInputs>& inputs)
{
    return ask(Kind::Save, record, inputs);
}

ProjectRequest* SavedProjects::print(const ProjetRecord& record)
{
    return ask(Kind::Print, record);
}

ProjectRequest* SavedProjects::readInputs(const ProjetRecord& record)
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
                                          [](const Request& request) { return request.asked->kind() == Kind::Save; }));
}

int SavedProjects::waitingSaves() const
{
    return static_cast<int>(std::count_if(m_queue.cbegin() + (m_busy ? 1 : 0), m_queue.cend(),
                                          [](const Request& request) { return request.asked->kind() == Kind::Save; }));
}

ProjectRequest* SavedProjects::ask(Kind kind, const ProjetRecord& record, const std::optional<EntryInputs>& inputs)
{
    auto* asked = new ProjectRequest(kind, record, this);
    m_queue.enqueue({ asked, inputs });
    emit pendingChanged(pending());
    startNext();
    return asked;
}

void SavedProjects::startNext()
{
    if (m_busy || m_queue.isEmpty())
        return;
    m_busy = true;
    // The worker is handed the list as this object holds it: each request starts after the one
    // before it has been applied here, so that is the list as it stands.
    // The worker has copies of what it needs: the request object stays on this thread.
    const Request& head = m_queue.head();
    m_worker.run([this, store = m_store, kind = head.asked->kind(), record = head.asked->record(),
                  givenInputs = head.inputs, known = m_contents, stamp = m_stamp, loaded = m_loaded] {
        Outcome outcome;
        switch (kind) {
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
            const bool keepsInputs = givenInputs && EntryCheck::givesBack(*givenInputs, record);
            if (keepsInputs)
                outcome.answer.inputsFailure = inputs.write(record, *givenInputs);
            ProjetStore::Contents after;
            outcome.answer.saveFailure = store.append(record, &outcome.keptCopy, &after, loaded ? &known : nullptr);
            if (outcome.answer.saveFailure && keepsInputs && !outcome.answer.inputsFailure)
                inputs.remove(record);
            if (!outcome.answer.saveFailure) {
                outcome.stamp = store.stamp();
                outcome.contents = std::move(after);
                outcome.answer.sheet = PdfParagraphApi::generate(record, &outcome.answer.sheetFailure, &outcome.answer.sheetNotice);
            }
            break;
        }
        case Kind::Print:
            outcome.answer.sheet = PdfParagraphApi::generate(record, &outcome.answer.sheetFailure, &outcome.answer.sheetNotice);
            break;
        case Kind::Inputs: {
            // Taken up, the inputs must show the project as it was saved: numbers that do not
            // give back its totals are damaged, whatever the file looks like.
            const SavedInputs saved(store);
            SavedInputs::Reading read = saved.read(record);
            if (read.inputs && !EntryCheck::givesBack(*read.inputs, record))
                read = { std::nullopt, true, saved.keepAside(record) };
            outcome.answer.inputs = std::move(read.inputs);
            outcome.answer.inputsDamaged = read.damaged;
            outcome.answer.inputsAside = read.keptAside;
            break;
        }
        }
        if (outcome.contents) {
            const QList<ProjetRecord>& now = outcome.contents->records;
            outcome.grown = loaded && now.size() >= known.records.size()
                && std::equal(known.records.cbegin(), known.records.cend(), now.cbegin());
        }
        return outcome;
    }, [this](const Outcome& outcome) { apply(m_queue.head(), outcome); });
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

void SavedProjects::apply(const Request& head, const Outcome& outcome)
{
    ProjectRequest* const request = head.asked;
    const std::optional<EntryInputs> givenInputs = head.inputs;
    m_queue.dequeue();
    m_busy = false;
    if (outcome.contents || request->kind() == Kind::Refresh) {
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

    request->m_answer = outcome.answer;
    request->m_finished = true;

    // What the store and the sheets came to, for the whole application.
    if (request->kind() == Kind::Save) {
        if (!outcome.keptCopy.isEmpty())
            emit damagedCopyKept(outcome.keptCopy);
        if (outcome.answer.saveFailure) {
            emit saveFailed(*outcome.answer.saveFailure);
        } else {
            emit stored(request->record(), outcome.answer.inputsFailure ? std::nullopt : givenInputs);
            if (givenInputs && outcome.answer.inputsFailure)
                emit inputsNotKept(*outcome.answer.inputsFailure);
        }
    }
    if ((request->kind() == Kind::Save && !outcome.answer.saveFailure) || request->kind() == Kind::Print) {
        if (outcome.answer.sheet)
            emit sheetWritten(*outcome.answer.sheet, outcome.answer.sheetNotice);
        else
            emit sheetFailed(outcome.answer.sheetFailure, request->kind() == Kind::Save);
    }
    // And for its asker alone.
    emit request->finished();
    request->deleteLater();
    emit pendingChanged(pending());
    startNext();
}

void SavedProjects::finishNow()
{
    // Applying an outcome starts the next request.
    while (m_busy)
        m_worker.finishNow();
}

int SavedProjects::dropQueued()
{
    const qsizetype keep = m_busy ? 1 : 0;
    int saves = 0;
    while (m_queue.size() > keep) {
        ProjectRequest* const dropped = m_queue.takeLast().asked;
        if (dropped->kind() == Kind::Save)
            ++saves;
        dropped->deleteLater();
    }
    emit pendingChanged(pending());
    return saves;
}
