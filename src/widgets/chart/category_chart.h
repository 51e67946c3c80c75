#pragma once

#include "bar_chart.h"

#include <QColor>
#include <QString>

#include <array>

// The eight heat-gain totals as a bar chart, the same wherever a project is shown: each total in
// its category's colour beside a grey bar of the category's fixed height, the axis up to the
// cooling load, and the group under the pointer shown with its tooltip and a turning marker.
// Hovering changes only what is highlighted, never the totals.
class CategoryChart : public BarChart {
    Q_OBJECT

public:
    struct Category {
        QColor color;
        double shadowValue;
    };
    // In the order of the bars and of the record's values.
    static const std::array<Category, 8> categories;

    explicit CategoryChart(QWidget* parent = nullptr);
    ~CategoryChart() override;

    void setTotals(const std::array<double, 8>& totals);
    [[nodiscard]] const std::array<double, 8>& totals() const { return m_totals; }

    // The group under the pointer, -1 when none.
    [[nodiscard]] int touchedGroupIndex() const { return m_touchedGroupIndex; }

    [[nodiscard]] BarGroup generateBarGroup(
        int x, const QColor& color, double value, double shadowValue) const;

    // "La charge thermique a vaincre est de : " and the cooling load of these totals.
    [[nodiscard]] static QString loadText(const std::array<double, 8>& totals);

private:
    void setTouchedGroupIndex(int index);
    void rebuild();

    std::array<double, 8> m_totals {};
    int m_touchedGroupIndex = -1;
};
