/*
 * Describes one card of the grid to assistive tools, as a child of the grid's own interface.
 * Nothing is cached: each answer is read from the grid through the index, after a check that the
 * grid and the card still exist.
 */
#include "projet_card_accessible.h"

#include "projet_grid.h"

#include <QWindow>

ProjetCardAccessible::ProjetCardAccessible(ProjetGrid* grid, int index)
    : m_grid(grid)
    , m_index(index)
{
}

bool ProjetCardAccessible::isValid() const
{
    return m_grid && m_index < m_grid->count();
}

QWindow* ProjetCardAccessible::window() const
{
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ProjetCardAccessible::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QString ProjetCardAccessible::text(QAccessible::Text which) const
{
    if (!isValid() || which != QAccessible::Name)
        return {};
    return ProjetGrid::cardName(m_grid->records()[m_index]);
}

QRect ProjetCardAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect cell = m_grid->cellRect(m_index);
    return { m_grid->mapToGlobal(cell.topLeft()), cell.size() };
}

QAccessible::State ProjetCardAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    state.focusable = true;
    // The keyboard focus belongs to the whole grid, so a card has it only while it is also the
    // current one.
    state.focused = m_grid->hasFocus() && m_grid->currentIndex() == m_index;
    state.offscreen = m_grid->visibleRegion().intersected(m_grid->cellRect(m_index)).isEmpty();
    return state;
}

void* ProjetCardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast comes before the conversion to void*, because the action base may lie at another
    // address than the object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ProjetCardAccessible::actionNames() const
{
    return { pressAction() };
}

void ProjetCardAccessible::doAction(const QString& actionName)
{
    if (isValid() && actionName == pressAction())
        m_grid->activate(m_index);
}
