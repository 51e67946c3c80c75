/*
 * Writes the record's sheet in run() and leaves the showing and the notice's wording to
 * SheetOutcome in conclude().
 */
#include "print_job.h"

PrintJob::PrintJob(ProjetRecord record, QObject* parent)
    : SavedJobOf(parent)
    , m_record(std::move(record))
{
}

PrintJob::~PrintJob() = default;

PrintJob::Ran PrintJob::run(const Known&) const
{
    return { SheetOutcome::write(m_record), std::nullopt };
}

void PrintJob::conclude(SavedProjects& owner)
{
    tell(result().show(owner, false));
}
