#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Gives the focus back, when the dialog finishes, to the widget that has it now: the control
// that opened the dialog, so that a keyboard user goes on from where they were. Works for any
// dialog with the finished(int) signal of QDialog.
template <class Dialog>
void returnFocusWhenFinished(Dialog* dialog)
{
    const QPointer<QWidget> opener = QApplication::focusWidget();
    QObject::connect(dialog, &Dialog::finished, dialog, [opener] {
        if (opener && opener->isVisible() && opener->isEnabled())
            opener->setFocus(Qt::OtherFocusReason);
    });
}
