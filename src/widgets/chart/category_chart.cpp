#include "category_chart.h"

#include "projects/cooling_load.h"
#include "text/number_text.h"

const std::array<CategoryChart::Category, 8> CategoryChart::categories { {
    { QColor(0xFF, 0xC1, 0x07), 18 }, // yellow
    { QColor(0x4C, 0xAF, 0x50), 8 }, // green
    { QColor(0xFF, 0x98, 0x00), 15 }, // orange
    { QColor(0xE9, 0x1E, 0x63), 5 }, // pink
    { QColor(0x21, 0x96, 0xF3), 2.5 }, // blue
    { QColor(0xF4, 0x43, 0x36), 13 }, // red
    { QColor(0x79, 0x55, 0x48), 13 }, // brown
    { QColor(0x00, 0x00, 0x00), 13 }, // black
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
    return { x, { color, value, shadowValue }, x == m_touchedGroupIndex };
}

QString CategoryChart::loadText(const std::array<double, 8>& totals)
{
    return QStringLiteral("La charge thermique a vaincre est de : ")
        + QString::fromStdString(numberText(coolingLoad(totals)));
}

void CategoryChart::setTouchedGroupIndex(int index)
{
    if (index == m_touchedGroupIndex)
        return;
    m_touchedGroupIndex = index;
    rebuild();
}

void CategoryChart::rebuild()
{
    QList<BarGroup> groups;
    for (std::size_t i = 0; i < categories.size(); ++i)
        groups.append(generateBarGroup(
            static_cast<int>(i), categories[i].color, m_totals[i], categories[i].shadowValue));
    setGroups(groups, coolingLoad(m_totals));
    setSelectedGroup(m_touchedGroupIndex);
}
