#pragma once

#include <QObject>

// Lets Enter and Return press the focused button, as Space does, everywhere in the application:
// push buttons, icon buttons and side-bar entries alike. Check boxes and radio buttons keep
// Enter for the dialog or form around them.
class EnterPressesButton : public QObject {
    Q_OBJECT

public:
    // Installs the one filter on the running application; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
