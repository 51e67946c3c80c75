#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The banner above the wizard's form that offers an entry kept earlier and not saved:
// "Une saisie non enregistrée a été gardée.", what the entry is, "Ignorer" and "Reprendre".
// Hidden until there is an entry to offer.
class DraftOfferBar : public QWidget {
    Q_OBJECT

public:
    explicit DraftOfferBar(QWidget* parent = nullptr);
    ~DraftOfferBar() override;

    // The client and the title of the entry offered, as typed; empty when none was typed.
    void setDetail(const QString& detail);

    [[nodiscard]] QLabel* message() const { return m_message; }
    [[nodiscard]] QLabel* detail() const { return m_detail; }
    [[nodiscard]] QPushButton* reprendreButton() const { return m_reprendre; }
    [[nodiscard]] QPushButton* ignorerButton() const { return m_ignorer; }

signals:
    void reprendreClicked();
    void ignorerClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* const m_message;
    QLabel* const m_detail;
    // In the order they stand, which is the focus order.
    QPushButton* const m_ignorer;
    QPushButton* const m_reprendre;
};
