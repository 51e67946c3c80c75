/*
 * Reads the buildings' file in run(); conclude() tells in red the notice the reading left, and
 * says nothing when there is none.
 */
#include "read_buildings_job.h"

ReadBuildingsJob::ReadBuildingsJob(QObject* parent)
    : SavedJobOf(parent)
{
}

ReadBuildingsJob::~ReadBuildingsJob() = default;

ReadBuildingsJob::Ran ReadBuildingsJob::run(const Known& known) const
{
    return { BuildingsFile(known.store).read(), std::nullopt };
}

void ReadBuildingsJob::conclude(SavedProjects&)
{
    if (const std::optional<QString>& notice = result().notice)
        tell(*notice, NoticeTone::Red);
}
