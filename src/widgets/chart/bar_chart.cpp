/*
 * Draws the groups handed to setGroups and reports which group the pointer is on. setGroups stores
 * the new values, measures the label band and lets one animation carry the bars from the heights
 * on screen to the new ones; setSelectedGroup runs a separate animation for each marker. The
 * animations write m_shown and m_marker and ask for a repaint, and paintEvent reads both. The axis
 * follows the final values, not the moving heights, so the grid stands still while the bars
 * travel.
 */
#include "bar_chart.h"

#include "style/material_icons.h"
#include "style/text_roles.h"
#include "style/theme.h"
#include "text/number_text.h"

#include <QByteArray>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

const QColor gridBlue { 0x21, 0x96, 0xF3, 51 };
constexpr char16_t face = 0xe87c;
constexpr char16_t sparkledFace = 0xef4e;
constexpr int markerSize = 28;
// Room kept above the plot for the value text over a bar that reaches the top.
constexpr int tooltipBand = 32;
// Under the frame: a highlighted marker, centred 8 + 14 under the plot, grown to 42 and turned,
// reaches 22 + 42 * sqrt(2) / 2, about 52, below it: 16 more than the bottom band.
constexpr int markerRoom = 16;
constexpr int labelGap = 6; // between a left-axis label and the plot
constexpr double exponentFrom = 1e21;
constexpr auto moveDuration = 150;
constexpr auto markerDuration = 300;

// 1, 2 or 5 times a power of ten, about a fifth of the range.
double niceStep(double range)
{
    // A range of 87 gives 17.4, so the power is 10; 1 * 10 is too small and 2 * 10 is enough, so
    // the step is 20.
    const double rough = range / 5;
    // The power of ten read from its decimal text, which is exact: MinGW's std::pow is a few units
    // off in the last place for large exponents (10^299), and the labels then miss a round top.
    const int exponent = int(std::floor(std::log10(rough)));
    const double power = QByteArray("1e" + QByteArray::number(exponent)).toDouble();
    for (const double factor : { 1.0, 2.0, 5.0 })
        if (rough <= factor * power)
            return factor * power;
    // Reached when the rough step lies between 5 and 10 powers: a range of 40 gives 8, above 5 *
    // 1, so the step is 10.
    return 10 * power;
}

bool isDrawable(double value)
{
    return std::isfinite(value);
}

}

BarChart::BarChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("barChart"));
    // Without tracking, move events would come only while a mouse button is held, and hovering
    // would highlight nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::NoFocus);

    m_move.setDuration(moveDuration);
    m_move.setStartValue(0.0);
    m_move.setEndValue(1.0);
    m_move.setEasingCurve(QEasingCurve::Linear);
    connect(&m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant& progress) {
        const double t = progress.toDouble();
        for (std::size_t i = 0; i < m_shown.size(); ++i) {
            const double to = m_groups[static_cast<qsizetype>(i)].data.value;
            const double from = m_from[i];
            // Halfway from 10 to 30 the bar stands at 20. A value that is infinite or not a number
            // cannot be interpolated, so the bar then takes its target at once.
            m_shown[i] = isDrawable(from) && isDrawable(to) ? from + (to - from) * t : to;
        }
        update();
    });
}

BarChart::~BarChart() = default;

void BarChart::setGroups(const QList<BarGroup>& groups, double maxY)
{
    // Read before m_groups is replaced below, as is the comparison with the old values.
    const bool first = m_groups.isEmpty();
    std::vector<double> targets;
    for (const BarGroup& group : groups)
        targets.push_back(group.data.value);
    // Tells whether a value really changed. The owner may call again with equal values just to
    // move the tooltip, and a running move must then go on undisturbed. Two NaNs count as equal
    // here, since NaN != NaN would otherwise restart the move at each call. m_shown has one entry
    // per old group, so equal sizes make the indexing valid.
    bool moved = m_shown.size() != targets.size();
    for (std::size_t i = 0; !moved && i < targets.size(); ++i)
        moved = m_groups[static_cast<qsizetype>(i)].data.value != targets[i]
            && !(std::isnan(targets[i]) && std::isnan(m_groups[static_cast<qsizetype>(i)].data.value));

    m_groups = groups;
    m_maxY = maxY;
    // Has to happen before the next paint, because paintMarker indexes m_marker without a range
    // check.
    keepMarkersFor(targets.size());
    // Needs the new groups and maximum, from which the labels are worked out.
    measureLabels();
    if (first || m_shown.size() != targets.size()) {
        // A move between two different sets of groups means nothing: show the new one at once.
        m_move.stop();
        m_shown = targets;
    } else if (moved) {
        // Starts from the heights on screen, so a move interrupted halfway goes on without a jump.
        // The copy comes before start(), which can already report progress 0 and read m_from.
        m_from = m_shown;
        m_move.stop();
        m_move.start();
    }
    // Lists the final values, not the heights of a move under way.
    setAccessibleDescription([&] {
        QStringList values;
        for (const BarGroup& group : m_groups)
            values << QString::fromStdString(numberText(group.data.value));
        return values.join(QStringLiteral(", "));
    }());
    update();
}

void BarChart::setSelectedGroup(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    for (std::size_t i = 0; i < m_markerMoves.size(); ++i) {
        // An index that matches no group, such as -1, sends every marker back to rest.
        const double target = static_cast<int>(i) == index ? 1.0 : 0.0;
        QVariantAnimation& move = *m_markerMoves[i];
        // A marker already resting at its target needs no run; one still turning is redirected
        // from where it is.
        if (m_marker[i] == target && move.state() != QAbstractAnimation::Running)
            continue;
        move.stop();
        move.setStartValue(m_marker[i]);
        move.setEndValue(target);
        move.setDuration(std::max(1, static_cast<int>(std::lround(markerDuration * std::abs(target - m_marker[i])))));
        move.start();
    }
    update();
}

void BarChart::keepMarkersFor(std::size_t count)
{
    // Shrinking destroys the surplus animations before their values go, so no callback can write
    // past the end of m_marker.
    m_markerMoves.resize(std::min(count, m_markerMoves.size()));
    m_marker.resize(m_markerMoves.size());
    while (m_markerMoves.size() < count) {
        const std::size_t i = m_markerMoves.size();
        auto move = std::make_unique<QVariantAnimation>();
        move->setEasingCurve(QEasingCurve::Linear);
        // Captures the index, not a reference to the element, because m_marker may move its
        // storage as it grows.
        connect(move.get(), &QVariantAnimation::valueChanged, this, [this, i](const QVariant& t) {
            m_marker[i] = t.toDouble();
            update();
        });
        m_markerMoves.push_back(std::move(move));
        // A marker created for the selected group starts fully grown instead of playing the turn.
        m_marker.push_back(static_cast<int>(i) == m_selected ? 1.0 : 0.0);
    }
}

double BarChart::markerProgress(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_marker.size()
        ? m_marker[static_cast<std::size_t>(index)]
        : 0;
}

bool BarChart::isAnimating() const
{
    return m_move.state() == QAbstractAnimation::Running
        || std::any_of(m_markerMoves.begin(), m_markerMoves.end(),
            [](const auto& move) { return move->state() == QAbstractAnimation::Running; });
}

double BarChart::minY() const
{
    // Starts at zero, so the bottom of the axis is zero or the lowest negative value.
    double lowest = 0;
    for (const BarGroup& group : m_groups)
        if (isDrawable(group.data.value))
            lowest = std::min(lowest, group.data.value);
    return lowest;
}

double BarChart::axisMax() const
{
    // Minus infinity is the neutral start for the maxima below when maxY is unusable. If nothing
    // finite turns up after that, the axis top falls back to minY() and the range is empty.
    double top = isDrawable(m_maxY) ? m_maxY : -std::numeric_limits<double>::infinity();
    for (const BarGroup& group : m_groups)
        if (isDrawable(group.data.value))
            top = std::max(top, group.data.value);
    if (!isDrawable(m_maxY) || !(top > 0))
        for (const BarGroup& group : m_groups)
            if (isDrawable(group.data.shadowValue))
                top = std::max(top, group.data.shadowValue);
    return isDrawable(top) ? top : minY();
}

std::vector<double> BarChart::labelValues() const
{
    const double low = minY();
    const double high = axisMax();
    std::vector<double> values;
    // An empty range, or one whose width overflows to infinity, has no usable step; the single
    // label marks the bottom.
    if (!(high > low) || !std::isfinite(high - low))
        return { low };
    // Values 30 and -10 with a maxY of 20 give an axis from -10 to 30 and a step of 10, hence
    // labels at -10, 0, 10, 20 and 30. The step is at least a fifth of the range, so the limit of
    // 64 below is only a backstop against an endless loop.
    const double step = niceStep(high - low);
    // Labels at the multiples of the step inside the range, its ends included.
    for (double k = std::ceil(low / step); k * step <= high && values.size() < 64; k += 1)
        values.push_back(k * step);
    return values;
}

QString BarChart::labelText(double value)
{
    // Cuts toward zero: 2.5 reads 2 and -0.5 reads 0. Below 9e15 the detour through qint64 is
    // exact and also drops the sign of a negative zero.
    const double whole = std::trunc(value);
    if (std::abs(whole) < 9e15)
        return QString::number(static_cast<qint64>(whole));
    if (std::abs(whole) < exponentFrom)
        return QString::number(whole, 'f', 0);
    return QString::fromStdString(numberText(whole));
}

QFont BarChart::labelFont() const
{
    return Theme::font(Theme::TextRole::ChartLabel, font());
}

void BarChart::measureLabels()
{
    const QFontMetricsF metrics(labelFont());
    double widest = 0;
    for (const double value : labelValues())
        widest = std::max(widest, metrics.horizontalAdvance(labelText(value)));
    // Cached because plotRect(), and with it painting and hit testing, depends on it; it must be
    // measured again when the values, the maximum or the font change.
    m_leftBandWidth = std::max<double>(leftBand, std::ceil(widest) + labelGap);
}

QSize BarChart::sizeHint() const
{
    // No taller than its smallest: on a page that scrolls, the chart takes the height left to
    // it rather than asking for more.
    return { 760, minimumSizeHint().height() };
}

QSize BarChart::minimumSizeHint() const
{
    return { 380, 200 };
}

int BarChart::heightForWidth(int width) const
{
    // At 760 wide this is 400 for the frame plus 16 for the markers, 416 in all.
    return static_cast<int>(std::lround(width / aspectRatio)) + markerRoom;
}

QRectF BarChart::frame() const
{
    // The largest rectangle of the chart's aspect ratio, centred above the room for the markers.
    const double above = std::max(0, height() - markerRoom);
    // A widget of 760 by 300 leaves 284 above the marker room; the width is then 284 * 1.9 =
    // 539.6, with 110.2 free on either side.
    const double width = std::min<double>(this->width(), above * aspectRatio);
    const double height = width / aspectRatio;
    return { (this->width() - width) / 2, (above - height) / 2, width, height };
}

QRectF BarChart::plotRect() const
{
    const QRectF f = frame();
    return f.adjusted(leftBandWidth(), tooltipBand, 0, -bottomBand);
}

QRectF BarChart::groupRect(int index) const
{
    const QRectF plot = plotRect();
    const double groupWidth = 2 * rodWidth + rodGap;
    const int count = static_cast<int>(m_groups.size());
    // The first group touches the left edge and the last the right. A plot 700 wide with 8 groups
    // of 42 leaves 364 for 7 gaps, 52 each. A lone group has no gap and stands at the left.
    const double gap = count > 1 ? (plot.width() - count * groupWidth) / (count - 1) : 0;
    return { plot.left() + index * (groupWidth + gap), plot.top(), groupWidth, plot.height() };
}

double BarChart::yOf(double value) const
{
    const QRectF plot = plotRect();
    const double low = minY();
    double high = axisMax();
    // An empty range would divide by zero; a height of 1 puts its value on the bottom line
    // instead.
    if (!(high > low))
        high = low + 1;
    return plot.bottom() - (value - low) / (high - low) * plot.height();
}

int BarChart::hitTest(QPointF point) const
{
    // Outside the plot, and in the gaps between groups, the answer is -1, so the markers and
    // labels do not react to the pointer.
    if (!plotRect().contains(point))
        return -1;
    for (int i = 0; i < m_groups.size(); ++i)
        if (groupRect(i).contains(point))
            return i;
    return -1;
}

void BarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();

    // Grid at the labels, and the top and bottom borders.
    painter.setPen(QPen(gridBlue, 1));
    painter.setFont(labelFont());
    const double band = plot.left() - frame().left();
    for (const double value : labelValues()) {
        const double y = yOf(value);
        painter.setPen(QPen(gridBlue, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Theme::secondaryText);
        painter.drawText(QRectF(plot.left() - band, y - 10, band - labelGap, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         labelText(value));
    }
    painter.setPen(QPen(gridBlue, 1));
    painter.drawLine(plot.topLeft(), plot.topRight());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // The bars, never outside the plot.
    const double zeroY = std::clamp(yOf(0), plot.top(), plot.bottom());
    for (int i = 0; i < m_groups.size(); ++i) {
        const QRectF group = groupRect(i);
        const BarGroup& g = m_groups[i];
        const double shown = m_shown[static_cast<std::size_t>(i)];
        const auto bar = [&](double left, double value) -> QRectF {
            if (!isDrawable(value))
                return {};
            // The smaller and larger of the two edges are sorted below, so a negative value hangs
            // down from the zero line.
            const double top = std::clamp(yOf(value), plot.top(), plot.bottom());
            return QRectF(QPointF(left, std::min(top, zeroY)), QPointF(left + rodWidth, std::max(top, zeroY)));
        };
        const QRectF valueBar = bar(group.left(), shown);
        const QRectF shadowBar = bar(group.left() + rodWidth + rodGap, g.data.shadowValue);
        painter.setPen(Qt::NoPen);
        painter.setBrush(g.data.color);
        painter.drawRect(valueBar);
        painter.setBrush(Theme::emptyBar);
        painter.drawRect(shadowBar);

        paintMarker(painter, i, QPointF(group.center().x(), plot.bottom() + 8 + markerSize / 2.0));
        // A value that cannot be drawn has a null bar; its tooltip then stands on the zero line
        // where the bar would begin.
        if (g.showsTooltip)
            paintTooltip(painter, g, valueBar.isNull() ? QRectF(group.left(), zeroY, rodWidth, 0) : valueBar);
    }
}

void BarChart::paintTooltip(QPainter& painter, const BarGroup& group, const QRectF& bar) const
{
    // The final value from the start, even while the bar below it is still moving.
    const QString text = QString::fromStdString(numberText(group.data.value));
    const QFont bold = Theme::font(Theme::TextRole::ChartValue, font());
    const QFontMetricsF metrics(bold);
    const double width = metrics.horizontalAdvance(text);
    const QRectF box(bar.center().x() - width / 2, bar.top() - metrics.height(), width, metrics.height());

    // A soft shadow: the text in black at 26 %, shrunk and blown up again to blur it.
    constexpr int blur = 12;
    const qreal ratio = devicePixelRatioF();
    // Made in device pixels so that it stays sharp on scaled screens, with 12 extra on each side
    // for the blur to spread into.
    QImage shadow((box.size() + QSizeF(2 * blur, 2 * blur)).toSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(ratio);
    shadow.fill(Qt::transparent);
    {
        // Its own block, so that this painter has finished with the image before the image is
        // scaled.
        QPainter p(&shadow);
        p.setFont(bold);
        p.setPen(Theme::gridLine);
        p.drawText(QRectF(blur, blur, box.width(), box.height()), Qt::AlignCenter, text);
    }
    // At least one pixel each way, since scaling to an empty size would yield a null image.
    const QSize small = (shadow.size() / 6).expandedTo(QSize(1, 1));
    QImage blurred = shadow.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .scaled(shadow.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    blurred.setDevicePixelRatio(ratio);
    painter.drawImage(box.topLeft() - QPointF(blur, blur), blurred);

    painter.setFont(bold);
    painter.setPen(group.data.color);
    painter.drawText(box, Qt::AlignCenter, text);
}

void BarChart::paintMarker(QPainter& painter, int index, const QPointF& centre) const
{
    const double t = m_marker[static_cast<std::size_t>(index)];
    painter.save();
    painter.translate(centre);
    painter.rotate(t * 720.0); // two full turns over a whole run
    painter.scale(1 + 0.5 * t, 1 + 0.5 * t);
    painter.setFont(MaterialIcons::font(markerSize));
    painter.setPen(m_groups[index].data.color);
    // The glyph changes at once with the selection, while the turn and the growth follow m_marker.
    const bool selected = index == m_selected;
    painter.drawText(QRectF(-markerSize / 2.0, -markerSize / 2.0, markerSize, markerSize), Qt::AlignCenter,
                     MaterialIcons::glyph(selected ? sparkledFace : face));
    painter.restore();
}

void BarChart::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerAt(hitTest(event->position()));
}

void BarChart::mousePressEvent(QMouseEvent* event)
{
    emit pointerAt(hitTest(event->position()));
}

void BarChart::mouseReleaseEvent(QMouseEvent* event)
{
    emit pointerAt(hitTest(event->position()));
}

void BarChart::leaveEvent(QEvent*)
{
    emit pointerLeft();
}

void BarChart::changeEvent(QEvent* event)
{
    // The left band is measured in the chart's font, so a new font makes the cached width stale.
    if (event->type() == QEvent::FontChange)
        measureLabels();
    QWidget::changeEvent(event);
}
