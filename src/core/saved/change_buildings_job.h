#pragma once

#include "building/buildings_file.h"
#include "saved_job.h"

// Makes one change to the buildings' file beside the store: the list is read afresh, changed by
// the function given (one of BuildingList's changes) and written back whole (BuildingsFile::change).
// Its result is the list as it then stands. A change not kept is told in red, the file being as it
// was; so is a damaged file that the change copied aside before writing over it.
class ChangeBuildingsJob : public SavedJobOf<BuildingsFile::Changed> {
    Q_OBJECT

public:
    explicit ChangeBuildingsJob(BuildingsFile::Change change, QObject* parent = nullptr);
    ~ChangeBuildingsJob() override;

private:
    [[nodiscard]] Ran run(const Known& known) const override;
    void conclude(SavedProjects& owner) override;

    const BuildingsFile::Change m_change;
};
