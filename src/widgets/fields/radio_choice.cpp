/*
 * Lays out and paints a radio button as one full-width row, with the style's indicator at the left
 * edge and the text after it. Size and painting both take the start of the text from textLeft(),
 * so the width asked for matches what is drawn.
 */
#include "radio_choice.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int rowHeight = 48;
}

RadioChoice::RadioChoice(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    // Has Qt repaint the row when the pointer enters or leaves it.
    setAttribute(Qt::WA_Hover);
}

RadioChoice::~RadioChoice() = default;

QSize RadioChoice::sizeHint() const
{
    return { textLeft() + fontMetrics().horizontalAdvance(text()) + 8, rowHeight };
}

QSize RadioChoice::minimumSizeHint() const
{
    // As small as the hint, so that a layout does not squeeze the text.
    return sizeHint();
}

bool RadioChoice::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

int RadioChoice::textLeft() const
{
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
}

void RadioChoice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int side = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
    // The indicator is centred in height: 20 pixels high in a row of 48, it starts at 14.
    option.rect = QRect(0, (height() - side) / 2, style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this), side);
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, this);

    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QRect(textLeft(), 0, width() - textLeft(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
