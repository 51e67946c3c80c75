/*
 * Shows one building as a scrolling page and turns the user's actions into signals, leaving
 * renaming, deleting, adding, removing, printing and exporting to whoever listens. The constructor
 * creates and connects the widgets once; show() then fills them, and can be called again with a
 * newer state of the building. The table's current row is the shared state: it decides which room
 * the open and remove actions concern and whether their buttons are enabled. The model's copy of
 * the building supplies that room.
 */
#include "building_summary.h"

#include "building_rooms_model.h"
#include "building_rooms_table.h"
#include "buttons/icon_button.h"
#include "buttons/push_button.h"
#include "chart/category_chart.h"
#include "display/wrapping_label.h"
#include "layouts/rounded_box.h"
#include "sheet/sheet_button.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "style/material_icons.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"
#include "text/number_text.h"
#include "totals/totals_view.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* textLabel(const QString& objectName, Theme::TextRole role, QWidget* parent)
{
    // Starts empty: show() gives the text.
    auto* label = new WrappingLabel(QString(), parent);
    label->setObjectName(objectName);
    Theme::setTextRole(label, role);
    return label;
}

PushButton* button(const QString& text, const QString& objectName, Theme::Look look)
{
    auto* button = new PushButton(text, look);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    Theme::setTextRole(button, Theme::TextRole::Label);
    return button;
}

// "1 pièce", "3 pièces introuvables": French takes the singular up to one.
QString rooms(int count, const QString& singular, const QString& plural)
{
    return QString::number(count) + u' ' + (count <= 1 ? singular : plural);
}

}

// Many of these widgets start without a parent and get one when a layout on the body takes them.
// One that is created here but never placed would have no owner to delete it.
BuildingSummary::BuildingSummary(const ResolvedBuilding& building, QWidget* parent)
    : QWidget(parent)
    , m_building(building.building())
    , m_header(new PageHeader(PageHeader::Back::Arrow, this))
    , m_model(new BuildingRoomsModel(this))
    , m_table(new BuildingRoomsTable)
    , m_name(textLabel(QStringLiteral("buildingNameLabel"), Theme::TextRole::ViewTitle, nullptr))
    , m_clients(textLabel(QStringLiteral("clientsLabel"), Theme::TextRole::Heading, nullptr))
    , m_count(textLabel(QStringLiteral("roomCountLabel"), Theme::TextRole::QuietLabel, nullptr))
    , m_rename(button(QStringLiteral("Renommer"), QStringLiteral("renameButton"), Theme::Look::OutlinedButton))
    , m_delete(new IconButton(MaterialIcons::deleteIcon, 25, Theme::red))
    , m_detail(button(QStringLiteral("Détail par apport"), QStringLiteral("detailButton"), Theme::Look::OutlinedButton))
    , m_open(button(QStringLiteral("Ouvrir la pièce"), QStringLiteral("openRoomButton"), Theme::Look::OutlinedButton))
    , m_remove(button(QStringLiteral("Retirer du bâtiment"), QStringLiteral("removeRoomButton"), Theme::Look::OutlinedButton))
    , m_add(button(QStringLiteral("Ajouter des pièces"), QStringLiteral("addRoomsButton"), Theme::Look::OutlinedButton))
    , m_totals(new TotalsView(TotalsView::Actions::UnderLoad))
    , m_export(button(QStringLiteral("Exporter pour tableur"), QStringLiteral("exportButton"), Theme::Look::OutlinedButton))
    , m_types(textLabel(QStringLiteral("typesLabel"), Theme::TextRole::Label, nullptr))
    , m_missing(textLabel(QStringLiteral("missingLabel"), Theme::TextRole::QuietLabel, nullptr))
{
    setObjectName(QStringLiteral("buildingSummary"));
    setAutoFillBackground(true);
    connect(m_header, &PageHeader::backRequested, this, &BuildingSummary::closeRequested);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("buildingBody"));

    // The name, with renaming and deleting the building beside it.
    m_delete->setObjectName(QStringLiteral("deleteBuildingButton"));
    m_delete->setAccessibleName(QStringLiteral("Supprimer le bâtiment"));
    // The button shows only an icon, so the tooltip gives its meaning in words.
    m_delete->setToolTip(m_delete->accessibleName());
    connect(m_rename, &QPushButton::clicked, this, &BuildingSummary::renameRequested);
    connect(m_delete, &IconButton::clicked, this, &BuildingSummary::deleteRequested);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(m_name, 1);
    titleRow->addWidget(m_rename, 0, Qt::AlignTop);
    titleRow->addWidget(new RoundedBox(m_delete, Theme::Fill::Delete, 3, body), 0, Qt::AlignTop);

    // The rooms, and what can be done with the current one.
    m_table->setObjectName(QStringLiteral("roomsTable"));
    m_table->setAccessibleName(QStringLiteral("Pièces du bâtiment"));
    // Must come before the selection model is connected below: setting a model gives the view a
    // new selection model, and a connection to an earlier one would no longer report anything.
    m_table->setModel(m_model);
    m_detail->setCheckable(true);
    connect(m_detail, &QPushButton::toggled, this, &BuildingSummary::setDetailed);
    connect(m_open, &QPushButton::clicked, this, &BuildingSummary::openRoom);
    connect(m_remove, &QPushButton::clicked, this, &BuildingSummary::removeRoom);
    connect(m_add, &QPushButton::clicked, this, &BuildingSummary::addRoomsRequested);
    // Activating a row, with Enter for example, does the same as the open button. It can also
    // happen on the total row, where openRoom() finds no room and does nothing.
    connect(m_table, &QAbstractItemView::activated, this, &BuildingSummary::openRoom);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        updateButtons();
        keepCurrentInView();
    });
    auto* roomActions = new QHBoxLayout;
    roomActions->setSpacing(12);
    roomActions->addWidget(m_detail);
    roomActions->addWidget(m_add);
    roomActions->addStretch(1);
    roomActions->addWidget(m_open);
    roomActions->addWidget(m_remove);

    // The building's totals and their sum, then the summary sheet and the export.
    m_totals->setParent(body);
    m_totals->fitChartToWidth(340);
    sheetButton()->setText(QStringLiteral("Générer la fiche récapitulative"));
    sheetButton()->setAccessibleName(sheetButton()->text());
    // A building's sheet can always be written: its rooms are stored.
    sheetButton()->setReady(true);
    connect(sheetButton(), &SheetButton::sheetRequested, this, &BuildingSummary::printRequested);
    connect(m_export, &QPushButton::clicked, this, &BuildingSummary::exportRequested);
    QHBoxLayout* actions = m_totals->actions();
    actions->setSpacing(12);
    actions->addWidget(new RoundedBox(m_export, Theme::Fill::Faint, 10, body), 0, Qt::AlignVCenter);
    actions->addStretch(1);

    auto* typesTitle = Theme::label(QStringLiteral("Pièces par type de climatiseur"), Theme::TextRole::Heading, body);
    typesTitle->setObjectName(QStringLiteral("typesTitle"));

    // Installed on the body, this layout makes the widgets added to it children of the body.
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(0);
    column->addLayout(titleRow);
    column->addItem(spacerheight(20));
    column->addWidget(m_clients);
    column->addWidget(m_count);
    column->addItem(spacerheight(20));
    column->addLayout(roomActions);
    column->addItem(spacerheight(12));
    column->addWidget(m_table);
    column->addItem(spacerheight(30));
    column->addWidget(typesTitle);
    column->addItem(spacerheight(8));
    column->addWidget(m_types);
    column->addWidget(m_missing);
    column->addItem(spacerheight(30));
    column->addWidget(m_totals);
    column->addItem(spacerheight(30));
    column->addStretch();

    // show() sets the scroll area's accessible name, so the area has to exist before the first
    // call at the end of the constructor.
    m_scroll = layOutScrollingPage(this, m_header, body, QString());
    m_scroll->setObjectName(QStringLiteral("buildingScroll"));

    // Tab goes down the page as it reads.
    QWidget* const order[] = { m_header->backButton(), m_rename, m_delete, m_detail, m_add, m_open, m_remove, m_table,
                               sheetButton(), m_export };
    // Each call links one widget to the next, so ten widgets take nine calls. Qt links only
    // widgets of the same window, which is why this waits until they are all placed in the page.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The button is already unchecked and so emits no toggled signal; this direct call is what
    // hides the category columns. The model has its columns even before it has a building.
    setDetailed(false);
    show(building);
}

BuildingSummary::~BuildingSummary() = default;

void BuildingSummary::show(const ResolvedBuilding& building)
{
    m_building = building.building();
    // Read before the model is reset below, which clears the current index. Both row and column
    // are -1 when nothing is current yet, and the column then becomes 0.
    const int current = m_table->currentIndex().row();
    const int column = std::max(m_table->currentIndex().column(), 0);

    m_name->setText(m_building.name());
    m_scroll->setAccessibleName(m_building.name());
    m_clients->setText(building.clients().join(QStringLiteral(", ")));
    m_clients->setVisible(!building.clients().isEmpty());
    m_count->setText(rooms(static_cast<int>(building.rooms().size()), QStringLiteral("pièce"), QStringLiteral("pièces")));

    m_model->setBuilding(building);
    setDetailed(m_detail->isChecked()); // a new model's columns all show
    // The row that was current stays so, or the last room when rooms went; the first one at first.
    const int row = std::min(std::max(current, 0), std::max(m_model->totalRow() - 1, 0));
    // If row 4 was current and three rooms remain, totalRow() is 3 and the row becomes min(4, 2) =
    // 2. With no rooms left the result is 0, the total row itself, where the room buttons are
    // disabled. This also triggers currentChanged, which updates the buttons.
    m_table->setCurrentIndex(m_model->index(row, column));

    QStringList types;
    for (const TypeCount& type : building.types())
        types.append(type.clim + QStringLiteral(" : ") + QString::number(type.rooms));
    // One line per type; the label is hidden when there is none, so that it leaves no blank line
    // in the page.
    m_types->setText(types.join(u'\n'));
    m_types->setVisible(!types.isEmpty());
    m_missing->setText(rooms(building.missing(), QStringLiteral("pièce introuvable"), QStringLiteral("pièces introuvables")));
    // Hidden at zero, so the count is read only when some room could not be found.
    m_missing->setVisible(building.missing() > 0);

    m_totals->setTotals(building.totals());
    m_totals->setLoadText(QStringLiteral("Charge totale du bâtiment (somme des pièces) : ")
                          + QString::fromStdString(numberText(building.load())));
    updateButtons();
}

CategoryChart* BuildingSummary::chart() const
{
    return m_totals->chart();
}

SheetButton* BuildingSummary::sheetButton() const
{
    return m_totals->sheetButton();
}

void BuildingSummary::setDetailed(bool detailed)
{
    // When called from code with a new value, this emits toggled, which calls setDetailed() once
    // more with the same value. That second call changes nothing on the button, so no further
    // signal follows. When the user clicks, the button already has the value.
    m_detail->setChecked(detailed);
    // Hides or shows columns 5 to 12; the load in column 13 stays visible either way.
    m_table->setColumnsShown(BuildingRoomsModel::FirstTotalColumn, BuildingRoomsModel::LoadColumn - 1, detailed);
}

const ResolvedRoom* BuildingSummary::currentRoom() const
{
    const QModelIndex current = m_table->currentIndex();
    const ResolvedRoom* room = current.isValid() ? m_model->room(current.row()) : nullptr;
    // Null in three cases: no current row, the total row, and a room whose record was not found.
    // The pointer leads into the model's data and is good only until show() replaces it.
    return room && room->record ? room : nullptr;
}

void BuildingSummary::openRoom()
{
    // Checked here as well as through the button's state, because activating a row in the table
    // gets here without the button.
    if (const ResolvedRoom* room = currentRoom())
        emit roomOpened(*room->record);
}

void BuildingSummary::removeRoom()
{
    // Sends the room's reference rather than its row number, so the receiver does not depend on
    // the table's order.
    if (const ResolvedRoom* room = currentRoom())
        emit removeRoomRequested(room->ref);
}

void BuildingSummary::updateButtons()
{
    // With three rooms, all found, rows 0 to 2 enable both buttons and row 3, the total, disables
    // them.
    const bool room = currentRoom() != nullptr;
    m_open->setEnabled(room);
    m_remove->setEnabled(room);
}

void BuildingSummary::keepCurrentInView()
{
    // The table is as tall as its rows: the page scrolls to the row the user makes current.
    const QModelIndex current = m_table->currentIndex();
    // Without focus in the table, as when show() picks the row while the user is elsewhere, the
    // page stays where it is instead of jumping to the table.
    if (!current.isValid() || !m_table->hasFocus())
        return;
    // The cell's rectangle is in the coordinates of the table's viewport, while the scroll area
    // expects those of its content widget, hence the mapping.
    const QRect cell = m_table->visualRect(current);
    const QPoint centre = m_table->viewport()->mapTo(m_scroll->widget(), cell.center());
    // The margin is a full row height on each side of the cell's centre. For a row of 24 pixels
    // that keeps the whole row in view with 12 more above and below it.
    m_scroll->ensureVisible(centre.x(), centre.y(), 0, cell.height());
}
