/*
 * Measures and paints plain text through the same line breaking. heightForWidth() and paintEvent()
 * each build a QTextLayout and pass it to layOut(), so the height the layout reserves matches the
 * lines drawn. Both must therefore prepare the text alike.
 */
#include "wrapping_label.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

WrappingLabel::~WrappingLabel() = default;

double WrappingLabel::layOut(QTextLayout& layout, double width) const
{
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the height is read, because it decides which text the line
        // takes.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // QTextLayout does not break at a newline character, only at the Unicode line separator.
    QTextLayout layout(QString(text()).replace(u'\n', QChar::LineSeparator));
    // Margins wider than the label would give a negative width: 3 less 4 and 4 is -5, which
    // becomes 1.
    const double height = layOut(layout, std::max(1, width - margins.left() - margins.right()));
    // Rounded up, since a lost fraction could cut the last line.
    return static_cast<int>(std::ceil(height)) + margins.top() + margins.bottom();
}

QSize WrappingLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int oneLine = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    const int width = oneLine + margins.left() + margins.right();
    // The preferred width holds the text on one line; the height follows from the same breaking as
    // elsewhere.
    return { width, heightForWidth(width) };
}

QSize WrappingLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // Room for about four average characters and one line, so a layout can narrow the label far
    // below its text.
    return { 4 * fontMetrics().averageCharWidth() + margins.left() + margins.right(),
             fontMetrics().height() + margins.top() + margins.bottom() };
}

void WrappingLabel::paintEvent(QPaintEvent*)
{
    const QRect box = contentsRect();
    QTextLayout layout(QString(text()).replace(u'\n', QChar::LineSeparator));
    layOut(layout, box.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, box.topLeft());
}
