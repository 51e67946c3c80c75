/*
 * Overrides the few style queries that shape a line edit and passes the others to the base style.
 * Size, text rectangle and background must agree: sizeFromContents() adds the padding that
 * subElementRect() takes off again, and drawPrimitive() fills the full rectangle around it. Fields
 * share one instance, so it holds no state of any single field.
 */
#include "filled_field_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOption>

namespace {

constexpr qreal radius = 10;
// In the order left, top, right, bottom.
constexpr QMargins padding { 8, 10, 8, 10 };

// The rounded outline, traced clockwise from the end of the top-left corner, as style sheets
// trace a border of zero width.
QPainterPath outline(const QRectF& rect)
{
    constexpr qreal diameter = 2 * radius;
    QPainterPath path;
    path.moveTo(rect.left() + radius, rect.top());
    path.lineTo(rect.right() - radius, rect.top());
    // arcTo() takes the square around the full circle and counts angles anticlockwise from three
    // o'clock, so 90 with a sweep of -90 runs from the top to the right side.
    path.arcTo(rect.right() - diameter, rect.top(), diameter, diameter, 90, -90);
    path.lineTo(rect.right(), rect.bottom() - radius);
    path.arcTo(rect.right() - diameter, rect.bottom() - diameter, diameter, diameter, 0, -90);
    path.lineTo(rect.left() + radius, rect.bottom());
    path.arcTo(rect.left(), rect.bottom() - diameter, diameter, diameter, 270, -90);
    path.lineTo(rect.left(), rect.top() + radius);
    path.arcTo(rect.left(), rect.top(), diameter, diameter, 180, -90);
    path.closeSubpath();
    return path;
}

}

// Given a name, QProxyStyle creates a base style of its own; given the pointer, it would take
// ownership of the application's style.
FilledFieldStyle::FilledFieldStyle()
    : QProxyStyle(QApplication::style()->name())
{
}

FilledFieldStyle* FilledFieldStyle::instance()
{
    // The pointer clears itself when the application deletes the style, so a later call makes a
    // new one instead of returning a dangling pointer.
    static QPointer<FilledFieldStyle> style;
    if (!style) {
        style = new FilledFieldStyle;
        style->setParent(qApp);
    }
    return style;
}

void FilledFieldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (element == PE_PanelLineEdit) {
        // Corners that do not fit are dropped, as style sheets drop them.
        if (option->rect.width() < 2 * radius || option->rect.height() < 2 * radius) {
            // Two corners need 20 pixels: a field 19 high is filled square, one 20 high is still
            // rounded.
            painter->fillRect(option->rect, option->palette.base());
            return;
        }
        // Saved so that antialiasing does not carry over into what is drawn next with this
        // painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(outline(option->rect), option->palette.base());
        painter->restore();
        return;
    }
    // Returning without drawing keeps the base style from adding its border.
    if (element == PE_FrameLineEdit)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect FilledFieldStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (element == SE_LineEditContents)
        return option->rect.marginsRemoved(padding);
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize FilledFieldStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                         const QWidget* widget) const
{
    // Contents of 100 by 16 ask for a field of 116 by 36, from which subElementRect() gives 100 by
    // 16 back.
    if (type == CT_LineEdit)
        return contentsSize.grownBy(padding);
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

int FilledFieldStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Keeps a frame width from being added on top of the padding.
    if (metric == PM_DefaultFrameWidth)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
