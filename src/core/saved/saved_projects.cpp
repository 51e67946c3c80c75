#include "saved_projects.h"

#include "refresh_job.h"

#include <algorithm>

// What the worker hands back of the job under way.
struct SavedProjects::Finished {
    SavedJob::Worked worked;
    // Whether the store it leaves begins with the records known before: it only grew at its end.
    bool grown = false;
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

RefreshJob* SavedProjects::refresh()
{
    // One refresh waiting is enough: it looks at the file as it is when its turn comes.
    for (qsizetype i = m_busy ? 1 : 0; i < m_queue.size(); ++i) {
        if (auto* waiting = qobject_cast<RefreshJob*>(m_queue[i]))
            return waiting;
    }
    return ask<RefreshJob>();
}

int SavedProjects::pending() const
{
    return static_cast<int>(m_queue.size());
}

int SavedProjects::saves(qsizetype from) const
{
    return static_cast<int>(std::count_if(m_queue.cbegin() + from, m_queue.cend(),
                                          [](const SavedJob* job) { return job->keepsWork(); }));
}

int SavedProjects::pendingSaves() const
{
    return saves(0);
}

int SavedProjects::waitingSaves() const
{
    return saves(m_busy ? 1 : 0);
}

void SavedProjects::enqueue(SavedJob* job)
{
    job->setParent(this);
    m_queue.enqueue(job);
    emit pendingChanged(pending());
    startNext();
}

void SavedProjects::startNext()
{
    if (m_busy || m_queue.isEmpty())
        return;
    m_busy = true;
    // The worker is handed the list as this object holds it: each job starts after the one
    // before it has finished here, so that is the list as it stands. The job's inputs do not
    // change once asked, and it is not deleted before it has finished.
    SavedJob::Known known { m_store, m_contents, m_stamp, m_loaded, [this](const ProjetStore::Contents& first) {
                               QMetaObject::invokeMethod(this, [this, first] { showBeginning(first); }, Qt::QueuedConnection);
                           } };
    m_worker.run([job = m_queue.head(), known = std::move(known)] {
        Finished done { job->work(known) };
        if (done.worked.store) {
            const QList<ProjetRecord>& now = done.worked.store->contents.records;
            done.grown = known.loaded && now.size() >= known.contents.records.size()
                && std::equal(known.contents.records.cbegin(), known.contents.records.cend(), now.cbegin());
        }
        return done;
    }, [this](Finished done) { finish(std::move(done)); });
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

void SavedProjects::finish(Finished done)
{
    SavedJob* const job = m_queue.dequeue();
    m_busy = false;
    // A job that did not read or change the store leaves the list as it was, and the stamp with
    // it. After its beginning, the rest of a list comes as rows appended.
    if (std::optional<SavedJob::StoreNow>& now = done.worked.store) {
        const QList<ProjetRecord>& shown = m_contents.records;
        const QList<ProjetRecord>& read = now->contents.records;
        const bool follows = m_showsBeginning && read.size() >= shown.size()
            && std::equal(shown.cbegin(), shown.cend(), read.cbegin());
        takeContents(std::move(now->contents), done.grown || follows);
        m_stamp = now->stamp;
    }
    m_showsBeginning = false;

    done.worked.finish(*this);
    job->markFinished();
    for (const SavedJob::Notice& notice : job->notices())
        emit told(notice.text, notice.tone);
    emit job->finished();
    job->deleteLater();
    emit pendingChanged(pending());
    startNext();
}

void SavedProjects::finishNow()
{
    // Finishing a job starts the next one.
    while (m_busy)
        m_worker.finishNow();
}

int SavedProjects::dropQueued()
{
    const qsizetype keep = m_busy ? 1 : 0;
    int dropped = 0;
    while (m_queue.size() > keep) {
        SavedJob* const job = m_queue.takeLast();
        if (job->keepsWork())
            ++dropped;
        job->deleteLater();
    }
    emit pendingChanged(pending());
    return dropped;
}
