#pragma once

#include "projects/entry_inputs.h"
#include "projects/projet_record.h"

#include <QWidget>

class QPushButton;
class SavedProjects;

// "Reprendre ce projet" in its grey box: shown once the saved projects' owner has found the
// inputs kept with the project and checked that they give it back, never for a project saved
// without them or with damaged ones. A press hands them on.
class TakeUpButton : public QWidget {
    Q_OBJECT

public:
    TakeUpButton(SavedProjects& projects, const ProjetRecord& record, QWidget* parent = nullptr);
    ~TakeUpButton() override;

    [[nodiscard]] QPushButton* button() const { return m_button; }
    // Whether the owner has answered.
    [[nodiscard]] bool isAnswered() const { return m_answered; }

signals:
    void answered();
    void takeUpRequested(const EntryInputs& inputs);

private:
    QPushButton* const m_button;
    EntryInputs m_inputs;
    bool m_answered = false;
};
