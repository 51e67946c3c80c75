#pragma once

#include "projects/projet_store.h"
#include "saved_job.h"
#include "text/notice_tone.h"
#include "utils/serial_worker.h"

#include <QObject>
#include <QQueue>

#include <utility>

class Drafts;
class RefreshJob;

// The saved projects of the whole application, and the one way to them. It keeps the decoded
// list, and carries out the jobs asked of it (readings of the store, saves, sheets) one after
// another on one thread of its own, in the order asked. Each job tells its asker what it came to;
// what the user should hear of it is told once by told(), whoever asked. All on the thread that
// owns it. Created once at start and handed to the pages that need it.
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

    // Asks for a job, carried out after every job asked before it: ask<SaveJob>(record, inputs).
    template <class Job, class... Args>
    Job* ask(Args&&... args)
    {
        auto* job = new Job(std::forward<Args>(args)...);
        enqueue(job);
        return job;
    }
    // A reading of the store; a reading asked while one waits is that one.
    RefreshJob* refresh();

    // The drafts that a save of their inputs settles; none by default.
    void setDrafts(Drafts* drafts) { m_drafts = drafts; }
    [[nodiscard]] Drafts* drafts() const { return m_drafts; }
    // Whether a sheet written is handed to the system's viewer: while the window shows.
    void setOpensSheets(bool opens) { m_opensSheets = opens; }
    [[nodiscard]] bool opensSheets() const { return m_opensSheets; }

    // Jobs not finished yet, the one under way included.
    [[nodiscard]] int pending() const;
    // Saves among them.
    [[nodiscard]] int pendingSaves() const;
    // Saves among them not started yet: those that dropQueued() would forget.
    [[nodiscard]] int waitingSaves() const;
    // Carries out every job here and now, waiting for the one under way: for a session that
    // ends and cannot wait for the event loop.
    void finishNow();
    // Forgets the jobs not started yet, which never finish; returns how many of them were saves.
    int dropQueued();

signals:
    // The list is about to be replaced, and has been: a first reading, or a store changed by
    // something else than appending.
    void aboutToReset();
    void reset();
    // Records are about to be added at the end of the list, rows first to last, and have been.
    void aboutToAppend(qsizetype first, qsizetype last);
    void appended(qsizetype first, qsizetype last);

    // What a finished job says to the user, in order, whichever page asked and whether it is
    // still open.
    void told(const QString& text, NoticeTone tone);
    void pendingChanged(int pending);

private:
    struct Finished;

    void enqueue(SavedJob* job);
    void startNext();
    void finish(Finished finished);
    void takeContents(ProjetStore::Contents contents, bool grown);
    void showBeginning(const ProjetStore::Contents& first);
    [[nodiscard]] int saves(qsizetype from) const;

    const ProjetStore m_store;
    ProjetStore::Contents m_contents;
    ProjetStore::Stamp m_stamp;
    bool m_loaded = false;
    bool m_showsBeginning = false; // the list holds the beginning of a reading under way
    Drafts* m_drafts = nullptr;
    bool m_opensSheets = false;
    QQueue<SavedJob*> m_queue; // owned until finished; the head is under way while m_busy
    bool m_busy = false;
    SerialWorker m_worker { *this };
};
