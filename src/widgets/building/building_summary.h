#pragma once

#include "building/building.h"
#include "building/resolved_building.h"
#include "projects/projet_record.h"

#include <QWidget>

class BuildingRoomsModel;
class BuildingRoomsTable;
class CategoryChart;
class IconButton;
class PageHeader;
class QLabel;
class QPushButton;
class QScrollArea;
class SheetButton;
class TotalsView;

// The summary of one building over the whole window: its name and clients, its rooms' table with
// the building's row (their eight totals behind "Détail par apport"), the building's totals as the
// result page's chart with their plain sum, and its rooms per air-conditioner type. It asks for
// everything done to the building or its rooms by signal, and shows the building anew in place.
class BuildingSummary : public QWidget {
    Q_OBJECT

public:
    explicit BuildingSummary(const ResolvedBuilding& building, QWidget* parent = nullptr);
    ~BuildingSummary() override;

    using QWidget::show;
    // The building as it is now, in the same widgets; the same row stays current where it can.
    void show(const ResolvedBuilding& building);

    [[nodiscard]] const Building& building() const { return m_building; }

    [[nodiscard]] BuildingRoomsTable* table() const { return m_table; }
    [[nodiscard]] BuildingRoomsModel* model() const { return m_model; }
    [[nodiscard]] TotalsView* totalsView() const { return m_totals; }
    [[nodiscard]] CategoryChart* chart() const;
    [[nodiscard]] SheetButton* sheetButton() const;
    [[nodiscard]] QPushButton* detailButton() const { return m_detail; }
    [[nodiscard]] QPushButton* openButton() const { return m_open; }
    [[nodiscard]] QPushButton* removeButton() const { return m_remove; }
    [[nodiscard]] QPushButton* renameButton() const { return m_rename; }
    [[nodiscard]] QPushButton* exportButton() const { return m_export; }
    [[nodiscard]] IconButton* deleteButton() const { return m_delete; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

    // Shows or hides each room's eight totals.
    void setDetailed(bool detailed);
    // The current row's room, when it is one that is there.
    void openRoom();
    void removeRoom();

signals:
    // The back arrow or Escape.
    void closeRequested();
    // "Générer la fiche récapitulative".
    void printRequested();
    // "Exporter pour tableur".
    void exportRequested();
    void renameRequested();
    void deleteRequested();
    // "Ouvrir la pièce", a double click or Return on a room: its saved project's view.
    void roomOpened(const ProjetRecord& record);
    // "Retirer du bâtiment": the room leaves the building, its project stays saved.
    void removeRoomRequested(const RoomRef& room);
    // "Ajouter des pièces": rooms are to be chosen among the saved projects and added.
    void addRoomsRequested();

private:
    [[nodiscard]] const ResolvedRoom* currentRoom() const;
    void updateButtons();
    void keepCurrentInView();

    Building m_building;
    PageHeader* const m_header;
    BuildingRoomsModel* const m_model;
    BuildingRoomsTable* const m_table;
    QLabel* const m_name;
    QLabel* const m_clients;
    QLabel* const m_count;
    QPushButton* const m_rename;
    IconButton* const m_delete;
    QPushButton* const m_detail;
    QPushButton* const m_open;
    QPushButton* const m_remove;
    QPushButton* const m_add;
    TotalsView* const m_totals;
    QPushButton* const m_export;
    QLabel* const m_types;
    QLabel* const m_missing;
    QScrollArea* m_scroll = nullptr;
};
