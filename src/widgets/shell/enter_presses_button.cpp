/*
 * Filters the events of the whole application and turns a plain Enter on a focused, enabled button
 * into a click, consuming the key press.
 */
#include "enter_presses_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

void EnterPressesButton::install()
{
    static const bool installed = [] {
        // qApp must exist by now; as the parent it also deletes the filter.
        qApp->installEventFilter(new EnterPressesButton(qApp));
        return true;
    }();
    (void)installed;
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries this modifier, so it is masked out; Ctrl+Enter still passes
    // through.
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier || key->isAutoRepeat() || !button->hasFocus()
        || !button->isEnabled())
        return false;
    button->click();
    return true;
}
