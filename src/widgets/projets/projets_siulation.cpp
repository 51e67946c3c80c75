/*
 * Builds the page of saved projects and joins three flows. Cards go from SavedProjects through
 * ProjetListModel, then ProjetSearchModel, to the grid, so a row coming from the grid is mapped
 * back before m_model is asked about it. Buildings come from jobs that end in showBuildings(), and
 * a change is shown only when its job reports no failure. Choosing is a mode held by m_model,
 * while m_into tells whether the ticked rooms make a new building or join an existing one.
 * SavedProjects is kept by reference and must outlive the page.
 */
#include "projets_siulation.h"

#include "display/busy_ring.h"
#include "buttons/icon_button.h"
#include "layouts/rounded_box.h"
#include "projet_grid.h"
#include "projet_list_model.h"
#include "projet_search_model.h"
#include "shell/page_header.h"
#include "building/building_list.h"
#include "building_name_dialog.h"
#include "buttons/push_button.h"
#include "saved/change_buildings_job.h"
#include "saved/read_buildings_job.h"
#include "saved/refresh_job.h"
#include "shell/modal_overlay.h"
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

// getList() comes last: it may show the grid at once, and a widget shown before it has a parent
// would open as a window of its own.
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
    // From here the field's key and focus events go through eventFilter() first, which closes it
    // on Escape or when it loses the focus while empty.
    m_searchField->installEventFilter(this);

    m_searchButton = new IconButton(MaterialIcons::search, 25, Theme::text);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_searchButton->setAccessibleName(QStringLiteral("Rechercher"));
    m_searchButton->setFixedSize(30, 30);
    auto* searchBox = new RoundedBox(m_searchButton, Theme::Fill::Search, 10, body);
    searchBox->setFixedWidth(50);

    m_chooseButton = new PushButton(QStringLiteral("Sélectionner"), Theme::Look::OutlinedButton);
    m_chooseButton->setObjectName(QStringLiteral("chooseButton"));
    m_chooseButton->setAccessibleName(QStringLiteral("Sélectionner des projets pour un bâtiment"));
    Theme::setTextRole(m_chooseButton, Theme::TextRole::Label);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title);
    titleRow->addSpacing(12); // an open search field never touches the title
    titleRow->addStretch();
    titleRow->addWidget(m_searchField, 1);
    titleRow->addSpacing(12);
    titleRow->addWidget(searchBox);

    // The buildings, above the cards.
    m_buildingsBox = new QWidget(body);
    m_buildingsBox->setObjectName(QStringLiteral("buildingsBox"));
    auto* buildingsColumn = new QVBoxLayout(m_buildingsBox);
    // The 16 beneath the buttons belongs to the box, so the gap goes with it when there is no
    // building to show.
    buildingsColumn->setContentsMargins(0, 0, 0, 16);
    buildingsColumn->setSpacing(8);
    buildingsColumn->addWidget(Theme::label(QStringLiteral("Bâtiments"), Theme::TextRole::Heading, m_buildingsBox));
    m_buildingList = new QVBoxLayout;
    m_buildingList->setSpacing(6);
    buildingsColumn->addLayout(m_buildingList);
    m_buildingsBox->hide();

    // What choosing offers, above the cards while it lasts.
    m_chooseBar = new QWidget(body);
    m_chooseBar->setObjectName(QStringLiteral("chooseBar"));
    m_tickedLabel = Theme::label(QString(), Theme::TextRole::QuietLabel, m_chooseBar);
    m_tickedLabel->setObjectName(QStringLiteral("tickedLabel"));
    m_tickedLabel->setWordWrap(true); // a narrow window keeps the buttons in view
    auto* tickAll = new PushButton(QStringLiteral("Tout sélectionner"), Theme::Look::TextButton);
    tickAll->setObjectName(QStringLiteral("tickAllButton"));
    auto* cancel = new PushButton(QStringLiteral("Annuler"), Theme::Look::TextButton);
    cancel->setObjectName(QStringLiteral("cancelChoosingButton"));
    m_gatherButton = new PushButton(QStringLiteral("Créer un bâtiment"), Theme::Look::FilledButton);
    m_gatherButton->setObjectName(QStringLiteral("gatherButton"));
    Theme::setFill(m_gatherButton, Theme::Fill::Primary);
    auto* chooseRow = new QHBoxLayout(m_chooseBar);
    chooseRow->setContentsMargins(0, 0, 0, 16);
    chooseRow->addWidget(m_tickedLabel, 1);
    chooseRow->addStretch();
    chooseRow->addWidget(m_chooseButton);
    // These parts are visible only while choosing. m_chooseButton stays out of the list because
    // showChoosing() gives it the opposite state.
    m_choosingParts = { m_tickedLabel };
    // The casts give the braces a single element type: tickAll and cancel are PushButton pointers,
    // m_gatherButton is a QPushButton pointer.
    for (QPushButton* button : { static_cast<QPushButton*>(tickAll), static_cast<QPushButton*>(cancel), m_gatherButton }) {
        Theme::setTextRole(button, Theme::TextRole::Label);
        button->setAccessibleName(button->text());
        chooseRow->addWidget(button);
        m_choosingParts.append(button);
    }
    // Needs the buttons to be in chooseRow already, which made m_chooseBar their parent, and
    // m_choosingParts to be filled.
    showChoosing(false);
    // A pointer to a method carries no default argument, so the lambda is what calls
    // startChoosing() with no building, for a new one.
    connect(m_chooseButton, &QPushButton::clicked, this, [this] { startChoosing(); });
    connect(tickAll, &QPushButton::clicked, this, &ProjetsSiulation::tickAllShown);
    connect(cancel, &QPushButton::clicked, this, &ProjetsSiulation::stopChoosing);
    connect(m_gatherButton, &QPushButton::clicked, this, &ProjetsSiulation::gatherTicked);
    connect(m_model, &ProjetListModel::tickedChanged, this, &ProjetsSiulation::showTicked);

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
    column->addWidget(m_buildingsBox);
    column->addWidget(m_chooseBar);
    column->addWidget(m_busy, 0, Qt::AlignHCenter);
    column->addWidget(m_noMatch);
    column->addWidget(m_grid);
    column->addStretch();

    // search() uses m_scroll without testing it, so this must be set before textChanged is
    // connected below.
    m_scroll = layOutScrollingPage(this, new PageHeader(PageHeader::Back::None), body,
                                   QStringLiteral("Historique des projets"));

    connect(m_grid, &ProjetGrid::opened, this, [this](const QModelIndex& index) {
        // The grid counts the rows that match, m_model counts them all: with a search that keeps
        // only rows 2 and 5, the second card is row 1 here and row 5 there.
        const int row = m_search->mapToSource(index).row();
        if (m_model->isChoosing())
            m_model->toggle(row);
        else
            openProjet(row);
    });
    connect(m_searchButton, &QAbstractButton::clicked, this, &ProjetsSiulation::openSearch);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &ProjetsSiulation::openSearch);
    connect(m_searchField, &QLineEdit::textChanged, this, &ProjetsSiulation::search);
    // A store that could not be read at all says so already: no search can match in it.
    const auto showNoMatch = [this] {
        // Evaluated again whenever rows come or go, so the label leaves as soon as one card
        // matches. An empty list without a query does not show it.
        m_noMatch->setVisible(!m_isLoading && !m_failure && m_search->isFiltering() && m_search->rowCount() == 0);
    };
    connect(m_search, &QAbstractItemModel::modelReset, this, showNoMatch);
    connect(m_search, &QAbstractItemModel::rowsInserted, this, showNoMatch);
    connect(m_search, &QAbstractItemModel::rowsRemoved, this, showNoMatch);
    getList();
}

ProjetsSiulation::~ProjetsSiulation() = default;

// Starts two independent reads, the projects and the buildings, and returns without waiting for
// either. m_isLoading stays true until the first of them has been handled by showRefreshed().
void ProjetsSiulation::getList()
{
    // The owner of the saved projects holds them decoded: the cards it knows are shown at once,
    // while it looks whether the file changed since; what another copy of the application
    // appended meanwhile comes as new cards. With no card to show, the ring turns until then.
    SavedProjects& projects = m_projects;
    // Shows the cards only when there is something to show: an unread store, an empty one or one
    // with a failure leaves the ring turning and the verdict to showRefreshed().
    const auto showKnown = [this, &projects] {
        if (projects.isLoaded() && !projects.records().isEmpty() && !projects.contents().failure) {
            m_busy->hide();
            m_grid->show();
        }
    };
    showKnown();
    // The beginning of a long list, read while the page waits.
    connect(&projects, &SavedProjects::reset, this, [this, showKnown] {
        // Once showRefreshed() has decided between the cards and the failure text, a later reset
        // must not show the grid over that decision.
        if (m_isLoading)
            showKnown();
    });
    connect(projects.refresh(), &SavedJob::finished, this, [this] {
        // showRefreshed() clears m_isLoading, so it runs once for this page and loaded() is sent
        // once.
        if (m_isLoading)
            showRefreshed();
    });
    // The order in which the two jobs end does not matter, since showBuildings() touches nothing
    // that belongs to the cards.
    auto* buildings = projects.ask<ReadBuildingsJob>();
    connect(buildings, &SavedJob::finished, this, [this, buildings] { showBuildings(buildings->result().buildings); });
}

// Replaces both the list and its buttons. Keeping m_buildings in step matters because a button
// holds only an id and looks its building up there when clicked.
void ProjetsSiulation::showBuildings(const QList<Building>& buildings)
{
    // A few buttons, made again only when the buildings change.
    m_buildings = buildings;
    // takeAt() hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted here.
    while (QLayoutItem* item = m_buildingList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Building& building : buildings) {
        const qsizetype rooms = building.rooms().size();
        // Only 1 takes the singular: a building with no room reads "0 pièces".
        const QString count = rooms == 1 ? QStringLiteral("1 pièce") : QStringLiteral("%1 pièces").arg(rooms);
        const QString text = building.name() + QStringLiteral(" — ") + count;
        // A long name is cut on the button, never widening the page; its whole name is told.
        constexpr qsizetype longest = 48;
        // A name of 48 characters is shown whole; one of 49 keeps its first 47 and the ellipsis,
        // 48 in all. The count of rooms is added after the cut, so it is never lost.
        const QString shown = building.name().size() > longest
            ? building.name().left(longest - 1) + QStringLiteral("… — ") + count
            : text;
        auto* open = new PushButton(shown, Theme::Look::OutlinedButton);
        open->setObjectName(QStringLiteral("buildingButton"));
        open->setAccessibleName(QStringLiteral("Bâtiment ") + text);
        open->setToolTip(text);
        Theme::setTextRole(open, Theme::TextRole::Label);
        // The id is captured rather than the building, so a click sends the building as
        // m_buildings has it at that moment, or nothing when the id is no longer there.
        connect(open, &QPushButton::clicked, this, [this, id = building.id()] {
            if (const std::optional<Building> found = BuildingList::find(m_buildings, id))
                emit buildingOpened(*found);
        });
        m_buildingList->addWidget(open, 0, Qt::AlignLeft);
    }
    m_buildingsBox->setVisible(!buildings.isEmpty());
    emit buildingsChanged();
}

// Takes a function from the old list to the new one instead of a finished list, so callers do not
// compute their change from m_buildings, which is only what was last shown.
void ProjetsSiulation::change(std::function<QList<Building>(const QList<Building>&)> change)
{
    // The signal is connected after ask() has returned, so this relies on the job finishing later
    // and not within the call.
    auto* job = m_projects.ask<ChangeBuildingsJob>(std::move(change));
    // A change not kept leaves the buildings as they were shown; the job says why.
    connect(job, &SavedJob::finished, this, [this, job] {
        if (!job->result().failure)
            showBuildings(job->result().buildings);
    });
}

// m_model is the one place that holds the mode, so a click on a card and the Escape key go by the
// same answer.
bool ProjetsSiulation::isChoosing() const
{
    return m_model->isChoosing();
}

// With a building, gathering adds to it at once; without one, it asks for a name first. m_into
// keeps that choice until stopChoosing().
void ProjetsSiulation::startChoosing(const std::optional<Building>& into)
{
    m_into = into;
    m_gatherButton->setText(into ? QStringLiteral("Ajouter au bâtiment") : QStringLiteral("Créer un bâtiment"));
    // The accessible name is a copy of the text, not tied to it, so it has to be set again with
    // each new text.
    m_gatherButton->setAccessibleName(m_gatherButton->text());
    m_model->setChoosing(true);
    showChoosing(true);
    // Called directly so that the label and the button are right from the start, even if entering
    // the mode sends no tickedChanged.
    showTicked();
    m_grid->setFocus(Qt::OtherFocusReason);
}

// Leaves the mode and forgets the building chosen for. gatherTicked() therefore copies what it
// needs from m_into before calling this.
void ProjetsSiulation::stopChoosing()
{
    // Read before the buttons are hidden, because hiding the focused one moves the focus
    // elsewhere.
    const bool focused = m_chooseBar->isAncestorOf(focusWidget());
    m_model->setChoosing(false);
    m_into.reset();
    // m_chooseButton has to be visible again before it can be given the focus below.
    showChoosing(false);
    if (focused)
        m_chooseButton->setFocus(Qt::OtherFocusReason);
}

void ProjetsSiulation::showChoosing(bool choosing)
{
    // One row above the cards: "Sélectionner" alone at its end, or what choosing offers.
    for (QWidget* part : m_choosingParts)
        part->setVisible(choosing);
    m_chooseButton->setVisible(!choosing);
}

// Only adds ticks: a card ticked earlier that the present search hides is not touched. Rows are
// mapped because setTicked() counts in m_model's rows.
void ProjetsSiulation::tickAllShown()
{
    for (int row = 0; row < m_search->rowCount(); ++row)
        m_model->setTicked(m_search->mapToSource(m_search->index(row, 0)).row(), true);
}

// Derives the text and the button's state from the number of ticks alone, so it may be called at
// any time while the page lives.
void ProjetsSiulation::showTicked()
{
    const qsizetype count = m_model->ticked().size();
    m_tickedLabel->setText(count == 0 ? QStringLiteral("Cliquez sur les projets à réunir")
                                      : count == 1 ? QStringLiteral("1 projet sélectionné")
                                                   : QStringLiteral("%1 projets sélectionnés").arg(count));
    m_gatherButton->setEnabled(count > 0);
    // Grey while there is nothing to gather, as every button that cannot be pressed yet.
    Theme::setFill(m_gatherButton, count > 0 ? Theme::Fill::Primary : Theme::Fill::Inactive);
}

// Turns the ticked rows into rooms, then either adds them to m_into or asks for a name. The rooms
// are copied into the lambdas, so what is gathered is what was ticked at the press.
void ProjetsSiulation::gatherTicked()
{
    QList<RoomRef> rooms;
    // A row whose record gives no RoomRef is passed over, so the building may get fewer rooms than
    // there are ticks.
    for (int row : m_model->ticked())
        if (const std::optional<RoomRef> room = RoomRef::of(row, m_model->record(row)))
            rooms.append(*room);
    // With no room to gather, choosing goes on and the ticks stay as they are.
    if (rooms.isEmpty())
        return;
    if (m_into) {
        // The id is copied out first, since stopChoosing() empties m_into while the job may still
        // have to run the function.
        change([id = m_into->id(), rooms](const QList<Building>& list) { return BuildingList::addRooms(list, id, rooms); });
        stopChoosing();
        return;
    }
    auto* dialog = new BuildingNameDialog(QStringLiteral("Créer un bâtiment"));
    auto* overlay = new ModalOverlay(window(), ModalOverlay::Dismiss::ByButtonsOnly);
    overlay->hold(dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, rooms] {
        // make() may give no building; then nothing is stored and the page stays in choosing mode.
        // It stays there too when the dialog closes without being accepted.
        if (const std::optional<Building> building = Building::make(Building::newId(), dialog->name(), rooms)) {
            change([building = *building](const QList<Building>& list) { return BuildingList::create(list, building); });
            stopChoosing();
            // Once the dialog has given the focus back to the button it hid.
            QTimer::singleShot(0, m_chooseButton, [button = m_chooseButton] { button->setFocus(Qt::OtherFocusReason); });
        }
    });
    overlay->open(dialog->field());
}

// Escape pressed in the search field does not come this far: eventFilter() consumes it, so the
// search closes first and a second press leaves choosing.
void ProjetsSiulation::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isChoosing()) {
        stopChoosing();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Ends the loading, whatever came of it: the ring goes, and either the cards or the reason for
// their absence takes its place.
void ProjetsSiulation::showRefreshed()
{
    const ProjetStore::Contents& contents = m_projects.contents();
    // Cleared before loaded() is sent, so that a receiver asking isLoading() gets false.
    m_isLoading = false;
    m_busy->hide();
    if (contents.failure) {
        // Hidden explicitly because showKnown() may have shown the cards while the page was still
        // loading.
        m_grid->hide();
        showFailure(QStringLiteral("Les projets enregistrés n'ont pas pu être lus : ") + *contents.failure);
    } else {
        m_grid->show();
    }
    emit loaded();
}

// Besides showing the text, a set m_failure keeps the "no match" label hidden for good, as nothing
// here resets it.
void ProjetsSiulation::showFailure(const QString& text)
{
    QWidget* body = m_grid->parentWidget();
    m_failure = Theme::label(text, Theme::TextRole::Label, body);
    m_failure->setObjectName(QStringLiteral("failureLabel"));
    m_failure->setWordWrap(true);
    m_failure->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The cast holds because the constructor gives body a QVBoxLayout. The text goes in just
    // before the grid, where the cards would have begun.
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    column->insertWidget(column->indexOf(m_grid), m_failure);
    m_failure->show();
}

// The index is a row of m_model, not of the search. One outside 0 to rowCount() - 1 is ignored.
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

// Clearing the text is what brings the cards back: textChanged reaches search(), which sets an
// empty query. A field already empty sends no signal.
void ProjetsSiulation::closeSearch()
{
    // Asked before hiding, which takes the focus away. The search icon gets it only if the field
    // had it, so a focus the user has moved elsewhere stays there.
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
    // Returning true keeps the key from the field and from keyPressEvent(), which would otherwise
    // leave choosing as well.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeSearch();
        return true;
    }
    // A field left empty closes; one left for another window or a menu stays as it is.
    if (event->type() == QEvent::FocusOut && m_searchField->text().trimmed().isEmpty()) {
        // The close is queued so that the field is not hidden in the middle of its own focus
        // change. When it runs, the focus has normally moved on and closeSearch() leaves it there.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, &ProjetsSiulation::closeSearch, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// Gives the owner's own list, not a copy, so its content follows what SavedProjects holds.
const QList<ProjetRecord>& ProjetsSiulation::projets() const
{
    return m_projects.records();
}
