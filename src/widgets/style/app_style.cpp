#include "app_style.h"

#include "theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <optional>

using Theme::Look;

namespace {

constexpr int radioHalo = 40;
constexpr int radioTextGap = 12;
constexpr int focusFrameWidth = 2;

// A look's box at one moment: its border, padding and colours, some of them transparent.
struct Box {
    int border = 0;
    int radius = 0;
    QMargins padding = {};
    QColor fill = Qt::transparent;
    QColor edge = Qt::transparent;
    QColor text = QColor(); // invalid where the widget's palette stands
    QColor ring = Qt::transparent; // a ring inside the border, as wide as it
};

QColor fillColour(Theme::Fill fill)
{
    switch (fill) {
    case Theme::Fill::Brand:
        return Theme::brandBlue;
    case Theme::Fill::Primary:
        return Theme::primary;
    case Theme::Fill::Accent:
        return Theme::accent;
    case Theme::Fill::Inactive:
        return Theme::inactiveFill;
    case Theme::Fill::Input:
        return Theme::inputFill;
    case Theme::Fill::Result:
        return Theme::resultFill;
    case Theme::Fill::Faint:
        return Theme::faintPanel;
    case Theme::Fill::Search:
        return Theme::searchBoxGrey;
    case Theme::Fill::Delete:
        return Theme::deleteBox;
    case Theme::Fill::Grey:
        return Theme::panelGrey;
    case Theme::Fill::Surface:
        return Theme::surface;
    }
    return Qt::transparent;
}

int radiusOf(Theme::Corners corners)
{
    switch (corners) {
    case Theme::Corners::Medium:
        return 10;
    case Theme::Corners::Large:
        return 15;
    case Theme::Corners::Square:
        return 0;
    }
    return 0;
}

Box boxOf(Look look, const QWidget* widget, QStyle::State state)
{
    const bool focused = state.testFlag(QStyle::State_HasFocus);
    const bool hovered = state.testFlag(QStyle::State_MouseOver);
    const bool pressed = state.testFlag(QStyle::State_Sunken);
    Box box;
    switch (look) {
    case Look::FilledButton: {
        // The border is always there, transparent at rest, so that nothing moves the text. With
        // the focus the fill reaches the edge and a white ring stands inside it.
        const Theme::Fill fillRole = Theme::fillOf(widget);
        const QColor fill = fillColour(fillRole);
        const QColor darker = fill.darker(120);
        box = focused ? Box { 2, 4, { 18, 8, 18, 8 }, darker, Qt::transparent, Theme::onFill, Theme::onFill }
                      : Box { 2, 4, { 18, 8, 18, 8 }, hovered || pressed ? darker : fill, Qt::transparent,
                              Theme::onFill };
        // A white ring does not show on the translucent grey of a button not ready yet: its edge
        // turns blue instead, as a focused field's does.
        if (focused && fillRole == Theme::Fill::Inactive)
            box.edge = Theme::primary;
        break;
    }
    case Look::TextButton:
        box = { 2, 4, { 10, 6, 10, 6 }, hovered || focused ? Theme::primaryTint : Qt::transparent,
                focused ? Theme::primary : Qt::transparent, Theme::primary };
        break;
    case Look::QuietButton:
        box = { 2, 4, { 14, 6, 14, 6 }, hovered || focused ? Theme::shade : Qt::transparent,
                focused ? Theme::primary : Qt::transparent, Theme::secondaryText };
        break;
    case Look::OutlinedButton:
        box = { 2, 4, { 18, 8, 18, 8 }, hovered || pressed ? Theme::primaryWash : Theme::surface,
                focused ? Theme::primary : Theme::divider, Theme::primary700 };
        break;
    case Look::FilledField:
        // Focused, a blue edge comes over the fill's border; the text stays where it is.
        box = focused ? Box { 2, 10, { 6, 8, 6, 8 }, fillColour(Theme::fillOf(widget)), Theme::primary }
                      : Box { 0, 10, { 8, 10, 8, 10 }, fillColour(Theme::fillOf(widget)) };
        break;
    case Look::OutlinedField: {
        // Focused, the outline thickens inwards: the text stays where it is.
        const int radius = radiusOf(Theme::cornersOf(widget));
        box = focused ? Box { 2, radius, { 11, 10, 11, 10 }, Theme::surface, Theme::primary }
                      : Box { 1, radius, { 12, 11, 12, 11 }, Theme::surface, Theme::hintText };
        break;
    }
    case Look::SearchField:
        box = { 2, 10, { 6, 8, 6, 8 }, Theme::searchBoxGrey, focused ? Theme::primary : Qt::transparent };
        break;
    case Look::Badge:
        box = { 0, 10, { 20, 8, 20, 8 }, Theme::costGreen, Qt::transparent, Theme::onFill };
        break;
    case Look::Rule:
        box = { 0, 0, {}, Theme::divider };
        break;
    case Look::Band:
        box = { 0, 0, {}, Theme::primary, Qt::transparent, Theme::onFill };
        break;
    case Look::Panel:
        box = { .radius = radiusOf(Theme::cornersOf(widget)), .fill = fillColour(Theme::fillOf(widget)) };
        break;
    }
    return box;
}

std::optional<Box> boxOf(const QWidget* widget, QStyle::State state)
{
    if (const std::optional<Look> look = Theme::lookOf(widget))
        return boxOf(*look, widget, state);
    return std::nullopt;
}

QMargins inset(const Box& box)
{
    return box.padding + QMargins(box.border, box.border, box.border, box.border);
}

// The ground, up to the middle of the border, rounded as the border is.
QPainterPath ground(const QRectF& rect, qreal radius, qreal border)
{
    const qreal half = border / 2;
    const qreal diameter = 2 * radius - border;
    const qreal top = rect.top() + half;
    const qreal left = rect.left() + half;
    const qreal right = rect.left() + rect.width() - half;
    const qreal bottom = rect.top() + rect.height() - half;
    QPainterPath path;
    path.moveTo(rect.left() + radius, top);
    path.lineTo(rect.left() + rect.width() - radius, top);
    path.arcTo(right - diameter, top, diameter, diameter, 90, -90);
    path.lineTo(right, rect.top() + rect.height() - radius);
    path.arcTo(right - diameter, bottom - diameter, diameter, diameter, 0, -90);
    path.lineTo(rect.left() + radius, bottom);
    path.arcTo(left, bottom - diameter, diameter, diameter, 270, -90);
    path.lineTo(left, rect.top() + radius);
    path.arcTo(left, top, diameter, diameter, 180, -90);
    path.closeSubpath();
    return path;
}

// One side of the border: its straight part, then the halves of its two corners, each an arc
// drawn with a square cap, so that a translucent border looks the same all round.
void side(QPainter* painter, const QRectF& straight, const QRectF (&corners)[2], const int (&angles)[2][2],
          const QPen& pen, const QColor& colour, bool rounded)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRect(straight);
    if (!rounded)
        return;
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    for (int corner = 0; corner < 2; ++corner)
        painter->drawArc(corners[corner], angles[corner][0] * 16, angles[corner][1] * 16);
}

void border(QPainter* painter, const QRectF& rect, qreal radius, qreal width, const QColor& colour)
{
    const qreal half = width / 2;
    const qreal diameter = 2 * radius - width;
    const qreal x = rect.left();
    const qreal y = rect.top();
    const qreal w = rect.width();
    const qreal h = rect.height();
    const bool rounded = radius > 0;
    QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap);
    // Bottom, right, left and top, in this order.
    side(painter, QRectF(x + radius, y + h - width, w - 2 * radius, width),
         { QRectF(x + half, y + h - 2 * radius + half, diameter, diameter),
           QRectF(x + w - 2 * radius + half, y + h - 2 * radius + half, diameter, diameter) },
         { { -90, -45 }, { -90, 45 } }, pen, colour, rounded);
    side(painter, QRectF(x + w - width, y + radius, width, h - 2 * radius),
         { QRectF(x + w - 2 * radius + half, y + half, diameter, diameter),
           QRectF(x + w - 2 * radius + half, y + h - 2 * radius + half, diameter, diameter) },
         { { 45, -45 }, { 315, 45 } }, pen, colour, rounded);
    side(painter, QRectF(x, y + radius, width, h - 2 * radius),
         { QRectF(x + half, y + half, diameter, diameter),
           QRectF(x + half, y + h - 2 * radius + half, diameter, diameter) },
         { { 135, 45 }, { 180, 45 } }, pen, colour, rounded);
    side(painter, QRectF(x + radius, y, w - 2 * radius, width),
         { QRectF(x + half, y + half, diameter, diameter),
           QRectF(x + w - 2 * radius + half, y + half, diameter, diameter) },
         { { 135, -45 }, { 45, 45 } }, pen, colour, rounded);
}

void paint(QPainter* painter, const QRect& rect, const Box& box)
{
    // Corners that do not fit are dropped.
    const int radius = 2 * box.radius > rect.width() || 2 * box.radius > rect.height() ? 0 : box.radius;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (box.fill.alpha() > 0) {
        // Under a ring the ground reaches the edge; otherwise the middle of the border.
        if (radius > 0)
            painter->fillPath(ground(rect, radius, box.ring.alpha() > 0 ? 0 : box.border), box.fill);
        else
            painter->fillRect(rect, box.fill);
    }
    if (box.border > 0 && box.edge.alpha() > 0)
        border(painter, rect, radius, box.border, box.edge);
    if (box.border > 0 && box.ring.alpha() > 0) {
        const int inset = box.border;
        border(painter, QRectF(rect).adjusted(inset, inset, -inset, -inset), std::max(0, radius - inset), box.border,
               box.ring);
    }
    painter->restore();
}

// A ring in the accent colour with a dot when chosen, grey when not, in a round halo that shows
// while it has the focus, the pointer or the press. The halo fills the indicator's rect, 40 px
// where the style lays it out (the ring is then 20 px and the dot 10); elsewhere all scale.
void drawRadio(QPainter* painter, const QRect& rect, QStyle::State state)
{
    const bool chosen = state.testFlag(QStyle::State_On);
    const QRectF halo(rect);
    const QPointF centre = halo.center();
    const QColor ink = chosen ? Theme::accent : Theme::iconGrey;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool focused = state.testFlag(QStyle::State_HasFocus);
    const bool pressed = state.testFlag(QStyle::State_Sunken);
    if (focused || pressed || state.testFlag(QStyle::State_MouseOver)) {
        QColor tint = chosen ? Theme::accent : Theme::ink;
        tint.setAlpha(focused || pressed ? 40 : 15);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawEllipse(halo);
    }
    const double side = std::min(halo.width(), halo.height());
    const double ring = side / 4 - 1; // the stroke's middle, so that it spans half the halo
    painter->setPen(QPen(ink, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(centre, ring, ring);
    if (chosen) {
        const double dot = side / 8;
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawEllipse(centre, dot, dot);
    }
    painter->restore();
}

bool squarePanel(const QWidget* widget)
{
    return Theme::lookOf(widget) == Look::Panel && Theme::cornersOf(widget) == Theme::Corners::Square;
}

bool inCalendar(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(widget))
            return true;
    return false;
}

}

AppStyle::AppStyle(QStyle* base)
    : QProxyStyle(base ? base : QStyleFactory::create(QApplication::style()->name()))
{
}

void AppStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) {
        // Days out of range, which the grid turns off, in the hint grey.
        QPalette palette = calendar->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, Theme::hintText);
        calendar->setPalette(palette);
        return;
    }
    // Whatever can be pressed says so under the pointer.
    if (qobject_cast<QAbstractButton*>(widget))
        widget->setCursor(Qt::PointingHandCursor);
    const std::optional<Look> look = Theme::lookOf(widget);
    if (!look)
        return;
    widget->setAttribute(Qt::WA_Hover);
    const Box box = boxOf(*look, widget, {});
    if (*look == Look::Band || *look == Look::Badge) {
        // Their texts are drawn by their labels, in the palette's colour.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, box.text);
        palette.setColor(QPalette::Window, box.fill);
        widget->setPalette(palette);
        widget->setAutoFillBackground(*look == Look::Band);
    } else if (squarePanel(widget)) {
        // Filled as any window, so that what it holds stands on the same ground.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, box.fill);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == PE_IndicatorRadioButton) {
        drawRadio(painter, option->rect, option->state);
        return;
    }
    if (element == PE_PanelLineEdit || element == PE_FrameLineEdit) {
        if (const std::optional<Box> box = boxOf(widget, option->state)) {
            if (element == PE_PanelLineEdit)
                paint(painter, option->rect, *box);
            return;
        }
    }
    // The month grid shows its current day by its colours alone.
    if (element == PE_FrameFocusRect && inCalendar(widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option); button && element == CE_PushButton) {
        if (const std::optional<Box> box = boxOf(widget, option->state)) {
            paint(painter, option->rect, *box);
            QStyleOptionButton label(*button);
            label.rect = option->rect.marginsRemoved(inset(*box));
            label.palette.setColor(QPalette::ButtonText, box->text);
            // The focus shows in the box; no dotted frame round the text.
            QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
            return;
        }
    }
    if (element == CE_FocusFrame) {
        // A blue ring along the edge of what has the focus.
        painter->save();
        painter->setPen(QPen(Theme::primary, focusFrameWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
        painter->restore();
        return;
    }
    if (element == CE_ShapedFrame) {
        if (squarePanel(widget))
            return; // filled as a window is
        if (const std::optional<Box> box = boxOf(widget, option->state)) {
            paint(painter, option->rect, *box);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QRect AppStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (element == SE_LineEditContents || element == SE_ShapedFrameContents || element == SE_PushButtonContents)
        if (const std::optional<Box> box = boxOf(widget, option->state))
            return option->rect.marginsRemoved(inset(*box));
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                 const QWidget* widget) const
{
    if (type == CT_LineEdit || type == CT_PushButton)
        if (const std::optional<Box> box = boxOf(widget, option->state))
            return contentsSize.grownBy(inset(*box));
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return radioHalo;
    case PM_RadioButtonLabelSpacing:
        return radioTextGap;
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
        return 0; // over the edge of what has the focus, not round it
    default:
        break;
    }
    if (metric == PM_DefaultFrameWidth)
        if (const std::optional<Box> box = boxOf(widget, option ? option->state : State {}))
            return box->border;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_FocusFrame_AboveWidget:
        return 1;
    case SH_DialogButtonBox_ButtonsHaveIcons:
        // Some desktops want room for an icon in every answer of a dialog; ours are text alone,
        // and would stand wider, with a blank on the left of their text.
        return 0;
    case SH_FocusFrame_Mask:
        // Only the ring: what it frames stays the area's own.
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData); mask && option) {
            const int w = focusFrameWidth;
            mask->region = QRegion(option->rect) - QRegion(option->rect.adjusted(w, w, -w, -w));
            return 1;
        }
        break;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
