#include "radio_choice.h"

#include "style/theme.h"

#include <QPainter>

namespace {
constexpr int rowHeight = 48;
constexpr int haloDiameter = 40;
constexpr int ringDiameter = 20;
constexpr int textGap = 12;
}

RadioChoice::RadioChoice(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

RadioChoice::~RadioChoice() = default;

QSize RadioChoice::sizeHint() const
{
    return { haloDiameter + textGap + fontMetrics().horizontalAdvance(text()) + 8, rowHeight };
}

QSize RadioChoice::minimumSizeHint() const
{
    return sizeHint();
}

bool RadioChoice::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void RadioChoice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF halo(0, (height() - haloDiameter) / 2.0, haloDiameter, haloDiameter);
    const QPointF centre = halo.center();
    const QColor ink = isChecked() ? Theme::accent : Theme::iconGrey;

    if (hasFocus() || underMouse() || isDown()) {
        QColor tint = isChecked() ? Theme::accent : Theme::ink;
        tint.setAlpha(hasFocus() || isDown() ? 40 : 15);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(halo);
    }

    const double ring = ringDiameter / 2.0 - 1; // the stroke's middle, so that it spans 20 px
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, ring, ring);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(centre, 5.0, 5.0);
    }

    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QRect(haloDiameter + textGap, 0, width() - haloDiameter - textGap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}
