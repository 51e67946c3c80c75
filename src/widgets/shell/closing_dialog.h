#pragma once

#include "card_dialog.h"

class QLabel;
class QPushButton;
class SavedProjects;

// Asked to close while saves are under way: "Enregistrement en cours", what quitting now would
// lose, "Attendre" (rejected: the window still closes once the saves are done) and "Quitter sans
// attendre" (accepted).
class ClosingDialog : public CardDialog {
    Q_OBJECT

public:
    explicit ClosingDialog(const SavedProjects& projects, QWidget* parent = nullptr);
    ~ClosingDialog() override;

    [[nodiscard]] QPushButton* waitButton() const { return m_wait; }

private:
    void showLoss();

    const SavedProjects& m_projects;
    QLabel* const m_loss;
    QPushButton* const m_wait;
    QPushButton* const m_quit;
};
