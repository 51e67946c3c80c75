/*
 * Answers a screen reader by asking the grid afresh each time, so no child is stored here and the
 * answers follow the grid's present rows and focus.
 */
#include "projet_grid_accessible.h"

#include "projet_card_accessible.h"
#include "projet_grid.h"

ProjetGridAccessible::ProjetGridAccessible(ProjetGrid* grid)
    : QAccessibleWidget(grid, QAccessible::List)
{
}

ProjetGrid* ProjetGridAccessible::grid() const
{
    return static_cast<ProjetGrid*>(widget());
}

int ProjetGridAccessible::childCount() const
{
    return grid()->count();
}

QAccessibleInterface* ProjetGridAccessible::child(int index) const
{
    return grid()->cardInterface(index);
}

// A card of another grid, one no longer valid, or a child that is no card gets -1.
int ProjetGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* card = dynamic_cast<const ProjetCardAccessible*>(child);
    return card && card->isValid() && card->grid() == grid() ? card->index() : -1;
}

QAccessibleInterface* ProjetGridAccessible::childAt(int x, int y) const
{
    return grid()->cardInterface(grid()->indexAt(grid()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface* ProjetGridAccessible::focusChild() const
{
    return grid()->hasFocus() ? grid()->cardInterface(grid()->currentIndex()) : nullptr;
}
