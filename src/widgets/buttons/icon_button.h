#pragma once

#include "painted_button.h"
#include <QColor>

// A round, flat button showing one Material icon, tinted on hover and ringed when focused.
class IconButton : public PaintedButton {
    Q_OBJECT

public:
    IconButton(char16_t icon, int iconSize, const QColor& color, QWidget* parent = nullptr);
    ~IconButton() override;

    void setIcon(char16_t icon);
    [[nodiscard]] char16_t icon() const { return m_icon; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t m_icon;
    const int m_iconSize;
    const QColor m_color;
};
