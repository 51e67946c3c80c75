#pragma once

#include "projects/projet_store.h"
#include "text/notice_tone.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class SavedProjects;

// One thing asked of the saved projects: reading the store, saving a project, writing a sheet,
// reading a project's inputs. Each kind is a class of its own with its inputs, its result and the
// words of its outcome. The owner carries the jobs out one after another on its worker, in the
// order asked, then finishes each here: its result holds, finished() is told to its asker, and
// what the user should hear of it goes to the window, whether the asker is still there or not.
//
// The owner keeps a job until it has finished and deletes it later; an asker that may outlive it
// holds it in a QPointer.
class SavedJob : public QObject {
    Q_OBJECT

public:
    ~SavedJob() override;

    [[nodiscard]] bool isFinished() const { return m_finished; }
    // What the user should hear of it once finished, in order.
    struct Notice {
        QString text;
        NoticeTone tone = NoticeTone::Plain;
    };
    [[nodiscard]] const QList<Notice>& notices() const { return m_notices; }
    // Whether dropping it unfinished loses what the user made (a save).
    [[nodiscard]] virtual bool keepsWork() const { return false; }

signals:
    void finished();

protected:
    explicit SavedJob(QObject* parent = nullptr);

    // The store as the owner knows it when the job's turn comes; a copy for the worker.
    struct Known {
        ProjetStore store;
        ProjetStore::Contents contents;
        ProjetStore::Stamp stamp;
        bool loaded = false;
        // Shows the beginning of a long reading while the rest is decoded.
        ProjetStore::Beginning beginning;
    };
    // What the job read of the store, or made of it: the owner's list becomes it.
    struct StoreNow {
        ProjetStore::Contents contents;
        ProjetStore::Stamp stamp;
    };
    // What the worker hands back: the store as it now stands, when the job read or changed it; and
    // the end of the job, to be run here once the owner holds that store.
    struct Worked {
        std::optional<StoreNow> store;
        std::function<void(SavedProjects& owner)> finish;
    };
    // Runs on the worker. It reads only the job's inputs, which do not change once it is asked,
    // and what it is given.
    [[nodiscard]] virtual Worked work(const Known& known) = 0;

    void tell(QString text, NoticeTone tone) { m_notices.append({ std::move(text), tone }); }
    void tell(const QList<Notice>& notices) { m_notices.append(notices); }

private:
    friend class SavedProjects;
    // The owner's: once the job's end has run.
    void markFinished();

    bool m_finished = false;
    QList<Notice> m_notices;
};

// A job whose worker gives one result of type Result: run() works it out on the worker, and
// conclude() puts the outcome into words here, once result() holds it.
template <class Result>
class SavedJobOf : public SavedJob {
public:
    // Once finished.
    [[nodiscard]] const Result& result() const { return m_result; }

protected:
    using SavedJob::SavedJob;

    struct Ran {
        Result result;
        std::optional<StoreNow> store;
    };
    [[nodiscard]] virtual Ran run(const Known& known) const = 0;
    virtual void conclude(SavedProjects& owner) = 0;

private:
    Worked work(const Known& known) final
    {
        Ran ran = run(known);
        return { std::move(ran.store), [this, result = std::move(ran.result)](SavedProjects& owner) mutable {
                    m_result = std::move(result);
                    conclude(owner);
                } };
    }

    Result m_result {};
};
