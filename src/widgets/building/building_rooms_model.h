#pragma once

#include "building/resolved_building.h"

#include <QAbstractTableModel>

#include <optional>

// The rooms of a building as a table, one row per room in the building's order and a last row for
// the building: the room's place, title, client, date and air-conditioner type, its eight totals
// and its load, each number in the number text. A missing room shows its place and "Pièce
// introuvable" alone. Read only.
class BuildingRoomsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        NumberColumn,
        ProjetColumn,
        NameColumn,
        DateColumn,
        ClimColumn,
        FirstTotalColumn, // the eight totals, in the order of a record's values
        LoadColumn = FirstTotalColumn + 8,
        ColumnCount,
    };

    explicit BuildingRoomsModel(QObject* parent = nullptr);
    ~BuildingRoomsModel() override;

    // Every row anew.
    void setBuilding(const ResolvedBuilding& building);

    // The room of a row; nothing on the building's row.
    [[nodiscard]] const ResolvedRoom* room(int row) const;
    [[nodiscard]] int totalRow() const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    [[nodiscard]] QString text(int row, int column) const;

    std::optional<ResolvedBuilding> m_building;
};
