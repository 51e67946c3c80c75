#include "chart_historique.h"

#include "fields/busy_ring.h"
#include "fields/icon_button.h"
#include "fields/rounded_box.h"
#include "fields/wrapping_label.h"
#include "shell/main_window.h"
#include "shell/my_app.h"
#include "shell/notice_bar.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "style/material_icons.h"
#include "style/spacing.h"
#include "style/text_styles.h"

#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QLabel* textLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new WrappingLabel(text, parent);
    label->setFont(font);
    return label;
}

}

ChartHistorique::ChartHistorique(MyApp& app, ProjetRecord record, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_data(std::move(record))
    , m_delete(new IconButton(MaterialIcons::deleteIcon, 25, QColor(0xF4, 0x43, 0x36)))
    , m_busy(new BusyRing(5.2))
{
    setObjectName(QStringLiteral("chartHistorique"));
    setAutoFillBackground(true);

    auto* header = new PageHeader(PageHeader::Back::Arrow, this);
    connect(header, &PageHeader::backRequested, this, &ChartHistorique::closeRequested);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &ChartHistorique::closeRequested);

    auto* body = new QWidget;
    QFont title = styletitle();
    title.setPixelSize(25);
    auto* projet = textLabel(m_data.projet, title, body);
    projet->setObjectName(QStringLiteral("projetLabel"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setAccessibleName(QStringLiteral("Supprimer le projet"));
    m_delete->setToolTip(m_delete->accessibleName());
    connect(m_delete, &IconButton::clicked, this, &ChartHistorique::deleteProjet);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(projet, 1);
    titleRow->addWidget(new RoundedBox(m_delete, QColor(0xD9, 0xD7, 0xD7), 10, 3, body), 0, Qt::AlignTop);

    auto* name = textLabel(m_data.name, styletitle(), body);
    name->setObjectName(QStringLiteral("nameLabel"));
    auto* date = textLabel(m_data.date, police(), body);
    date->setObjectName(QStringLiteral("dateLabel"));
    auto* clim = textLabel(QStringLiteral("Type de climatiseur : ") + m_data.clim, styletitle(), body);
    clim->setObjectName(QStringLiteral("climLabel"));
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
    column->addWidget(clim);
    column->addItem(spacerheight(50));
    column->addWidget(m_busy, 0, Qt::AlignHCenter);
    column->addWidget(offline, 0, Qt::AlignHCenter);
    column->addItem(spacerheight(50));
    column->addStretch();

    layOutScrollingPage(this, header, body, m_data.projet.isEmpty() ? QStringLiteral("Projet") : m_data.projet);
}

ChartHistorique::~ChartHistorique() = default;

void ChartHistorique::deleteProjet()
{
    m_app.window().notices().post(QStringLiteral("Impossible d effectuer la suppression "), NoticeBar::Tone::Red);
}
