#pragma once

#include "style/theme.h"

#include <QFrame>

// A panel of the given fill with rounded corners around one widget, with the same padding on
// every side. The application's style draws it.
class RoundedBox : public QFrame {
    Q_OBJECT

public:
    // Takes the content as its child.
    RoundedBox(QWidget* content, Theme::Fill fill, int padding, QWidget* parent = nullptr);
    ~RoundedBox() override;
};
