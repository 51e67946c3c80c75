/*
 * Feeds the base bar chart from two pieces of state, the eight totals and the touched group's
 * index. New totals, the pointer reaching a group and the pointer leaving the chart all end in
 * rebuild(). That makes the whole group list again, so the bars and the highlight come from the
 * same state.
 */
#include "category_chart.h"

#include "projects/cooling_load.h"
#include "style/theme.h"
#include "text/number_text.h"

const std::array<CategoryChart::Category, 8> CategoryChart::categories { {
    { Theme::amber, 18 },
    { Theme::green, 8 },
    { Theme::orange, 15 },
    { Theme::pink, 5 },
    { Theme::primary, 2.5 },
    { Theme::red, 13 },
    { Theme::brown, 13 },
    { Theme::ink, 13 },
} };

CategoryChart::CategoryChart(QWidget* parent)
    : BarChart(parent)
{
    setAccessibleName(QStringLiteral("Apports par catégorie"));
    connect(this, &BarChart::pointerAt, this, &CategoryChart::setTouchedGroupIndex);
    connect(this, &BarChart::pointerLeft, this, [this] { setTouchedGroupIndex(-1); });
}

CategoryChart::~CategoryChart() = default;

void CategoryChart::setTotals(const std::array<double, 8>& totals)
{
    m_totals = totals;
    rebuild();
}

BarGroup CategoryChart::generateBarGroup(int x, const QColor& color, double value, double shadowValue) const
{
    // x doubles as the group's index: with m_touchedGroupIndex at 2 only the third group is
    // flagged, and at -1 none is.
    return { x, { color, value, shadowValue }, x == m_touchedGroupIndex };
}

QString CategoryChart::loadText(const std::array<double, 8>& totals)
{
    return QStringLiteral("La charge thermique a vaincre est de : ")
        + QString::fromStdString(numberText(coolingLoad(totals)));
}

void CategoryChart::setTouchedGroupIndex(int index)
{
    // A repeated index stops here and costs no rebuild.
    if (index == m_touchedGroupIndex)
        return;
    m_touchedGroupIndex = index;
    rebuild();
}

void CategoryChart::rebuild()
{
    QList<BarGroup> groups;
    // One index reads both arrays, so the totals must keep the order of categories.
    for (std::size_t i = 0; i < categories.size(); ++i)
        groups.append(generateBarGroup(
            static_cast<int>(i), categories[i].color, m_totals[i], categories[i].shadowValue));
    setGroups(groups, coolingLoad(m_totals));
    setSelectedGroup(m_touchedGroupIndex);
}
