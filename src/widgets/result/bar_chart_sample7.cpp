/*
 * Shows the totals of a project entry as a chart, lets the user choose an air-conditioner type and
 * turns a press of the sheet button into a stored project with its sheet. The chosen type, m_clim,
 * decides whether that button is ready. A press goes through generateSheet(), which either calls
 * save() or, when the same project is stored but still lacks its sheet, asks only for the
 * printing. m_sheetOwed carries that memory from one press to the next.
 */
#include "bar_chart_sample7.h"

#include "clim_type_dialog.h"

#include "shell/notice_bar.h"
#include "buttons/push_button.h"
#include "layouts/rounded_box.h"
#include "entry/project_entry.h"
#include "saved/print_job.h"
#include "saved/save_job.h"
#include "saved/saved_projects.h"
#include "sheet/sheet_button.h"
#include "shell/modal_overlay.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>

namespace {

constexpr int bodyMargin = 24;

}

BarChartSample7::BarChartSample7(ProjectEntry& entry, SavedProjects& projects, QWidget* parent)
    : QWidget(parent)
    , m_entry(&entry)
    , m_projects(projects)
    , m_totals(new TotalsView(TotalsView::Actions::UnderLoad))
    , m_typeLabel(Theme::label(QString(), Theme::TextRole::Heading, this))
    , m_typeButton(new PushButton(QStringLiteral("Choisir le type de climatiseur"), Theme::Look::FilledButton))
{
    setObjectName(QStringLiteral("barChartSample7"));
    setAutoFillBackground(true);

    auto* header = new PageHeader(PageHeader::Back::Arrow, this);
    connect(header, &PageHeader::backRequested, this, &BarChartSample7::closeRequested);

    auto* heading = Theme::label(QStringLiteral("G R A P H I Q U E"), Theme::TextRole::ThinHeading, this);

    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    m_typeButton->setObjectName(QStringLiteral("typeButton"));
    Theme::setTextRole(m_typeButton, Theme::TextRole::Label);
    Theme::setFill(m_typeButton, Theme::Fill::Primary);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("resultBody"));
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(bodyMargin, 16, bodyMargin, 16);
    body->setSpacing(0);
    body->addWidget(heading, 0, Qt::AlignHCenter);
    body->addItem(spacerheight(10));
    body->addWidget(m_totals, 1);
    m_totals->setBesideLoad(m_typeLabel);
    // The type's button, then the sheet's, in the middle of the page.
    QHBoxLayout* buttons = m_totals->actions();
    // Gives the order stretch, type button, gap of 30, what the row already held, stretch. The
    // last stretch must stay last, as offerReplacement() counts back from it.
    buttons->insertStretch(0);
    buttons->insertWidget(1, new RoundedBox(m_typeButton, Theme::Fill::Faint, 10, this));
    buttons->insertSpacing(2, 30);
    buttons->addStretch();
    // On a small or scaled screen the chart keeps its smallest size and the page scrolls.
    layOutScrollingPage(this, header, content, QStringLiteral("Graphique"));

    connect(m_typeButton, &QPushButton::clicked, this, &BarChartSample7::openTypeDialog);
    connect(sheetButton(), &SheetButton::sheetRequested, this, &BarChartSample7::generateSheet);
    // The chart follows the entry from here on; the direct call to refresh() below fills it the
    // first time.
    entry.followTotals(this, [this] { refresh(); });

    showClim();
    refresh();
}

BarChartSample7::~BarChartSample7() = default;

// Adds the button once: a later call changes nothing, not even the building's name. It stays
// hidden until save() has stored a project, for only then is there a record to hand on.
void BarChartSample7::offerReplacement(const QString& building)
{
    if (m_replace)
        return;
    m_replace = new PushButton(QStringLiteral("Remplacer dans le bâtiment"), Theme::Look::OutlinedButton);
    m_replace->setObjectName(QStringLiteral("replaceButton"));
    m_replace->setAccessibleName(QStringLiteral("Remplacer dans le bâtiment ") + building);
    m_replace->setToolTip(m_replace->accessibleName());
    Theme::setTextRole(m_replace, Theme::TextRole::Label);
    QHBoxLayout* buttons = m_totals->actions();
    // count() - 1 is the place of the closing stretch. In a row of 5 the gap goes to index 4, the
    // count becomes 6, and the button goes to index 5, between gap and stretch.
    buttons->insertSpacing(buttons->count() - 1, 30);
    buttons->insertWidget(buttons->count() - 1, m_replace);
    m_replace->hide();
    connect(m_replace, &QPushButton::clicked, this, [this] {
        // Hidden at the press, so a stored project is handed on once; the next one stored shows it
        // again. m_lastStored is set by then, because save() fills it before showing the button.
        m_replace->hide();
        emit replaceRequested(*m_lastStored);
    });
}

int BarChartSample7::pendingPresses() const
{
    return sheetButton()->pending();
}

void BarChartSample7::refresh()
{
    if (m_entry)
        m_totals->setTotals(m_entry->totals());
}

// Brings the label and the sheet button in line with m_clim, and has to be called after m_clim
// changes.
void BarChartSample7::showClim()
{
    m_typeLabel->setText(QStringLiteral("Type de climatisuer : ") + m_clim + QStringLiteral(" "));
    sheetButton()->setReady(!m_clim.isEmpty());
}

void BarChartSample7::openTypeDialog()
{
    auto* dialog = new ClimTypeDialog(climTypes, m_clim);
    auto* overlay = new ModalOverlay(window(), ModalOverlay::Dismiss::ByButtonsOnly);
    overlay->hold(dialog);
    // The choice is kept as soon as it changes in the dialog, while the label and the sheet button
    // follow when the dialog finishes, however it is closed.
    connect(dialog, &ClimTypeDialog::chosenChanged, this, [this](const QString& type) { m_clim = type; });
    connect(dialog, &QDialog::finished, this, &BarChartSample7::showClim);
    overlay->open(dialog->firstFocus());
}

// Needs m_entry to be set, which generateSheet() tests before calling.
void BarChartSample7::save()
{
    // The record is built here, at the press; the saved projects' owner stores it and writes its
    // sheet in turn, and the job tells what came of it.
    m_savedRecord = m_entry->record(m_clim);
    auto* job = m_projects.ask<SaveJob>(*m_savedRecord, m_entry->inputsForSave());
    connect(job, &SavedJob::finished, this, [this, job] {
        if (job->isStored()) {
            // Stored without a sheet, the record is kept as owed; stored with one, nothing is
            // owed. A job that stored nothing leaves the earlier debt and the replace button as
            // they were.
            m_sheetOwed = job->result().sheet.path ? std::nullopt : std::optional(job->record());
            m_lastStored = job->record();
            if (m_replace)
                m_replace->show();
        }
        emit pressCompleted();
    });
    sheetButton()->track(job);
}

// An unchanged project whose sheet failed is printed from its stored record; a new type or new
// totals make it a new project to save.
void BarChartSample7::generateSheet()
{
    if (!m_entry)
        return;
    if (m_clim.trimmed().isEmpty()) {
        auto* notice = new ModalOverlay(window(), ModalOverlay::Dismiss::ByClickOutside);
        notice->setAccessibleName(QStringLiteral("brisaven_soft"));
        auto* layout = new QVBoxLayout(notice->card());
        layout->setContentsMargins(24, 24, 24, 24);
        layout->setSpacing(16);
        layout->addWidget(Theme::label(QStringLiteral("brisaven_soft"), Theme::TextRole::Heading, notice->card()));
        layout->addWidget(Theme::label(QStringLiteral("Veillez choisir un type de climatiseur"), Theme::TextRole::Label, notice->card()));
        notice->open();
        return;
    }
    // Compares bits, not values: a NaN equals itself when its bits are the same, whereas 0.0 and
    // -0.0 differ and lead to a new save.
    const auto sameBits = [](double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); };
    if (m_sheetOwed && m_sheetOwed->clim == m_clim && std::ranges::equal(m_sheetOwed->values, m_entry->totals(), sameBits)) {
        m_savedRecord = m_sheetOwed;
        // Saving again here would store the same project twice.
        auto* job = m_projects.ask<PrintJob>(*m_sheetOwed);
        connect(job, &SavedJob::finished, this, [this, job] {
            // Without a path the sheet is still owed, so the next press tries the printing again.
            if (job->result().path)
                m_sheetOwed.reset();
            emit pressCompleted();
        });
        sheetButton()->track(job);
        return;
    }
    save();
}
