/*
 * Paints an image over the whole label while keeping the proportions of a preferred box. The
 * layout gets its height from heightForWidth(), and paintEvent() then scales the image to the
 * resulting size. That scaled pixmap is kept until the size in pixels or the screen's ratio
 * changes.
 */
#include "fitted_picture.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <numeric>

FittedPicture::FittedPicture(const QImage& image, QSize box, QWidget* parent)
    : QLabel(parent)
    , m_image(image)
    , m_box(box)
{
    // The whole picture stays the label's own, for whatever reads it out; what is painted is the
    // fitted one.
    setPixmap(QPixmap::fromImage(image));
    setAlignment(Qt::AlignCenter);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The smallest whole step with the box's proportions: a 300 by 200 box has divisor 100 and
    // increment 3 by 2.
    const int divisor = std::gcd(box.width(), box.height());
    if (divisor > 0)
        setSizeIncrement(box / divisor);
}

FittedPicture::~FittedPicture() = default;

int FittedPicture::heightForWidth(int width) const
{
    // Whole-number division rounds down, and a box without width gives 0 instead of dividing by
    // zero.
    return m_box.width() > 0 ? width * m_box.height() / m_box.width() : 0;
}

void FittedPicture::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = contentsRect().size() * ratio;
    if (wanted != m_fittedFor || !qFuzzyCompare(m_fitted.devicePixelRatio(), ratio)) {
        m_fittedFor = wanted;
        m_fitted = QPixmap::fromImage(
            m_image.scaled(wanted, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        // Without the ratio, the pixmap would be drawn at its pixel count, twice too large at
        // ratio 2.
        m_fitted.setDevicePixelRatio(ratio);
    }
    QPixmap shown = m_fitted;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    QPainter painter(this);
    style()->drawItemPixmap(&painter, contentsRect(), Qt::AlignCenter, shown);
}
