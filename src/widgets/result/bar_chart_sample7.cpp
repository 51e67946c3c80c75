#include "bar_chart_sample7.h"

#include "clim_type_dialog.h"

#include "shell/notice_bar.h"
#include "buttons/push_button.h"
#include "layouts/rounded_box.h"
#include "providers/accumulators.h"
#include "saved/project_request.h"
#include "saved/saved_projects.h"
#include "shell/modal_overlay.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>

namespace {

constexpr int bodyMargin = 24;

QWidget* greyPanel(QWidget* content, QWidget* parent)
{
    return new RoundedBox(content, Theme::Fill::Faint, 10, parent);
}


}

BarChartSample7::BarChartSample7(Accumulators& accumulators, SavedProjects& projects, QString name, QString projet,
                                 QDate date, QWidget* parent)
    : QWidget(parent)
    , m_accumulators(accumulators)
    , m_projects(projects)
    , m_name(std::move(name))
    , m_projet(std::move(projet))
    , m_date(date)
    , m_chart(new CategoryChart(this))
    , m_typeLabel(Theme::label(QString(), Theme::TextRole::Heading, this))
    , m_loadLabel(Theme::label(QString(), Theme::TextRole::Heading, this))
    , m_typeButton(new PushButton(QStringLiteral("Choisir le type de climatiseur"), Theme::Look::FilledButton))
    , m_sheetButton(new SheetButton)
    , m_figures(new QBoxLayout(QBoxLayout::LeftToRight))
{
    setObjectName(QStringLiteral("barChartSample7"));
    setAutoFillBackground(true);

    auto* header = new PageHeader(PageHeader::Back::Arrow, this);
    connect(header, &PageHeader::backRequested, this, &BarChartSample7::closeRequested);

    auto* heading = Theme::label(QStringLiteral("G R A P H I Q U E"), Theme::TextRole::ThinHeading, this);

    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    m_loadLabel->setObjectName(QStringLiteral("loadLabel"));
    m_loadLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    body->addWidget(m_chart, 1);
    body->addItem(spacerheight(16));
    m_figures->setSpacing(20);
    m_figures->addWidget(m_typeLabel);
    m_figures->addWidget(m_loadLabel, 1);
    body->addLayout(m_figures);
    body->addItem(spacerheight(16));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(greyPanel(m_typeButton, this));
    buttons->addSpacing(30);
    buttons->addWidget(greyPanel(m_sheetButton, this));
    buttons->addStretch();
    body->addLayout(buttons);
    // On a small or scaled screen the chart keeps its smallest size and the page scrolls.
    m_scroll = layOutScrollingPage(this, header, content, QStringLiteral("Graphique"));

    connect(m_typeButton, &QPushButton::clicked, this, &BarChartSample7::openTypeDialog);
    connect(m_sheetButton, &SheetButton::sheetRequested, this, &BarChartSample7::generateSheet);
    connect(m_sheetButton, &SheetButton::requestDone, this, [this](const ProjectRequest& request) {
        const ProjectRequest::Answer& answer = request.answer();
        if (request.kind() == ProjectRequest::Kind::Save && !answer.saveFailure)
            m_sheetOwed = answer.sheet ? std::nullopt : std::optional(request.record());
        else if (request.kind() == ProjectRequest::Kind::Print && answer.sheet)
            m_sheetOwed.reset();
        emit pressCompleted();
    });

    const auto follow = [this] { refresh(); };
    accumulators.watch<DataProviderQ>(this, follow);
    accumulators.watch<Apport2Provider>(this, follow);
    accumulators.watch<Apport3Provider>(this, follow);
    accumulators.watch<Apport4Provider>(this, follow);
    accumulators.watch<Apport5Provider>(this, follow);
    accumulators.watch<Apport6Provider>(this, follow);
    accumulators.watch<Apport7Provider>(this, follow);
    accumulators.watch<Apport8Provider>(this, follow);

    showClim();
    refresh();
}

BarChartSample7::~BarChartSample7() = default;

std::array<double, 8> BarChartSample7::totals() const
{
    return { m_accumulators.read<DataProviderQ>().somme(),   m_accumulators.read<Apport2Provider>().somme(),
             m_accumulators.read<Apport3Provider>().somme(), m_accumulators.read<Apport4Provider>().somme(),
             m_accumulators.read<Apport5Provider>().somme(), m_accumulators.read<Apport6Provider>().somme(),
             m_accumulators.read<Apport7Provider>().somme(), m_accumulators.read<Apport8Provider>().somme() };
}

void BarChartSample7::refresh()
{
    const std::array<double, 8> t = totals();
    m_chart->setTotals(t);
    m_loadLabel->setText(CategoryChart::loadText(t));
    fitFigures();
}

void BarChartSample7::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitFigures();
}

void BarChartSample7::fitFigures()
{
    // The type and the load side by side while they fit on one line, one under the other when
    // they do not: a long load never widens the page.
    if (!m_scroll)
        return;
    const int room = width() - m_scroll->verticalScrollBar()->sizeHint().width() - 2 * bodyMargin;
    const bool side = m_typeLabel->sizeHint().width() + m_figures->spacing() + m_loadLabel->sizeHint().width() <= room;
    m_figures->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_loadLabel->setAlignment((side ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void BarChartSample7::showClim()
{
    m_typeLabel->setText(QStringLiteral("Type de climatisuer : ") + m_clim + QStringLiteral(" "));
    fitFigures();
    m_sheetButton->setReady(!m_clim.isEmpty());
}

void BarChartSample7::openTypeDialog()
{
    auto* dialog = new ClimTypeDialog(climTypes, m_clim);
    auto* overlay = new ModalOverlay(window(), ModalOverlay::Dismiss::ByButtonsOnly);
    overlay->hold(dialog);
    connect(dialog, &ClimTypeDialog::chosenChanged, this, [this](const QString& type) { m_clim = type; });
    connect(dialog, &QDialog::finished, this, &BarChartSample7::showClim);
    overlay->open(dialog->firstFocus());
}

void BarChartSample7::saveData(const std::array<double, 8>& totals)
{
    // The totals are read and the record is built here, at the press; the saved projects' owner
    // stores it and writes its sheet in turn, and tells what came of it.
    m_savedRecord = ProjetRecord::make(totals, m_clim, m_name, m_projet, m_date);
    m_sheetButton->track(m_projects.save(*m_savedRecord, m_inputs ? m_inputs() : std::nullopt));
}

void BarChartSample7::generateSheet()
{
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
    const std::array<double, 8> t = totals();
    const auto sameBits = [](double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); };
    if (m_sheetOwed && m_sheetOwed->clim == m_clim && std::ranges::equal(m_sheetOwed->values, t, sameBits)) {
        m_savedRecord = m_sheetOwed;
        m_sheetButton->track(m_projects.print(*m_sheetOwed));
        return;
    }
    saveData(t);
}
