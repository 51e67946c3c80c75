/*
 * Gives jobs their common base, whose finished mark is never cleared.
 */
#include "saved_job.h"

SavedJob::SavedJob(QObject* parent)
    : QObject(parent)
{
}

SavedJob::~SavedJob() = default;

void SavedJob::markFinished()
{
    m_finished = true;
}
