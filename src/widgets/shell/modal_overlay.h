#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;

// A dialog drawn inside the window: a white card centred on a dark scrim that covers the whole
// window and keeps the pages beneath from taking any input until it closes. While it is open the
// keyboard focus stays on the card: Tab and Shift+Tab go round the card's controls. It finishes
// as a QDialog does, accepted or rejected, and then gives the focus back to the control that
// opened it. A dismissible one is also rejected by a click outside the card and by Escape.
// Screen readers know it as a modal dialog, by its accessible name. Deletes itself when closed.
class ModalOverlay : public QWidget {
    Q_OBJECT

public:
    enum class Dismiss { ByButtonsOnly, ByClickOutside };

    // Covers the whole of window once opened; window owns it.
    ModalOverlay(QWidget* window, Dismiss dismiss);
    ~ModalOverlay() override;

    // The card the caller fills with its own layout.
    [[nodiscard]] QWidget* card() const { return m_card; }
    // Shows the dialog on the card, as a part of the window: the overlay finishes as the dialog
    // does, and the dialog as the overlay is dismissed. Takes its accessible name. Escape in the
    // dialog dismisses it as Escape on the overlay does: not at all when only buttons answer it.
    void hold(QDialog* dialog);

signals:
    // As QDialog's: finished with QDialog::Accepted or QDialog::Rejected, then one of the two.
    void finished(int result);
    void accepted();
    void rejected();

public slots:
    // Shows the dialog, filled by then, and gives the focus to focus, or to the dialog itself.
    void open(QWidget* focus = nullptr);
    void accept();
    void reject();
    void done(int result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The card's controls that Tab reaches, in the window's tab order.
    [[nodiscard]] QList<QWidget*> tabChain() const;
    // Brings the focus back to the card when it went anywhere else in the window.
    void keepFocus(QWidget* focused);

    QWidget* const m_card;
    const Dismiss m_dismiss;
    // What the dialog disabled; a page or dialog closed meanwhile is gone from it.
    QList<QPointer<QWidget>> m_disabled;
    QPointer<QWidget> m_lastFocused; // the last of the card's controls that had the focus
    bool m_open = false;
    bool m_finished = false;
};
