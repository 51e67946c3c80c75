#pragma once

#include "building/building.h"
#include "saved_job.h"

#include <QString>

#include <optional>

// What an export came to: the file written, or why it could not be.
struct BuildingExport {
    QString path;
    std::optional<QString> failure;
};

// Writes a building for a spreadsheet (BuildingCsv) whole as the file the user chose, by
// DurableFile, and says where it is, or in red why it could not be written. The rooms are those of
// the list as the owner knows it when the job's turn comes, which the summary shows. A folder that
// is no longer there (a drive taken out after the choice) is said so, not made again.
class ExportBuildingJob : public SavedJobOf<BuildingExport> {
    Q_OBJECT

public:
    ExportBuildingJob(Building building, QString path, QObject* parent = nullptr);
    ~ExportBuildingJob() override;

    [[nodiscard]] const Building& building() const { return m_building; }
    [[nodiscard]] const QString& path() const { return m_path; }

private:
    [[nodiscard]] Ran run(const Known& known) const override;
    void conclude(SavedProjects& owner) override;

    const Building m_building;
    const QString m_path;
};
