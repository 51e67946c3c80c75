#pragma once

#include <QWidget>

#include <array>

class CategoryChart;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class SheetButton;

// Eight category totals as a project shows them, on the result page and on a saved project's
// view: the bar chart, the load line under it and "Générer la fiche". A label of the page can
// stand beside the load line, side by side while both fit on one line and one under the other
// when they do not, so that a long load never widens the page; they are laid out again whenever
// either text changes. The sheet button stands in a row
// of its own, above the chart or under the load line, where the page adds its other controls.
class TotalsView : public QWidget {
    Q_OBJECT

public:
    enum class Actions { AboveChart, UnderLoad };

    explicit TotalsView(Actions actions, QWidget* parent = nullptr);
    ~TotalsView() override;

    // Shows the totals, with the load line that CategoryChart words for them.
    void setTotals(const std::array<double, 8>& totals);
    // Words the load line otherwise, until the totals are set again.
    void setLoadText(const QString& text);
    // The chart as tall as its frame at the view's width, up to this height, rather than taking
    // what the page leaves it.
    void fitChartToWidth(int maximumHeight);
    // Puts the label before the load line.
    void setBesideLoad(QLabel* label);

    [[nodiscard]] CategoryChart* chart() const { return m_chart; }
    [[nodiscard]] SheetButton* sheetButton() const { return m_sheetButton; }
    // The row of the sheet button, which holds it in its rounded panel alone until the page adds
    // its own controls around it.
    [[nodiscard]] QHBoxLayout* actions() const { return m_actions; }

protected:
    bool event(QEvent* event) override;

private:
    void fitFigures();

    CategoryChart* const m_chart;
    QLabel* const m_loadLabel;
    SheetButton* const m_sheetButton;
    QBoxLayout* const m_figures;
    QHBoxLayout* const m_actions;
    QLabel* m_beside = nullptr;
};
