/*
 * Paints a step's header row by hand: a numbered grey circle, then the title, over a tint for
 * hover or focus. The title is kept as the button's text, which both the size hint and the
 * painting read.
 */
#include "step_header.h"

#include "style/text_roles.h"
#include "style/theme.h"

#include <QPainter>

namespace {
constexpr int headerHeight = 48;
constexpr int titleLeft = StepHeader::circleDiameter + 16;
}

StepHeader::StepHeader(int number, const QString& title, QWidget* parent)
    : PaintedButton(parent)
    , m_number(number)
{
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    // Has Qt repaint as the pointer enters or leaves, so the underMouse() tint stays current.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

StepHeader::~StepHeader() = default;

QSize StepHeader::sizeHint() const
{
    return { titleLeft + QFontMetrics(Theme::font(Theme::TextRole::StepTitle, font())).horizontalAdvance(text()) + 8, headerHeight };
}

QSize StepHeader::minimumSizeHint() const
{
    // Keeps layouts from squeezing the row narrower than its title.
    return sizeHint();
}

QRect StepHeader::circle() const
{
    return { 0, (headerHeight - circleDiameter) / 2, circleDiameter, circleDiameter };
}

void StepHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (underMouse() || hasFocus()) {
        QColor tint = Theme::primary;
        // Focus wins when both hold.
        tint.setAlpha(hasFocus() ? 36 : 20);
        painter.fillRect(rect(), tint);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Theme::primary, 2));
        // The 2-pixel pen straddles its path, so the inset of 1 keeps the stroke inside the
        // widget. No brush is set yet, which leaves the tint showing.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::grey);
    painter.drawEllipse(circle());
    painter.setFont(Theme::font(Theme::TextRole::StepNumber, font()));
    painter.setPen(Theme::onFill);
    painter.drawText(circle(), Qt::AlignCenter, QString::number(m_number));

    painter.setFont(Theme::font(Theme::TextRole::StepTitle, font()));
    painter.setPen(Theme::text);
    painter.drawText(rect().adjusted(titleLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}
