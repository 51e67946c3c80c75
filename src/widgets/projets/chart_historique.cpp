/*
 * Builds a page from one record, taken at construction and constant from then on, so the labels
 * and totals are filled once. Closing, the refused deletion and taking the project up leave as
 * signals for the owner to act on. The sheet alone is requested from here, as a job given to
 * SavedProjects, which is held by reference and must outlive the page. The sheet's button and the
 * chart belong to the totals view, and their accessors reach through it.
 */
#include "chart_historique.h"

#include "chart/category_chart.h"
#include "display/busy_ring.h"
#include "buttons/icon_button.h"
#include "layouts/rounded_box.h"
#include "display/wrapping_label.h"
#include "saved/print_job.h"
#include "saved/saved_projects.h"
#include "sheet/sheet_button.h"
#include "totals/totals_view.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "style/material_icons.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"
#include "take_up_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* textLabel(const QString& text, Theme::TextRole role, QWidget* parent)
{
    auto* label = new WrappingLabel(text, parent);
    Theme::setTextRole(label, role);
    return label;
}

}

ChartHistorique::ChartHistorique(SavedProjects& projects, ProjetRecord record, QWidget* parent)
    : QWidget(parent)
    , m_projects(projects)
    , m_data(std::move(record))
    , m_delete(new IconButton(MaterialIcons::deleteIcon, 25, Theme::red))
    , m_totals(new TotalsView(TotalsView::Actions::AboveChart))
    , m_busy(new BusyRing(5.2))
{
    setObjectName(QStringLiteral("chartHistorique"));
    setAutoFillBackground(true);

    auto* header = new PageHeader(PageHeader::Back::Arrow, this);
    connect(header, &PageHeader::backRequested, this, &ChartHistorique::closeRequested);

    auto* body = new QWidget;
    auto* projet = textLabel(m_data.projet, Theme::TextRole::ViewTitle, body);
    projet->setObjectName(QStringLiteral("projetLabel"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setAccessibleName(QStringLiteral("Supprimer le projet"));
    // Reuses the accessible name, so that the tooltip and what a screen reader says cannot drift
    // apart.
    m_delete->setToolTip(m_delete->accessibleName());
    connect(m_delete, &IconButton::clicked, this, &ChartHistorique::deleteProjet);

    auto* titleRow = new QHBoxLayout;
    // The title takes all the width the delete box leaves; when it wraps over several lines, the
    // box stays level with the first one.
    titleRow->addWidget(projet, 1);
    titleRow->addWidget(new RoundedBox(m_delete, Theme::Fill::Delete, 3, body), 0, Qt::AlignTop);

    auto* name = textLabel(m_data.name, Theme::TextRole::Heading, body);
    name->setObjectName(QStringLiteral("nameLabel"));
    auto* date = textLabel(m_data.date, Theme::TextRole::Label, body);
    date->setObjectName(QStringLiteral("dateLabel"));
    auto* clim = textLabel(QStringLiteral("Type de climatiseur : ") + m_data.clim, Theme::TextRole::Heading, body);
    clim->setObjectName(QStringLiteral("climLabel"));
    // A stored project is complete: its sheet can always be written again.
    sheetButton()->setReady(true);
    connect(sheetButton(), &SheetButton::sheetRequested, this, &ChartHistorique::generateSheet);
    // The type, then the sheet's button and "Reprendre ce projet", above the chart.
    QHBoxLayout* climRow = m_totals->actions();
    // The row comes from the totals view with its own contents, so the type is inserted at 0 and
    // the gap at 1, in this order: type, 20 pixels, then what was there. The take-up button is
    // appended last.
    climRow->insertWidget(0, clim, 1);
    climRow->insertSpacing(1, 20);
    auto* takeUp = new TakeUpButton(projects, m_data, body);
    // The button delivers only the inputs; the record they belong to is added here, since the
    // receiver needs both.
    connect(takeUp, &TakeUpButton::takeUpRequested, this,
            [this](const EntryInputs& inputs) { emit takeUpRequested(m_data, inputs); });
    climRow->addWidget(takeUp, 0, Qt::AlignVCenter);

    // As tall as its frame at the page's width, up to a height that leaves the load line and the
    // busy ring in view on a screen 800 high.
    m_totals->setParent(body);
    m_totals->fitChartToWidth(340);
    m_totals->setTotals(m_data.values);
    auto* offline = new QLabel(QStringLiteral("Pas de connexion"), body);
    offline->setObjectName(QStringLiteral("offlineLabel"));

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(0);
    column->addLayout(titleRow);
    column->addItem(spacerheight(30));
    column->addWidget(name);
    column->addWidget(date);
    column->addItem(spacerheight(10));
    column->addWidget(m_totals);
    column->addItem(spacerheight(50));
    column->addWidget(m_busy, 0, Qt::AlignHCenter);
    column->addWidget(offline, 0, Qt::AlignHCenter);
    column->addItem(spacerheight(50));
    // Takes up the spare height in a tall window, so that the rows above keep their spacing.
    column->addStretch();

    // A record without a title passes "Projet" here, so this text is never empty.
    layOutScrollingPage(this, header, body, m_data.projet.isEmpty() ? QStringLiteral("Projet") : m_data.projet);
}

ChartHistorique::~ChartHistorique() = default;

void ChartHistorique::deleteProjet()
{
    emit noticeRequested(QStringLiteral("Impossible d effectuer la suppression "), NoticeTone::Red);
}

SheetButton* ChartHistorique::sheetButton() const
{
    return m_totals->sheetButton();
}

CategoryChart* ChartHistorique::chart() const
{
    return m_totals->chart();
}

void ChartHistorique::generateSheet()
{
    // The button follows the job through what ask() returns; the page keeps no handle on it.
    sheetButton()->track(m_projects.ask<PrintJob>(m_data));
}
