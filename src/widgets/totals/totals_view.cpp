/*
 * Lays out a chart of totals with a load line under it and a row for the sheet button at one of
 * two places. Setting totals or text, a resize and a layout request lead to fitFigures(), which
 * decides whether the label beside the load line still fits there.
 */
#include "totals_view.h"

#include "chart/category_chart.h"
#include "display/wrapping_label.h"
#include "layouts/rounded_box.h"
#include "sheet/sheet_button.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TotalsView::TotalsView(Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_chart(new CategoryChart(this))
    , m_loadLabel(new WrappingLabel(QString(), this))
    , m_sheetButton(new SheetButton)
    , m_figures(new QBoxLayout(QBoxLayout::LeftToRight))
    , m_actions(new QHBoxLayout)
{
    setObjectName(QStringLiteral("totalsView"));
    m_loadLabel->setObjectName(QStringLiteral("loadLabel"));
    Theme::setTextRole(m_loadLabel, Theme::TextRole::Heading);
    m_actions->addWidget(new RoundedBox(m_sheetButton, Theme::Fill::Faint, 10, this), 0, Qt::AlignVCenter);

    m_figures->setSpacing(20);
    // The stretch gives the load line the width that the label beside it leaves.
    m_figures->addWidget(m_loadLabel, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (actions == Actions::AboveChart) {
        column->addLayout(m_actions);
        column->addItem(spacerheight(20));
    }
    // The chart alone has a stretch here, so spare height goes to it.
    column->addWidget(m_chart, 1);
    column->addItem(spacerheight(16));
    column->addLayout(m_figures);
    if (actions == Actions::UnderLoad) {
        column->addItem(spacerheight(16));
        column->addLayout(m_actions);
    }
}

TotalsView::~TotalsView() = default;

void TotalsView::setTotals(const std::array<double, 8>& totals)
{
    m_chart->setTotals(totals);
    m_loadLabel->setText(CategoryChart::loadText(totals));
    fitFigures();
}

void TotalsView::setLoadText(const QString& text)
{
    m_loadLabel->setText(text);
    fitFigures();
}

void TotalsView::fitChartToWidth(int maximumHeight)
{
    QSizePolicy size(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The layout now asks the chart for its height at the width it gets.
    size.setHeightForWidth(true);
    m_chart->setSizePolicy(size);
    m_chart->setMaximumHeight(maximumHeight);
}

void TotalsView::setBesideLoad(QLabel* label)
{
    // The pointer is read again at each fit, so the label must live as long as the view.
    m_beside = label;
    m_figures->insertWidget(0, label);
    fitFigures();
}

bool TotalsView::event(QEvent* event)
{
    // A text changed asks for a new layout, as does a new width.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        fitFigures();
    return QWidget::event(event);
}

// Compares what the texts ask for, not the widths they have now, so the answer does not depend on
// the present direction. With a label of 180, a spacing of 20 and a load of 300, they share a line
// from a width of 500 up; at 499 they are stacked.
void TotalsView::fitFigures()
{
    const int loadWidth = m_loadLabel->sizeHint().width();
    const bool side = !m_beside || m_beside->sizeHint().width() + m_figures->spacing() + loadWidth <= width();
    m_figures->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Right-aligned only when it shares the line; alone or stacked, it starts at the left edge.
    m_loadLabel->setAlignment(((side && m_beside) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}
