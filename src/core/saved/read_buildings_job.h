#pragma once

#include "building/buildings_file.h"
#include "saved_job.h"

// Reads the buildings' file beside the store. Its result is what the reading found; a damaged
// file, or one that cannot be read at all, is told in red.
class ReadBuildingsJob : public SavedJobOf<BuildingsFile::Reading> {
    Q_OBJECT

public:
    explicit ReadBuildingsJob(QObject* parent = nullptr);
    ~ReadBuildingsJob() override;

private:
    [[nodiscard]] Ran run(const Known& known) const override;
    void conclude(SavedProjects& owner) override;
};
