#pragma once

#include "building.h"
#include "projects/projet_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A room of a building with what the store's list holds for it now.
struct ResolvedRoom {
    RoomRef ref;
    // Nothing when the room is missing: the list is shorter than its place, or holds there a record
    // other than the one the room was made of (a damaged store set aside, another store's list).
    std::optional<ProjetRecord> record;
};

// How many rooms of a building have an air-conditioner type.
struct TypeCount {
    QString clim;
    int rooms = 0;

    friend bool operator==(const TypeCount&, const TypeCount&) = default;
};

// A building read against the store's list as it is now, and its sums. A room is taken only at its
// own place and only if the record there is the one it was made of: it is never looked for
// elsewhere. Missing rooms stay in their place among the rooms, and are left out of every sum.
//
// The sums are added from 0 in the building's order, and that order is part of the result: the
// summary, its sheet and the spreadsheet export show the same values to the last bit. A room's load
// is coolingLoad() of its totals; the building's load adds the rooms' loads, which may differ in
// the last bits from adding the building's eight totals.
class ResolvedBuilding {
public:
    ResolvedBuilding(const Building& building, const QList<ProjetRecord>& records);

    [[nodiscard]] const Building& building() const { return m_building; }
    [[nodiscard]] const QList<ResolvedRoom>& rooms() const { return m_rooms; }
    [[nodiscard]] int missing() const { return m_missing; }

    // The clients of the rooms found, each once, in the order they first come.
    [[nodiscard]] const QStringList& clients() const { return m_clients; }
    // Each category's total over the rooms.
    [[nodiscard]] const std::array<double, 8>& totals() const { return m_totals; }
    [[nodiscard]] double load() const { return m_load; }
    // The rooms of each air-conditioner type, the types in the order they first come among the
    // rooms, as written (a different case is a different type).
    [[nodiscard]] const QList<TypeCount>& types() const { return m_types; }

private:
    Building m_building;
    QList<ResolvedRoom> m_rooms;
    int m_missing = 0;
    QStringList m_clients;
    std::array<double, 8> m_totals {};
    double m_load = 0;
    QList<TypeCount> m_types;
};
