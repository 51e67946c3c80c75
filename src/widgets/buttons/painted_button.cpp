/*
 * Offers each key to pressOnEnter first; QAbstractButton gets the rest.
 */
#include "painted_button.h"

#include "press_keys.h"

#include <QKeyEvent>

void PaintedButton::keyPressEvent(QKeyEvent* event)
{
    if (pressOnEnter(*this, *event))
        return;
    QAbstractButton::keyPressEvent(event);
}
