#pragma once

#include "saved/project_request.h"

#include <QTest>

#include <optional>

// Waits for a request to the saved projects' owner to finish, and gives what it came to; nothing
// when it did not finish in time. The owner deletes the request soon after.
inline std::optional<ProjectRequest::Answer> answerOf(ProjectRequest* request, int timeout = 30000)
{
    std::optional<ProjectRequest::Answer> answer;
    if (request->isFinished())
        return request->answer();
    QObject::connect(request, &ProjectRequest::finished, request, [&answer, request] { answer = request->answer(); });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, timeout))
        return std::nullopt;
    return answer;
}
