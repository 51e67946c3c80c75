#pragma once

#include "style/theme.h"

#include <QPushButton>

// A push button of the application: drawn by the application's style for its look, and
// pressed by Return and Enter while it has the focus, as by Space.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    PushButton(const QString& text, Theme::Look look, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
