/*
 * Draws a cached picture through a circular clip in the middle of the widget. paintEvent() fetches
 * the picture when first needed, then keeps a copy scaled for the current disc. radius() decides
 * the disc's size for each paint.
 */
#include "round_image.h"

#include "utils/pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

RoundImage::RoundImage(const QString& resource, int maxRadius, QWidget* parent)
    : QWidget(parent)
    , m_resource(resource)
    , m_maxRadius(maxRadius)
{
    setMaximumSize(2 * maxRadius, 2 * maxRadius);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

RoundImage::~RoundImage() = default;

QSize RoundImage::sizeHint() const
{
    return { 2 * m_maxRadius, 2 * m_maxRadius };
}

int RoundImage::radius() const
{
    // Halving drops an odd pixel: 101 by 140 with a large enough maximum gives radius 50, so the
    // disc is 100 wide.
    return std::min({ width(), height(), 2 * m_maxRadius }) / 2;
}

void RoundImage::paintEvent(QPaintEvent*)
{
    const int diameter = 2 * radius();
    // A picture that came back null is asked for again at the next paint.
    if (m_picture.isNull())
        m_picture = Pictures::get(m_resource);
    if (diameter <= 0 || m_picture.isNull())
        return;
    const QRectF disc((width() - diameter) / 2.0, (height() - diameter) / 2.0, diameter, diameter);

    // Scaled in device pixels so the picture stays sharp on high-density screens, and only
    // when the size changes.
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = QSize(diameter, diameter) * ratio;
    // m_scaledFor starts as an invalid size, so the first paint with a disc always scales.
    if (m_scaledFor != wanted || m_scaled.devicePixelRatio() != ratio) {
        m_scaledFor = wanted;
        // Expanding makes the shorter side fill the disc; the clip cuts off what the longer side
        // has over.
        m_scaled = QPixmap::fromImage(
            m_picture.scaled(wanted, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    // Back in logical units, the same as disc, so the centring below holds at any ratio.
    const QSizeF shown = m_scaled.deviceIndependentSize();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(disc);
    painter.setClipPath(clip);
    painter.drawPixmap(QPointF(disc.center().x() - shown.width() / 2, disc.center().y() - shown.height() / 2),
                       m_scaled);
}
