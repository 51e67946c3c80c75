/*
 * Draws one entry by hand and keeps the hover flag the drawing depends on. Entering and leaving
 * set m_hovered and request a repaint; paintEvent() combines that flag with the checked state to
 * pick the colours, and works out the icon's place and the label's opacity from the current width.
 * A change of width therefore needs no state of its own here.
 */
#include "side_bar_entry.h"

#include "style/material_icons.h"
#include "style/theme.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int entryHeight = 48;
constexpr int glyphSize = 24;
constexpr int iconLeft = 13;
// Widths between which the label fades in, from the collapsed to the extended bar.
constexpr int labelHiddenBelow = 90;
constexpr int labelOpaqueFrom = 160;
}

SideBarEntry::SideBarEntry(char16_t icon, const QString& label, QWidget* parent)
    : PaintedButton(parent)
    , m_icon(icon)
{
    setText(label);
    setAccessibleName(label);
    // A narrow entry does not paint its label, so the tooltip still tells the user which one it
    // is.
    setToolTip(label);
    // The bar's group keeps one entry selected; the arrows only move the focus (see SideBar).
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

SideBarEntry::~SideBarEntry() = default;

QSize SideBarEntry::sizeHint() const
{
    return { 180, entryHeight };
}

QSize SideBarEntry::minimumSizeHint() const
{
    return { entryHeight, entryHeight };
}

void SideBarEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const bool filled = isChecked() || m_hovered;
    // Checked wins over hovered: pointing at the selected entry does not change its fill.
    const QColor fill = isChecked() ? Theme::brandBlue : Theme::brandBlueHover;
    const QColor ink = filled ? Theme::onFill : Theme::brandBlue;

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(filled ? QPen(Qt::NoPen) : QPen(Theme::brandBlue, 1));
    painter.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, 10, 10);
    if (hasFocus()) {
        // Inside the box: white on a filled entry, blue on an outlined one.
        painter.setPen(filled ? QPen(Theme::onFill, 2) : QPen(Theme::primary, 2));
        painter.setBrush(Qt::NoBrush);
        // The radius shrinks with the inset to keep the curves parallel: 10 - 3.5 = 6.5 when
        // filled, 8.5 when outlined.
        const double inset = filled ? 3.5 : 1.5;
        painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), 10 - inset, 10 - inset);
    }

    const bool collapsed = width() < labelHiddenBelow;
    // An entry 50 wide gives (50 - 24) / 2 = 13, the same place as iconLeft.
    const int iconX = collapsed ? (width() - glyphSize) / 2 : iconLeft;
    painter.setPen(ink);
    painter.setFont(MaterialIcons::font(glyphSize));
    painter.drawText(QRect(iconX, 0, glyphSize, height()), Qt::AlignCenter, MaterialIcons::glyph(m_icon));

    if (collapsed)
        return;
    // At 125 wide this is 35 / 70 = 0.5; from 160 on it stays at 1.
    const double opacity
        = std::clamp(double(width() - labelHiddenBelow) / (labelOpaqueFrom - labelHiddenBelow), 0.0, 1.0);
    // Set after the box and the icon are drawn, so that the label alone fades.
    painter.setOpacity(opacity);
    painter.setFont(font());
    const int labelX = iconX + glyphSize + 14;
    painter.drawText(QRect(labelX, 0, width() - labelX - 8, height()), Qt::AlignVCenter | Qt::AlignLeft,
        fontMetrics().elidedText(text(), Qt::ElideRight, width() - labelX - 8));
}

void SideBarEntry::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SideBarEntry::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
