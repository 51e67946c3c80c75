/*
 * Sets a request's kind and record, which stay fixed for its lifetime.
 */
#include "project_request.h"

ProjectRequest::ProjectRequest(Kind kind, ProjetRecord record, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_record(std::move(record))
{
}

ProjectRequest::~ProjectRequest() = default;
