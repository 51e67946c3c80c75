#pragma once

#include <QDialog>

class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

// A dialog shown on the window's card (see ModalOverlay::hold): its title, what the dialog puts
// in body(), then its answers at the right, in the order they were added on every system. The
// accessible name is the title.
class CardDialog : public QDialog {
    Q_OBJECT

protected:
    CardDialog(const QString& title, QWidget* parent = nullptr);
    ~CardDialog() override;

    // Between the title and the answers.
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    // A text button at the end of the answers.
    QPushButton* addAnswer(const QString& text, const QString& objectName);

private:
    QVBoxLayout* const m_body;
    QDialogButtonBox* const m_answers;
};
