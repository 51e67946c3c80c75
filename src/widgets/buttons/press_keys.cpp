/*
 * Turns a plain Return or Enter into a button click.
 */
#include "press_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>

bool pressOnEnter(QAbstractButton& button, const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which must not count as a held key.
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier || key.isAutoRepeat() || !button.isEnabled())
        return false;
    button.click();
    return true;
}
