#pragma once

#include "building/building.h"
#include "saved_job.h"
#include "sheet_outcome.h"

// Writes a building's summary sheet in the documents folder and opens it, as a project's sheet is
// written again; the store and the buildings' file are not changed. The rooms are those of the
// list as the owner knows it when the job's turn comes, which the summary shows; the buildings'
// file is read only to tell this building's sheet from another's of the same name.
class PrintBuildingJob : public SavedJobOf<SheetOutcome> {
    Q_OBJECT

public:
    explicit PrintBuildingJob(Building building, QObject* parent = nullptr);
    ~PrintBuildingJob() override;

    [[nodiscard]] const Building& building() const { return m_building; }

private:
    [[nodiscard]] Ran run(const Known& known) const override;
    void conclude(SavedProjects& owner) override;

    const Building m_building;
};
