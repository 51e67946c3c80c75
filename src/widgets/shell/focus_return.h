#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Gives the focus back, once the dialog has finished and is gone, to the widget that has it now:
// the control that opened the dialog, so that a keyboard user goes on from where they were. The
// focus is given on the next turn of the event loop, since a dialog that deletes itself on closing
// takes the window's focus with it. Works for any dialog with the finished(int) signal of QDialog.
template <class Dialog>
void returnFocusWhenFinished(Dialog* dialog)
{
    const QPointer<QWidget> opener = QApplication::focusWidget();
    QObject::connect(dialog, &Dialog::finished, dialog, [opener] {
        QTimer::singleShot(0, opener, [opener] {
            if (opener && opener->isVisible() && opener->isEnabled())
                opener->setFocus(Qt::OtherFocusReason);
        });
    });
}
