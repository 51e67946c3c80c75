#pragma once

#include "project_request.h"
#include "projects/entry_inputs.h"
#include "projects/projet_store.h"
#include "utils/serial_worker.h"

#include <QObject>
#include <QQueue>

#include <optional>

// The saved projects of the whole application, and the one way to them. It keeps the decoded
// list, and carries out the reading of the store, the saves and the writing of the sheets one
// after another on one thread of its own, in the order asked. Each request gives back an object
// of its own that tells its asker what it came to; what the store and the sheets came to is also
// told to the whole application by the signals below, whoever asked. All on the thread that owns
// it. Created once at start and handed to the pages that need it.
class SavedProjects : public QObject {
    Q_OBJECT

public:
    explicit SavedProjects(ProjetStore store = ProjetStore(), QObject* parent = nullptr);
    // Carries out what is still asked before it goes: no save is lost by quitting.
    ~SavedProjects() override;

    [[nodiscard]] const ProjetStore& store() const { return m_store; }

    // Every complete record as last read or saved, oldest first.
    [[nodiscard]] const QList<ProjetRecord>& records() const { return m_contents.records; }
    // Whether the store has been read once.
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // What the last reading found: damage, a kept copy, or why nothing could be read.
    [[nodiscard]] const ProjetStore::Contents& contents() const { return m_contents; }

    // Reads the store again unless the file is as it was at the last reading or save; contents()
    // tells what it found once the request is finished. A refresh asked while one waits is that one.
    ProjectRequest* refresh();
    // Appends the record to the store, then writes its sheet. Inputs given are kept in a file of
    // their own beside the store, written before the record is appended.
    ProjectRequest* save(const ProjetRecord& record, const std::optional<EntryInputs>& inputs = std::nullopt);
    // Writes the record's sheet again; the store is not touched.
    ProjectRequest* print(const ProjetRecord& record);
    // Reads the inputs kept with the record.
    ProjectRequest* readInputs(const ProjetRecord& record);

    // Requests not carried out yet, the one under way included.
    [[nodiscard]] int pending() const;
    // Saves among them.
    [[nodiscard]] int pendingSaves() const;
    // Saves among them not started yet: those that dropQueued() would forget.
    [[nodiscard]] int waitingSaves() const;
    // Carries out every request here and now, waiting for the one under way: for a session that
    // ends and cannot wait for the event loop.
    void finishNow();
    // Forgets the requests not started yet, which never finish; returns how many of them were saves.
    int dropQueued();

signals:
    // The list is about to be replaced, and has been: a first reading, or a store changed by
    // something else than appending.
    void aboutToReset();
    void reset();
    // Records are about to be added at the end of the list, rows first to last, and have been.
    void aboutToAppend(qsizetype first, qsizetype last);
    void appended(qsizetype first, qsizetype last);

    // A save had to keep a damaged store file aside first.
    void damagedCopyKept(const QString& path);
    void saveFailed(const QString& reason);
    // A save has appended its record; inputs are those it was saved from, none when it was given
    // none or they could not be kept (the entry's draft then stays). Inputs that do not give the
    // record's totals, which the wizard never hands over, are not kept beside it, since they
    // could not give it back, but are given here.
    void stored(const ProjetRecord& record, const std::optional<EntryInputs>& inputs);
    // A save has appended its record, but its inputs could not be kept with it.
    void inputsNotKept(const QString& reason);
    // The sheet is written; notice, when not empty, is what the user should still hear of it.
    void sheetWritten(const QString& path, const QString& notice);
    // The sheet could not be written; stored tells whether the request had just stored its project
    // (a save) or stored nothing (a print).
    void sheetFailed(const QString& reason, bool stored);
    void pendingChanged(int pending);

private:
    using Kind = ProjectRequest::Kind;
    struct Request {
        ProjectRequest* asked; // owned by this object until it has finished
        std::optional<EntryInputs> inputs;
    };
    struct Outcome;

    ProjectRequest* ask(Kind kind, const ProjetRecord& record, const std::optional<EntryInputs>& inputs = std::nullopt);
    void startNext();
    void apply(const Request& request, const Outcome& outcome);
    void takeContents(ProjetStore::Contents contents, bool grown);
    void showBeginning(const ProjetStore::Contents& first);

    const ProjetStore m_store;
    ProjetStore::Contents m_contents;
    ProjetStore::Stamp m_stamp;
    bool m_loaded = false;
    bool m_showsBeginning = false; // the list holds the beginning of a reading under way
    QQueue<Request> m_queue; // the head is under way while m_busy
    bool m_busy = false;
    SerialWorker m_worker { *this };
};
