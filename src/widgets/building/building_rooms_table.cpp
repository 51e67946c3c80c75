/*
 * Makes a table view report the height of all its content as both its preferred and its smallest
 * size, so that a layout gives it room for every row. Changes to rows, header, side scroll bar,
 * font or style call updateGeometry(), which makes the layout ask for the height again.
 */
#include "building_rooms_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

BuildingRoomsTable::BuildingRoomsTable(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The fixed vertical policy makes the layout use sizeHint()'s height exactly, neither
    // stretching the table nor shrinking it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);

    // The height follows the rows, their heights and the side scroll bar.
    const auto follow = [this] { updateGeometry(); };
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, follow);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, follow);
    connect(horizontalHeader(), &QHeaderView::geometriesChanged, this, follow);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, follow);
}

BuildingRoomsTable::~BuildingRoomsTable() = default;

void BuildingRoomsTable::setColumnsShown(int first, int last, bool shown)
{
    for (int column = first; column <= last; ++column)
        setColumnHidden(column, !shown);
    // The header keeps the height it had for the titles it showed until its data is said to change.
    horizontalHeader()->headerDataChanged(Qt::Horizontal, first, last);
    // Titles of more lines make a taller header, so the total height may have changed as well.
    updateGeometry();
}

int BuildingRoomsTable::fullHeight() const
{
    const QScrollBar* sideways = horizontalScrollBar();
    // The side scroll bar counts only when the columns overflow, which a maximum above 0 shows.
    // With a frame of 1, a header of 30, four rows of 24 and no bar, the height is 2 + 30 + 96 =
    // 128.
    return 2 * frameWidth() + horizontalHeader()->sizeHint().height() + verticalHeader()->length()
        + (sideways->maximum() > 0 ? sideways->sizeHint().height() : 0);
}

QSize BuildingRoomsTable::sizeHint() const
{
    return { QTableView::sizeHint().width(), fullHeight() };
}

QSize BuildingRoomsTable::minimumSizeHint() const
{
    // With the vertical scroll bar off, a smaller minimum would let a layout hide the last rows.
    return { QTableView::minimumSizeHint().width(), fullHeight() };
}

bool BuildingRoomsTable::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    return QTableView::event(event);
}
