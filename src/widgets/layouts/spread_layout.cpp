/*
 * Works out the row's geometry from its width in place(), which answers heightForWidth(),
 * isSideBySide() and setGeometry() alike, so the height promised and the places given come from
 * the same arithmetic. Only the height is kept, for the last width asked, until invalidate() drops
 * it. The layout owns its items; those that report themselves empty stay in the list but get no
 * place and no gap.
 */
#include "spread_layout.h"

#include <QWidget>

#include <algorithm>
#include <numeric>

namespace {

// The width rounded down to the widget's steps, if it has any, but never under least.
int inSteps(const QLayoutItem& item, int width, int least)
{
    const QWidget* const widget = item.widget();
    const int step = widget ? widget->sizeIncrement().width() : 0;
    if (step <= 1)
        return width;
    const int base = widget->baseSize().width();
    // The division drops the part step: base 20, step 50 and width 190 give 20 + 3 * 50 = 170.
    // With a least of 180 the answer is 180, off the steps, since the minimum wins.
    return std::max(least, base + (width - base) / step * step);
}

int heightAt(const QLayoutItem& item, int width)
{
    return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
}

}

SpreadLayout::SpreadLayout(QWidget* parent)
    : QLayout(parent)
{
}

SpreadLayout::~SpreadLayout()
{
    // Deleting a QWidgetItem leaves its widget alone, which belongs to its parent widget; a nested
    // layout is itself the item and goes here.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void SpreadLayout::addWidget(QWidget* widget, double share)
{
    addChildWidget(widget);
    m_entries.append({ new QWidgetItem(widget), share });
    invalidate();
}

void SpreadLayout::addLayout(QLayout* layout, double share)
{
    addChildLayout(layout);
    m_entries.append({ layout, share });
    invalidate();
}

void SpreadLayout::addItem(QLayoutItem* item)
{
    m_entries.append({ item, 0 });
    invalidate();
}

int SpreadLayout::count() const
{
    return static_cast<int>(m_entries.size());
}

QLayoutItem* SpreadLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem* SpreadLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    QLayoutItem* const item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

Qt::Orientations SpreadLayout::expandingDirections() const
{
    return {};
}

bool SpreadLayout::hasHeightForWidth() const
{
    return true;
}

int SpreadLayout::heightForWidth(int width) const
{
    if (width != m_heightWidth) {
        m_height = place(QRect(0, 0, width, 0)).height;
        m_heightWidth = width;
    }
    return m_height;
}

bool SpreadLayout::isSideBySide(int width) const
{
    return place(QRect(0, 0, width, 0)).sideBySide;
}

QSize SpreadLayout::minimumSize() const
{
    // One under the other, the row is as narrow as its widest item allows.
    QSize least;
    for (const Entry& entry : m_entries)
        if (!entry.item->isEmpty())
            least = least.expandedTo(entry.item->minimumSize());
    const QMargins margins = contentsMargins();
    return least.grownBy({ margins.left(), margins.top(), margins.right(), margins.bottom() });
}

QSize SpreadLayout::sizeHint() const
{
    // A share is a part of a width not yet known here, so each item counts with its own hint.
    int width = 0;
    int shown = 0;
    for (const Entry& entry : m_entries) {
        if (entry.item->isEmpty())
            continue;
        width += entry.item->sizeHint().width();
        ++shown;
    }
    const QMargins margins = contentsMargins();
    width += std::max(0, shown - 1) * gap() + margins.left() + margins.right();
    return { width, heightForWidth(width) };
}

void SpreadLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const Placement placement = place(rect);
    // The places cover only the items that are not empty, so the index advances with those alone;
    // this filter must stay the same as the one in place().
    qsizetype next = 0;
    for (const Entry& entry : std::as_const(m_entries))
        if (!entry.item->isEmpty())
            entry.item->setGeometry(placement.places.at(next++));
}

void SpreadLayout::invalidate()
{
    // A changed item can change the height at an unchanged width; -1 marks that no height is kept.
    m_heightWidth = -1;
    QLayout::invalidate();
}

int SpreadLayout::gap() const
{
    // spacing() can be negative when neither the layout nor the style sets one.
    return std::max(0, spacing());
}

SpreadLayout::Placement SpreadLayout::place(const QRect& rect) const
{
    const QMargins margins = contentsMargins();
    const QRect inner = rect.marginsRemoved(margins);
    QList<const Entry*> shown;
    for (const Entry& entry : m_entries)
        if (!entry.item->isEmpty())
            shown.append(&entry);
    const auto count = static_cast<int>(shown.size());

    QList<int> least;
    QList<int> widths;
    for (const Entry* entry : std::as_const(shown)) {
        const QLayoutItem& item = *entry->item;
        const int min = item.minimumSize().width();
        const int max = std::max(min, item.maximumSize().width());
        const int wanted = entry->share > 0 ? qRound(entry->share * rect.width()) : item.sizeHint().width();
        least.append(min);
        widths.append(inSteps(item, std::clamp(wanted, min, max), min));
    }
    // Kept from before the narrowing: stacked items do not compete for the width, so each may go
    // back to what it wanted.
    const QList<int> preferred = widths;
    const int gaps = std::max(0, count - 1) * gap();

    // Too wide: the items without a share narrow first, the last one first, then the others.
    int excess = std::accumulate(widths.cbegin(), widths.cend(), 0) + gaps - inner.width();
    for (const bool shared : { false, true }) {
        // Two items of 200 with minimum 150 and a gap of 10 exceed an inner width of 340 by 70:
        // the last goes to 150, which leaves 20, and the first to 180. Rounding to steps may take
        // more than asked and leave excess below 0.
        for (int i = count - 1; i >= 0 && excess > 0; --i) {
            if ((shown.at(i)->share > 0) != shared)
                continue;
            const int narrower
                = inSteps(*shown.at(i)->item, std::max(least.at(i), widths.at(i) - excess), least.at(i));
            excess -= widths.at(i) - narrower;
            widths[i] = narrower;
        }
    }

    Placement placement;
    // A lone item counts as side by side even where it is too wide, as stacking would gain it
    // nothing.
    placement.sideBySide = excess <= 0 || count < 2;
    if (placement.sideBySide) {
        const int spare
            = std::max(0, inner.width() - std::accumulate(widths.cbegin(), widths.cend(), 0) - gaps);
        // Two items of 200 with a gap of 10 leave 190 of 600, so extra is 63 and the items start
        // at 63 and 336. What the division drops stays at the right.
        const int extra = spare / (count + 1);
        int x = inner.x() + extra;
        for (int i = 0; i < count; ++i) {
            const int height = heightAt(*shown.at(i)->item, widths.at(i));
            placement.places.append(QRect(x, inner.y(), widths.at(i), height));
            placement.height = std::max(placement.height, height);
            x += widths.at(i) + gap() + extra;
        }
    } else {
        int y = inner.y();
        for (int i = 0; i < count; ++i) {
            const QLayoutItem& item = *shown.at(i)->item;
            const int width
                = inSteps(item, std::min(preferred.at(i), std::max(least.at(i), inner.width())), least.at(i));
            const int height = heightAt(item, width);
            placement.places.append(QRect(inner.x(), y, width, height));
            y += height + gap();
        }
        // Takes back the gap the loop added after the last item.
        placement.height = y - gap() - inner.y();
    }
    placement.height += margins.top() + margins.bottom();
    return placement;
}
