#pragma once

#include <QAbstractButton>

// The base of the buttons that paint themselves: pressed by the mouse, by Space and, like the
// push buttons, by Return and Enter while they have the focus.
class PaintedButton : public QAbstractButton {
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
