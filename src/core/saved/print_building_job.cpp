#include "print_building_job.h"

#include "building/buildings_file.h"
#include "building/resolved_building.h"
#include "pdf/building_sheet.h"

#include <QDate>

PrintBuildingJob::PrintBuildingJob(Building building, QObject* parent)
    : SavedJobOf(parent)
    , m_building(std::move(building))
{
}

PrintBuildingJob::~PrintBuildingJob() = default;

PrintBuildingJob::Ran PrintBuildingJob::run(const Known& known) const
{
    // A file that cannot be read names no other building: the sheet keeps its plain name, and the
    // damage is told by the reading of the buildings.
    const QList<Building> buildings = BuildingsFile(known.store).read().buildings;
    const ResolvedBuilding resolved(m_building, known.contents.records);
    SheetOutcome outcome;
    outcome.path = BuildingSheet::generate(resolved, QDate::currentDate(), BuildingSheet::fileName(m_building, buildings),
                                           &outcome.failure, &outcome.notice);
    return { std::move(outcome), std::nullopt };
}

void PrintBuildingJob::conclude(SavedProjects& owner)
{
    tell(result().show(owner, false));
}
