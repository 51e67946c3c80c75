#include "busy_ring.h"

#include "style/theme.h"

#include <QEasingCurve>
#include <QPainter>

namespace {

constexpr int cycleMs = 1400;
constexpr double sweep = 270;    // degrees the head runs ahead of the tail at the widest
constexpr double minimumArc = 10; // degrees shown when head and tail meet

}

BusyRing::BusyRing(double strokeWidth, QWidget* parent)
    : QWidget(parent)
    , m_strokeWidth(strokeWidth)
    , m_color(Theme::primary)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Chargement"));
    m_cycle.setStartValue(0.0);
    m_cycle.setEndValue(1.0);
    m_cycle.setDuration(cycleMs);
    m_cycle.setLoopCount(-1);
    connect(&m_cycle, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

BusyRing::~BusyRing() = default;

void BusyRing::setColor(const QColor& color)
{
    m_color = color;
    update();
}

bool BusyRing::isTurning() const
{
    return m_cycle.state() == QAbstractAnimation::Running;
}

QSize BusyRing::sizeHint() const
{
    return { 36, 36 };
}

void BusyRing::showEvent(QShowEvent*)
{
    m_cycle.start();
}

void BusyRing::hideEvent(QHideEvent*)
{
    m_cycle.stop();
}

void BusyRing::paintEvent(QPaintEvent*)
{
    // In each cycle the head runs ahead during the first half and the tail catches up during the
    // second; the whole arc also turns, and each cycle starts where the previous one left off.
    static const QEasingCurve ease(QEasingCurve::InOutCubic);
    const double t = m_cycle.currentValue().toDouble();
    const double head = sweep * ease.valueForProgress(std::min(1.0, 2 * t));
    const double tail = sweep * ease.valueForProgress(std::max(0.0, 2 * t - 1));
    const double turn = 360 * t + (m_cycle.currentLoop() % 4) * sweep;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_strokeWidth, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    const double inset = m_strokeWidth / 2;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Qt counts angles anticlockwise in sixteenths of a degree; the arc runs clockwise from the top.
    const double start = 90 - (turn + tail);
    const double span = -(head - tail + minimumArc);
    painter.drawArc(ring, static_cast<int>(start * 16), static_cast<int>(span * 16));
}
