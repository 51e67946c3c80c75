/*
 * Paints a round icon button by hand in a fixed 48 by 48 square: a translucent disc, then a focus
 * ring, then the glyph, each chosen from the widget's state at paint time.
 */
#include "icon_button.h"

#include "style/material_icons.h"
#include "style/theme.h"

#include <QPainter>

IconButton::IconButton(char16_t icon, int iconSize, const QColor& color, QWidget* parent)
    : PaintedButton(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_color(color)
{
    setFocusPolicy(Qt::StrongFocus);
    // With WA_Hover the widget is repainted when the pointer enters or leaves; otherwise the tint
    // would lag behind underMouse().
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

IconButton::~IconButton() = default;

void IconButton::setIcon(char16_t icon)
{
    m_icon = icon;
    update();
}

QSize IconButton::sizeHint() const
{
    return { 48, 48 };
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (underMouse() || hasFocus() || isDown())) {
        QColor tint = m_color;
        // Alpha 60 while pressed, 30 for hover or focus alone, so a press still shows on a button
        // that is already tinted.
        tint.setAlpha(isDown() ? 60 : 30);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    if (hasFocus()) {
        painter.setPen(QPen(m_color, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    // Greyed when turned off itself; under a dialog, which turns the page off, it keeps its colour.
    painter.setPen(testAttribute(Qt::WA_ForceDisabled) ? Theme::hintText : m_color);
    painter.setFont(MaterialIcons::font(m_iconSize));
    painter.drawText(rect(), Qt::AlignCenter, MaterialIcons::glyph(m_icon));
}
