#pragma once

#include <QWidget>

// A dialog drawn inside the window: a white card centred on a dark scrim that covers the whole
// window and keeps the pages beneath from taking any input until it closes. A dismissible one
// also closes on a click outside the card and on Escape. Deletes itself when closed.
class ModalOverlay : public QWidget {
    Q_OBJECT

public:
    enum class Dismiss { ByButtonsOnly, ByClickOutside };

    // Shows itself over the whole of window at once; window owns it.
    ModalOverlay(QWidget* window, Dismiss dismiss);
    ~ModalOverlay() override;

    // The card the caller fills with its own layout.
    [[nodiscard]] QWidget* card() const { return m_card; }

signals:
    void closed();

public slots:
    void dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* const m_card;
    const Dismiss m_dismiss;
    QList<QWidget*> m_disabled;
};
