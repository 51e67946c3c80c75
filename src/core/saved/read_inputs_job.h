#pragma once

#include "saved_job.h"
#include "projects/projet_record.h"
#include "projects/saved_inputs.h"

// Reads the inputs kept with a saved project, checked to give it back: none for a project saved
// without them; damaged ones, or ones that no longer give the project's totals, are moved aside
// and told.
class ReadInputsJob : public SavedJobOf<SavedInputs::Reading> {
    Q_OBJECT

public:
    explicit ReadInputsJob(ProjetRecord record, QObject* parent = nullptr);
    ~ReadInputsJob() override;

    [[nodiscard]] const ProjetRecord& record() const { return m_record; }

private:
    [[nodiscard]] Ran run(const Known& known) const override;
    void conclude(SavedProjects& owner) override;

    const ProjetRecord m_record;
};
