#include "projet_grid.h"

#include "projet_card_accessible.h"
#include "projet_grid_accessible.h"
#include "style/theme.h"
#include "utils/pictures.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace {

constexpr int cardRadius = 10;
constexpr int cardPadding = 8;
constexpr int titleGap = 15;
const QColor cardBorder = Theme::primary;
const QColor dateGrey { 0x9E, 0x9E, 0x9E };
const QColor focusBlue { 0x0D, 0x47, 0xA1 };

QFont cardFont(const QFont& base, int pixelSize, QFont::Weight weight)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QAccessibleInterface* gridAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1StringView("ProjetGrid") && object && object->isWidgetType())
        return new ProjetGridAccessible(static_cast<ProjetGrid*>(object));
    return nullptr;
}

}

ProjetGrid::ProjetGrid(QWidget* parent)
    : QWidget(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(gridAccessible), true);
    Q_UNUSED(factoryInstalled);

    setObjectName(QStringLiteral("projetGrid"));
    setAccessibleName(QStringLiteral("Projets enregistrés"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ProjetGrid::~ProjetGrid()
{
    dropCardInterfaces();
}

void ProjetGrid::setRecords(QList<ProjetRecord> records)
{
    dropCardInterfaces();
    m_records = std::move(records);
    m_current = m_records.isEmpty() ? -1 : std::clamp(m_current, 0, count() - 1);
    m_hovered = m_pressed = -1;
    updateGeometry();
    update();
}

int ProjetGrid::cellSizeFor(int width)
{
    return std::max(0, (width - 2 * padding - (columns - 1) * gap) / columns);
}

int ProjetGrid::cellSize() const
{
    return cellSizeFor(width());
}

QRect ProjetGrid::cellRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const int cell = cellSize();
    return { padding + (index % columns) * (cell + gap), padding + (index / columns) * (cell + gap), cell, cell };
}

int ProjetGrid::indexAt(QPoint point) const
{
    const int step = cellSize() + gap;
    if (step <= gap || point.x() < padding || point.y() < padding)
        return -1;
    const int column = (point.x() - padding) / step;
    const int index = (point.y() - padding) / step * columns + column;
    if (column >= columns || index >= count() || !cellRect(index).contains(point))
        return -1;
    return index;
}

int ProjetGrid::heightForWidth(int width) const
{
    const int rows = (count() + columns - 1) / columns;
    if (rows == 0)
        return 2 * padding;
    return 2 * padding + rows * cellSizeFor(width) + (rows - 1) * gap;
}

QSize ProjetGrid::sizeHint() const
{
    const int width = std::max(this->width(), 2 * padding + columns * 150 + (columns - 1) * gap);
    return { width, heightForWidth(width) };
}

void ProjetGrid::setCurrentIndex(int index)
{
    setCurrent(index, Reveal::IfFocused);
}

void ProjetGrid::setCurrent(int index, Reveal reveal)
{
    index = count() == 0 ? -1 : std::clamp(index, 0, count() - 1);
    if (index == m_current)
        return;
    updateCard(m_current);
    m_current = index;
    updateCard(m_current);
    if (hasFocus())
        focusCurrent(reveal);
    emit currentChanged(m_current);
}

void ProjetGrid::focusCurrent(Reveal reveal)
{
    if (m_current < 0)
        return;
    // Brings the card into the view of the scroll area the grid is in, if any.
    for (QWidget* ancestor = parentWidget(); reveal == Reveal::IfFocused && ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor); area && area->widget()) {
            const QRect card = cellRect(m_current);
            const QPoint centre = mapTo(area->widget(), card.center());
            area->ensureVisible(centre.x(), centre.y(), card.width() / 2 + gap, card.height() / 2 + gap);
            break;
        }
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(m_current);
        QAccessible::updateAccessibility(&event);
    }
}

void ProjetGrid::activate(int index)
{
    if (index >= 0 && index < count())
        emit activated(index);
}

QString ProjetGrid::cardName(const ProjetRecord& record)
{
    return QStringLiteral("%1, %2, %3").arg(record.projet, record.name, record.date);
}

QAccessibleInterface* ProjetGrid::cardInterface(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    auto found = m_cardInterfaces.find(index);
    if (found == m_cardInterfaces.end()) {
        auto* card = new ProjetCardAccessible(const_cast<ProjetGrid*>(this), index);
        found = m_cardInterfaces.emplace(index, QAccessible::registerAccessibleInterface(card)).first;
    }
    return QAccessible::accessibleInterface(found->second);
}

void ProjetGrid::dropCardInterfaces()
{
    for (const auto& [index, id] : m_cardInterfaces)
        QAccessible::deleteAccessibleInterface(id);
    m_cardInterfaces.clear();
}

void ProjetGrid::paintEvent(QPaintEvent* event)
{
    const int step = cellSize() + gap;
    if (count() > 0 && step > gap) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect dirty = event->rect();
        const int firstRow = std::max(0, (dirty.top() - padding) / step);
        const int lastRow = std::max(0, (dirty.bottom() - padding) / step);
        const int end = std::min(count(), (lastRow + 1) * columns);
        for (int index = firstRow * columns; index < end; ++index) {
            const QRect cell = cellRect(index);
            if (cell.adjusted(-4, -4, 4, 4).intersects(dirty))
                paintCard(painter, index, cell);
        }
    }
    emit painted();
}

void ProjetGrid::paintCard(QPainter& painter, int index, const QRect& cell)
{
    const ProjetRecord& record = m_records[index];
    const QRectF card = QRectF(cell).adjusted(1, 1, -1, -1);

    // Elevation 2: a soft shadow, a little below the card.
    painter.setPen(Qt::NoPen);
    for (const auto& [grow, alpha] : { std::pair { 2.0, 10 }, std::pair { 1.0, 22 }, std::pair { 0.0, 30 } }) {
        painter.setBrush(QColor(0, 0, 0, alpha));
        painter.drawRoundedRect(card.adjusted(-grow, -grow + 1, grow, grow + 1.5), cardRadius + grow, cardRadius + grow);
    }

    painter.setBrush(Qt::white);
    painter.setPen(QPen(cardBorder, 2));
    painter.drawRoundedRect(card, cardRadius, cardRadius);
    if (index == m_pressed || index == m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, index == m_pressed ? 26 : 10));
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), cardRadius - 1, cardRadius - 1);
    }
    if (index == m_current && hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(focusBlue, 2));
        painter.drawRoundedRect(card.adjusted(-3, -3, 3, 3), cardRadius + 3, cardRadius + 3);
    }

    const QRect content = cell.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    if (content.isEmpty())
        return;
    const int logoTop = std::max(content.top(), content.bottom() + 1 - logoHeight);
    const QRect upper(content.left(), content.top(), content.width(), logoTop - content.top());
    const QRect lower(content.left(), logoTop, content.width(), content.bottom() + 1 - logoTop);

    painter.save();
    painter.setClipRect(upper);
    int y = upper.top();
    const auto line = [&](const QString& text, const QFont& font, const QColor& color) {
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(color);
        const QRect box(upper.left(), y, upper.width(), metrics.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(text, Qt::ElideRight, upper.width()));
        y += metrics.height();
    };
    const QColor text(0, 0, 0, 222);
    line(record.projet, cardFont(font(), 17, QFont::Bold), text);
    y += titleGap;
    line(record.name, cardFont(font(), 15, QFont::Normal), text);
    line(record.date, cardFont(font(), 15, QFont::Bold), dateGrey);
    painter.restore();

    const QPixmap& picture = logo(lower.size());
    if (!picture.isNull()) {
        const QSizeF shown = picture.deviceIndependentSize();
        painter.drawPixmap(QPointF(lower.left() + (lower.width() - shown.width()) / 2,
                                   lower.top() + (lower.height() - shown.height()) / 2),
                           picture);
    }
}

const QPixmap& ProjetGrid::logo(QSize box)
{
    if (box == m_logoBox && m_logo.devicePixelRatio() == devicePixelRatio())
        return m_logo;
    m_logoBox = box;
    const QImage source = Pictures::get(QStringLiteral(":/assets/brisaven1.png"));
    if (source.isNull() || box.isEmpty()) {
        m_logo = {};
        return m_logo;
    }
    // Fitted to the box, never enlarged beyond the picture itself.
    const double ratio = devicePixelRatio();
    const QSize fitted = source.size().scaled(box.boundedTo(source.size()), Qt::KeepAspectRatio);
    QImage scaled = source.scaled(fitted * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    m_logo = QPixmap::fromImage(std::move(scaled));
    return m_logo;
}

void ProjetGrid::updateCard(int index)
{
    if (index >= 0 && index < count())
        update(cellRect(index).adjusted(-6, -6, 6, 6));
}

void ProjetGrid::setHovered(int index)
{
    if (index == m_hovered)
        return;
    updateCard(m_hovered);
    m_hovered = index;
    updateCard(m_hovered);
    setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ProjetGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = indexAt(event->position().toPoint());
    if (m_pressed >= 0)
        setCurrent(m_pressed, Reveal::No); // the card is where the user clicked: no scrolling
    updateCard(m_pressed);
}

void ProjetGrid::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(indexAt(event->position().toPoint()));
}

void ProjetGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int pressed = std::exchange(m_pressed, -1);
    updateCard(pressed);
    if (pressed >= 0 && pressed == indexAt(event->position().toPoint()))
        activate(pressed);
}

void ProjetGrid::leaveEvent(QEvent*)
{
    setHovered(-1);
}

void ProjetGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentIndex(m_current - 1);
        break;
    case Qt::Key_Right:
        setCurrentIndex(m_current + 1);
        break;
    case Qt::Key_Up:
        if (m_current >= columns)
            setCurrentIndex(m_current - columns);
        break;
    case Qt::Key_Down:
        if (m_current + columns < count())
            setCurrentIndex(m_current + columns);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(count() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(m_current);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ProjetGrid::focusInEvent(QFocusEvent* event)
{
    // Only the keyboard scrolls to a card; a click gives the focus before it picks its card, and
    // the focus given back when a view closes leaves the list where it was.
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    const Reveal reveal = byTab ? Reveal::IfFocused : Reveal::No;
    const int wanted = event->reason() == Qt::TabFocusReason ? 0
        : event->reason() == Qt::BacktabFocusReason          ? count() - 1
                                                              : std::max(m_current, 0);
    if (wanted != m_current) {
        setCurrent(wanted, reveal);
        return;
    }
    updateCard(m_current);
    focusCurrent(reveal);
}

void ProjetGrid::focusOutEvent(QFocusEvent*)
{
    updateCard(m_current);
}

bool ProjetGrid::focusNextPrevChild(bool next)
{
    // Every card is a stop of the tab chain: the grid keeps the focus until its last card.
    if (hasFocus() && next && m_current + 1 < count()) {
        setCurrentIndex(m_current + 1);
        return true;
    }
    if (hasFocus() && !next && m_current > 0) {
        setCurrentIndex(m_current - 1);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
