#include "projet_grid.h"

#include "projet_card_delegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>

#include <algorithm>
#include <utility>

// QListView lays items out with its spacing on every side of each one: half the gap between
// two cards, and that much again from the edges.
ProjetGrid::ProjetGrid(QWidget* parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("projetGrid"));
    setAccessibleName(QStringLiteral("Projets enregistrés"));

    setViewMode(ListMode);
    setFlow(LeftToRight);
    setWrapping(true);
    setMovement(Static);
    setResizeMode(Fixed); // laid out again at once on every change of width, see resizeEvent
    setSpacing(padding);
    setUniformItemSizes(true);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new ProjetCardDelegate(this));

    // The cards lie on the page's own background.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover);
    setMouseTracking(true);

    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    connect(this, &QAbstractItemView::clicked, this, &ProjetGrid::opened);
}

ProjetGrid::~ProjetGrid() = default;

int ProjetGrid::count() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int ProjetGrid::cellSizeFor(int width)
{
    // One pixel is kept free at the right: QListView starts a new row as soon as the next card
    // would reach the edge.
    return std::max(0, (width - 2 * padding - (columns - 1) * gap - 1) / columns);
}

int ProjetGrid::cellSize() const
{
    return cellSizeFor(viewport()->width());
}

QRect ProjetGrid::cellRect(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const QRect rect = visualRect(model()->index(row, 0, rootIndex()));
    return rect.translated(viewport()->pos());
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

void ProjetGrid::updateGeometries()
{
    QListView::updateGeometries();
    if (height() != heightForWidth(width()))
        updateGeometry();
}

QScrollArea* ProjetGrid::pageScrollArea() const
{
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(ancestor); area && area->widget())
            return area;
    return nullptr;
}

int ProjetGrid::rowsPerPage() const
{
    const QScrollArea* area = pageScrollArea();
    const int page = area ? area->viewport()->height() : height();
    return std::max(1, page / std::max(1, cellSize() + gap));
}

void ProjetGrid::scrollTo(const QModelIndex& index, ScrollHint)
{
    QScrollArea* area = pageScrollArea();
    const QRect card = visualRect(index);
    if (!area || card.isEmpty())
        return;
    const QPoint centre = viewport()->mapTo(area->widget(), card.center());
    area->ensureVisible(centre.x(), centre.y(), card.width() / 2 + gap, card.height() / 2 + gap);
}

QVariant ProjetGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // A scroll area that gives the grid the focus brings this rectangle into view, not the
    // whole grid, whose middle may lie thousands of cards away.
    if (query == Qt::ImCursorRectangle && currentIndex().isValid())
        return cellRect(currentRow());
    return QListView::inputMethodQuery(query);
}

QModelIndex ProjetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int total = count();
    if (total == 0)
        return {};
    const int current = currentRow();
    if (current < 0)
        return model()->index(0, 0, rootIndex());

    int target = current;
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        target = current - 1;
        break;
    case MoveRight:
    case MoveNext:
        target = current + 1;
        break;
    case MoveUp:
        target = current >= columns ? current - columns : current;
        break;
    case MoveDown:
        target = current + columns < total ? current + columns : current;
        break;
    case MovePageUp:
        target = current - rowsPerPage() * columns;
        break;
    case MovePageDown:
        target = current + rowsPerPage() * columns;
        break;
    case MoveHome:
        target = 0;
        break;
    case MoveEnd:
        target = total - 1;
        break;
    }
    return model()->index(std::clamp(target, 0, total - 1), 0, rootIndex());
}

void ProjetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    updateCard(previous);
    updateCard(current);
}

void ProjetGrid::updateCard(const QModelIndex& index)
{
    const QRect rect = visualRect(index);
    if (!rect.isEmpty()) {
        const int reach = ProjetCardDelegate::ringReach;
        viewport()->update(rect.adjusted(-reach, -reach, reach, reach));
    }
}

void ProjetGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex().isValid()) {
            emit opened(currentIndex());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void ProjetGrid::mousePressEvent(QMouseEvent* event)
{
    // The card is where the user clicked: the page must not scroll to show it whole, neither now
    // nor a moment later, when a view would scroll after its own delay.
    setAutoScroll(false);
    QListView::mousePressEvent(event);
    setAutoScroll(true);
    if (event->button() == Qt::LeftButton) {
        m_pressed = indexAt(event->position().toPoint());
        updateCard(m_pressed);
    }
}

void ProjetGrid::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    viewport()->setCursor(indexAt(event->position().toPoint()).isValid() ? Qt::PointingHandCursor
                                                                          : Qt::ArrowCursor);
}

void ProjetGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        updateCard(std::exchange(m_pressed, {}));
    QListView::mouseReleaseEvent(event);
}

void ProjetGrid::wheelEvent(QWheelEvent* event)
{
    // The grid has no scrolling of its own: the page scrolls.
    event->ignore();
}

void ProjetGrid::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason && count() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, 0, rootIndex()), QItemSelectionModel::NoUpdate);
    // Tabbing in shows the current card (the first one at first). The focus given back when a
    // view closes, or taken by a click, leaves the page where it is.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        scrollTo(currentIndex());
}

void ProjetGrid::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        doItemsLayout();
}

void ProjetGrid::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    emit painted();
}
