#include "projets_siulation.h"

#include "display/busy_ring.h"
#include "buttons/icon_button.h"
#include "layouts/rounded_box.h"
#include "projet_grid.h"
#include "projet_list_model.h"
#include "projet_search_model.h"
#include "shell/page_header.h"
#include "saved/refresh_job.h"
#include "saved/saved_projects.h"
#include "shell/scrolling_page.h"
#include "style/material_icons.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

ProjetsSiulation::ProjetsSiulation(SavedProjects& projects, QWidget* parent)
    : QWidget(parent)
    , m_projects(projects)
    , m_busy(new BusyRing(2.2))
    , m_model(new ProjetListModel(projects, this))
    , m_grid(new ProjetGrid)
    , m_search(new ProjetSearchModel(this))
{
    setObjectName(QStringLiteral("projetsSiulation"));

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("projetsBody"));
    QLabel* title = Theme::label(QStringLiteral("Historique des projets"), Theme::TextRole::Title, body);

    // The search field opens between the title and the search icon.
    m_searchField = new QLineEdit(body);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(QStringLiteral("Rechercher un projet"));
    m_searchField->setAccessibleName(QStringLiteral("Rechercher un projet"));
    Theme::setTextRole(m_searchField, Theme::TextRole::Label);
    m_searchField->setClearButtonEnabled(true);
    Theme::setLook(m_searchField, Theme::Look::SearchField);
    m_searchField->setMaximumWidth(360);
    m_searchField->hide();
    m_searchField->installEventFilter(this);

    m_searchButton = new IconButton(MaterialIcons::search, 25, Theme::text);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_searchButton->setAccessibleName(QStringLiteral("Rechercher"));
    m_searchButton->setFixedSize(30, 30);
    auto* searchBox = new RoundedBox(m_searchButton, Theme::Fill::Search, 10, body);
    searchBox->setFixedWidth(50);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title);
    titleRow->addSpacing(12); // an open search field never touches the title
    titleRow->addStretch();
    titleRow->addWidget(m_searchField, 1);
    titleRow->addSpacing(12);
    titleRow->addWidget(searchBox);

    // A divider of thickness 2 in a band of 16, as in Material.
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(2);
    Theme::setLook(divider, Theme::Look::Rule);

    m_search->setSourceModel(m_model);
    m_grid->setParent(body);
    m_grid->setModel(m_search);
    m_grid->hide();
    m_busy->setParent(body);

    m_noMatch = Theme::label(QStringLiteral("Aucun projet ne correspond à la recherche"), Theme::TextRole::QuietLabel, body);
    m_noMatch->setObjectName(QStringLiteral("noMatch"));
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setWordWrap(true);
    m_noMatch->hide();

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addLayout(titleRow);
    column->addItem(spacerheight(7));
    column->addWidget(divider);
    column->addItem(spacerheight(7));
    column->addItem(spacerheight(25));
    column->addWidget(m_busy, 0, Qt::AlignHCenter);
    column->addWidget(m_noMatch);
    column->addWidget(m_grid);
    column->addStretch();

    m_scroll = layOutScrollingPage(this, new PageHeader(PageHeader::Back::None), body,
                                   QStringLiteral("Historique des projets"));

    connect(m_grid, &ProjetGrid::opened, this,
            [this](const QModelIndex& index) { openProjet(m_search->mapToSource(index).row()); });
    connect(m_searchButton, &QAbstractButton::clicked, this, &ProjetsSiulation::openSearch);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &ProjetsSiulation::openSearch);
    connect(m_searchField, &QLineEdit::textChanged, this, &ProjetsSiulation::search);
    // A store that could not be read at all says so already: no search can match in it.
    const auto showNoMatch = [this] {
        m_noMatch->setVisible(!m_isLoading && !m_failure && m_search->isFiltering() && m_search->rowCount() == 0);
    };
    connect(m_search, &QAbstractItemModel::modelReset, this, showNoMatch);
    connect(m_search, &QAbstractItemModel::rowsInserted, this, showNoMatch);
    connect(m_search, &QAbstractItemModel::rowsRemoved, this, showNoMatch);
    getList();
}

ProjetsSiulation::~ProjetsSiulation() = default;

void ProjetsSiulation::getList()
{
    // The owner of the saved projects holds them decoded: the cards it knows are shown at once,
    // while it looks whether the file changed since; what another copy of the application
    // appended meanwhile comes as new cards. With no card to show, the ring turns until then.
    SavedProjects& projects = m_projects;
    const auto showKnown = [this, &projects] {
        if (projects.isLoaded() && !projects.records().isEmpty() && !projects.contents().failure) {
            m_busy->hide();
            m_grid->show();
        }
    };
    showKnown();
    // The beginning of a long list, read while the page waits.
    connect(&projects, &SavedProjects::reset, this, [this, showKnown] {
        if (m_isLoading)
            showKnown();
    });
    connect(projects.refresh(), &SavedJob::finished, this, [this] {
        if (m_isLoading)
            showRefreshed();
    });
}

void ProjetsSiulation::showRefreshed()
{
    const ProjetStore::Contents& contents = m_projects.contents();
    m_isLoading = false;
    m_busy->hide();
    if (contents.failure) {
        m_grid->hide();
        showFailure(QStringLiteral("Les projets enregistrés n'ont pas pu être lus : ") + *contents.failure);
    } else {
        m_grid->show();
    }
    emit loaded();
}

void ProjetsSiulation::showFailure(const QString& text)
{
    QWidget* body = m_grid->parentWidget();
    m_failure = Theme::label(text, Theme::TextRole::Label, body);
    m_failure->setObjectName(QStringLiteral("failureLabel"));
    m_failure->setWordWrap(true);
    m_failure->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    column->insertWidget(column->indexOf(m_grid), m_failure);
    m_failure->show();
}

void ProjetsSiulation::openProjet(int index)
{
    if (index < 0 || index >= m_model->rowCount())
        return;
    emit projetOpened(m_model->record(index));
}

void ProjetsSiulation::openSearch()
{
    m_searchField->show();
    m_searchField->selectAll();
    m_searchField->setFocus(Qt::ShortcutFocusReason);
    // The texts are folded once the field is drawn, before the first key can come, so that no
    // keystroke waits for them.
    QTimer::singleShot(0, m_search, [search = m_search] { search->prepare(); });
}

void ProjetsSiulation::closeSearch()
{
    const bool focused = m_searchField->hasFocus();
    m_searchField->clear();
    m_searchField->hide();
    if (focused)
        m_searchButton->setFocus(Qt::OtherFocusReason);
}

void ProjetsSiulation::search(const QString& text)
{
    m_search->setQuery(text);
    // The matches are shown from the first.
    m_scroll->verticalScrollBar()->setValue(0);
}

bool ProjetsSiulation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_searchField)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeSearch();
        return true;
    }
    // A field left empty closes; one left for another window or a menu stays as it is.
    if (event->type() == QEvent::FocusOut && m_searchField->text().trimmed().isEmpty()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, &ProjetsSiulation::closeSearch, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

const QList<ProjetRecord>& ProjetsSiulation::projets() const
{
    return m_projects.records();
}
