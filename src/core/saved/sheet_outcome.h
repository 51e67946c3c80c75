#pragma once

#include "saved_job.h"
#include "projects/projet_record.h"

#include <QList>
#include <QString>

#include <optional>

class SavedProjects;

// A project's sheet written for a job, or why it could not be; and what the user hears of it.
struct SheetOutcome {
    // The file written; nothing when it could not be, failure then telling why.
    std::optional<QString> path;
    QString failure;
    // What the user should still hear of a sheet written: the characters it could not print.
    QString notice;

    // Writes the record's sheet; on the worker.
    [[nodiscard]] static SheetOutcome write(const ProjetRecord& record);

    // Opens the sheet written when the owner opens sheets, or says where it is when it could not
    // be opened; or says why it could not be written. stored: the job had just stored its project.
    [[nodiscard]] QList<SavedJob::Notice> show(const SavedProjects& owner, bool stored) const;
};
