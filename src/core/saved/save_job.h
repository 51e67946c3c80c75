#pragma once

#include "saved_job.h"
#include "sheet_outcome.h"
#include "projects/entry_inputs.h"
#include "projects/projet_record.h"

#include <optional>

// What a save came to.
struct SaveOutcome {
    // Why the record could not be stored; nothing once it is.
    std::optional<QString> failure;
    // Why the inputs given could not be kept beside the record stored.
    std::optional<QString> inputsFailure;
    // A damaged store file that the save first copied aside.
    QString keptCopy;
    // The sheet, once the record is stored.
    SheetOutcome sheet;
};

// Appends a project to the store, then writes its sheet and opens it. Inputs given are kept in a
// file of their own beside the store, written before the record is appended, and the draft of the
// same inputs is settled. Inputs that do not give the record's totals, which the wizard never
// hands over, are not kept beside it, since they could not give it back, but settle their draft.
class SaveJob : public SavedJobOf<SaveOutcome> {
    Q_OBJECT

public:
    explicit SaveJob(ProjetRecord record, std::optional<EntryInputs> inputs = std::nullopt, QObject* parent = nullptr);
    ~SaveJob() override;

    [[nodiscard]] const ProjetRecord& record() const { return m_record; }
    [[nodiscard]] const std::optional<EntryInputs>& inputs() const { return m_inputs; }
    [[nodiscard]] bool keepsWork() const override { return true; }

    // Once finished: whether the record was stored.
    [[nodiscard]] bool isStored() const { return !result().failure; }

private:
    [[nodiscard]] Ran run(const Known& known) const override;
    void conclude(SavedProjects& owner) override;

    const ProjetRecord m_record;
    const std::optional<EntryInputs> m_inputs;
};
