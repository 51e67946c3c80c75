#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The banner above the wizard's form that offers the entries kept earlier and not saved:
// "Une saisie non enregistrée a été gardée." (or how many were), what the entry is and when it
// was kept, "Ignorer" and "Reprendre". With several, a list chooses the one the buttons act on,
// the most recently kept first. Hidden until there is an entry to offer.
class DraftOfferBar : public QWidget {
    Q_OBJECT

public:
    struct Offer {
        QString entry;
        QString name;   // the client, as typed
        QString projet; // the title, as typed
        QDateTime keptAt;
    };

    explicit DraftOfferBar(QWidget* parent = nullptr);
    ~DraftOfferBar() override;

    // The entries offered, the most recently kept first. The one chosen stays chosen while it is
    // offered; else the first is.
    void setOffers(const QList<Offer>& offers);
    // The entry the buttons act on; empty when none is offered.
    [[nodiscard]] QString chosenEntry() const;

    [[nodiscard]] QLabel* message() const { return m_message; }
    [[nodiscard]] QLabel* detail() const { return m_detail; }
    [[nodiscard]] QComboBox* choice() const { return m_choice; }
    [[nodiscard]] QPushButton* reprendreButton() const { return m_reprendre; }
    [[nodiscard]] QPushButton* ignorerButton() const { return m_ignorer; }

signals:
    void reprendreClicked();
    void ignorerClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showChosen();

    QLabel* const m_message;
    QLabel* const m_detail;
    QComboBox* const m_choice;
    QList<Offer> m_offers;
    // In the order they stand, which is the focus order.
    QPushButton* const m_ignorer;
    QPushButton* const m_reprendre;
};
