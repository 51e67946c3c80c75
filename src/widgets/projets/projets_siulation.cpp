#include "projets_siulation.h"

#include "chart_historique.h"
#include "fields/busy_ring.h"
#include "fields/rounded_box.h"
#include "projects/projet_store.h"
#include "projet_grid.h"
#include "projet_list_model.h"
#include "shell/main_window.h"
#include "shell/my_app.h"
#include "shell/notice_bar.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "style/material_icons.h"
#include "style/spacing.h"
#include "style/text_styles.h"
#include "style/theme.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

ProjetsSiulation::ProjetsSiulation(MyApp& app, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_busy(new BusyRing(2.2))
    , m_model(new ProjetListModel(this))
    , m_grid(new ProjetGrid)
{
    setObjectName(QStringLiteral("projetsSiulation"));

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("projetsBody"));
    QFont titleFont = styletitle();
    titleFont.setPixelSize(35);
    auto* title = new QLabel(QStringLiteral("Historique des projets"), body);
    title->setFont(titleFont);

    // The search icon is part of the look only: it does nothing.
    auto* searchIcon = new QLabel(MaterialIcons::glyph(MaterialIcons::search));
    searchIcon->setFont(MaterialIcons::font(25));
    searchIcon->setAlignment(Qt::AlignCenter);
    searchIcon->setAccessibleName(QStringLiteral("Recherche"));
    auto* searchBox = new RoundedBox(searchIcon, Theme::searchBoxGrey, 10, 10, body);
    searchBox->setFixedWidth(50);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(searchBox);

    // A divider of thickness 2 in a band of 16, as in Material.
    auto* divider = new QWidget(body);
    divider->setFixedHeight(2);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, Theme::divider);
    divider->setPalette(line);

    m_grid->setParent(body);
    m_grid->setModel(m_model);
    m_grid->hide();
    m_busy->setParent(body);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addLayout(titleRow);
    column->addItem(spacerheight(7));
    column->addWidget(divider);
    column->addItem(spacerheight(7));
    column->addItem(spacerheight(25));
    column->addWidget(m_busy, 0, Qt::AlignHCenter);
    column->addWidget(m_grid);
    column->addStretch();

    m_scroll = layOutScrollingPage(this, new PageHeader(PageHeader::Back::None), body,
                                   QStringLiteral("Historique des projets"));


    connect(m_grid, &ProjetGrid::opened, this, [this](const QModelIndex& index) { openProjet(index.row()); });
    getList();
}

ProjetsSiulation::~ProjetsSiulation() = default;

void ProjetsSiulation::getList()
{
    // Reading and decoding ten thousand projects takes a while: it happens on a worker thread,
    // and a page closed meanwhile simply drops the result.
    auto* reading = new QFutureWatcher<ProjetStore::Contents>(this);
    connect(reading, &QFutureWatcherBase::finished, this, [this, reading] {
        const ProjetStore::Contents contents = reading->result();
        m_projets.append(contents.records);
        reading->deleteLater();
        m_isLoading = false;
        m_busy->hide();
        if (contents.failure) {
            showFailure(QStringLiteral("Les projets enregistrés n'ont pas pu être lus : ") + *contents.failure);
        } else {
            m_model->setRecords(m_projets);
            m_grid->show();
        }
        if (contents.damaged)
            m_app.window().notices().post(ProjetStore::damagedNotice(contents.keptCopy), NoticeBar::Tone::Red);
        emit loaded();
    });
    reading->setFuture(QtConcurrent::run([store = ProjetStore()] { return store.read(); }));
}

void ProjetsSiulation::showFailure(const QString& text)
{
    QWidget* body = m_grid->parentWidget();
    m_failure = new QLabel(text, body);
    m_failure->setObjectName(QStringLiteral("failureLabel"));
    m_failure->setFont(police());
    m_failure->setWordWrap(true);
    m_failure->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    column->insertWidget(column->indexOf(m_grid), m_failure);
    m_failure->show();
}

void ProjetsSiulation::openProjet(int index)
{
    if (index < 0 || index >= m_projets.size())
        return;
    MainWindow& window = m_app.window();
    auto* view = new ChartHistorique(m_app, m_projets[index]);
    connect(view, &ChartHistorique::closeRequested, &window, &MainWindow::pop);
    window.push(view);
}
