/*
 * Gives a push button its look when it is built and tries pressOnEnter before the usual key
 * handling.
 */
#include "push_button.h"

#include "press_keys.h"

#include <QKeyEvent>

PushButton::PushButton(const QString& text, Theme::Look look, QWidget* parent)
    : QPushButton(text, parent)
{
    Theme::setLook(this, look);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    if (pressOnEnter(*this, *event))
        return;
    QPushButton::keyPressEvent(event);
}
