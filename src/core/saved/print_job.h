#pragma once

#include "saved_job.h"
#include "sheet_outcome.h"
#include "projects/projet_record.h"

// Writes a saved project's sheet again and opens it; the store is not touched.
class PrintJob : public SavedJobOf<SheetOutcome> {
    Q_OBJECT

public:
    explicit PrintJob(ProjetRecord record, QObject* parent = nullptr);
    ~PrintJob() override;

    [[nodiscard]] const ProjetRecord& record() const { return m_record; }

private:
    [[nodiscard]] Ran run(const Known& known) const override;
    void conclude(SavedProjects& owner) override;

    const ProjetRecord m_record;
};
