#pragma once

#include "buttons/push_button.h"

#include <QSet>

class BusyRing;
class SavedJob;

// "Générer la fiche": the accent blue once the project has its air-conditioner type, grey at half
// opacity before. It can be pressed either way; what a press does is the page's. While the saved
// projects' owner still has a request of its presses to carry out, a ring turns at its left and
// further presses are not taken, so that a double click stores one project; it keeps its focus
// and its look meanwhile.
class SheetButton : public PushButton {
    Q_OBJECT

public:
    explicit SheetButton(QWidget* parent = nullptr);
    ~SheetButton() override;

    void setReady(bool ready);

    // Shows the button busy until the job has been carried out.
    void track(SavedJob* job);
    // Requests of its presses not carried out yet.
    [[nodiscard]] int pending() const { return static_cast<int>(m_requests.size()); }
    [[nodiscard]] BusyRing* busyRing() const { return m_ring; }

signals:
    // A press while no request of an earlier one is being carried out: the page acts on it.
    void sheetRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showBusy();

    QSet<const SavedJob*> m_requests;
    BusyRing* const m_ring;
};
