#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

// Runs its owner's work in the background one piece after another, in the order given, on a
// thread of its own, and hands each result back to the owner's thread in the same order. Like
// every piece of background work of the application, it runs through Qt Concurrent; this adds
// the order that the owners of files need, which the shared pool does not keep.
class SerialWorker {
public:
    explicit SerialWorker(QObject& owner)
        : m_owner(owner)
    {
        m_pool.setMaxThreadCount(1);
        m_pool.setExpiryTimeout(-1);
    }
    // Waits for the work under way and the work waiting; their results are not handed back.
    ~SerialWorker() { m_pool.waitForDone(); }
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Runs work() on the worker, then then(result) on the owner's thread, unless the owner is gone.
    template <class Work, class Then>
    void run(Work work, Then then)
    {
        (void)QtConcurrent::run(&m_pool, [owner = &m_owner, work = std::move(work), then = std::move(then)]() mutable {
            auto result = work();
            QMetaObject::invokeMethod(
                owner, [then = std::move(then), result = std::move(result)]() mutable { then(std::move(result)); },
                Qt::QueuedConnection);
        });
    }

    // Waits for the work given so far, and hands its results back here and now.
    void finishNow()
    {
        m_pool.waitForDone();
        QCoreApplication::sendPostedEvents(&m_owner, QEvent::MetaCall);
    }

private:
    QObject& m_owner;
    QThreadPool m_pool;
};
