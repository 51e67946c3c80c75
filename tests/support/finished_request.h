#pragma once

#include "saved/saved_job.h"

#include <QPointer>
#include <QTest>

#include <optional>
#include <type_traits>

// Waits for a job of the saved projects' owner to finish, and gives its result; nothing when it
// did not finish in time. The owner deletes the job soon after.
template <class Job>
std::optional<std::decay_t<decltype(std::declval<Job>().result())>> resultOf(Job* job, int timeout = 30000)
{
    using Result = std::decay_t<decltype(job->result())>;
    std::optional<Result> result;
    if (job->isFinished())
        return job->result();
    QObject::connect(job, &SavedJob::finished, job, [&result, job] { result = job->result(); });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, timeout))
        return std::nullopt;
    return result;
}
