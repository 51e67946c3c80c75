#pragma once

#include "building.h"

#include <QList>
#include <QString>

#include <optional>

// The changes the user makes to the list of buildings, each a function of the list as it stands
// that returns the new one. A change that finds nothing to change (a building another copy of the
// application deleted meanwhile, a blank name) returns the list as it was. Only buildings change:
// no saved project is ever removed by them.
namespace BuildingList {

// The building with this id, if the list holds it.
[[nodiscard]] std::optional<Building> find(const QList<Building>& buildings, const QString& id);

// The list with the building after the others; a building whose id the list holds already is not
// added again.
[[nodiscard]] QList<Building> create(const QList<Building>& buildings, const Building& building);

[[nodiscard]] QList<Building> rename(
    const QList<Building>& buildings, const QString& id, const QString& name);

// The rooms after the building's own, in their order; those already in the building are skipped.
[[nodiscard]] QList<Building> addRooms(
    const QList<Building>& buildings, const QString& id, const QList<RoomRef>& rooms);

// The room out of the building; the saved project stays.
[[nodiscard]] QList<Building> removeRoom(
    const QList<Building>& buildings, const QString& id, const RoomRef& room);

// The building out of the list; its rooms' projects stay.
[[nodiscard]] QList<Building> remove(const QList<Building>& buildings, const QString& id);

// The replacement at the old room's place. A building that holds the replacement already keeps it
// once, at the first of its two places. Nothing changes when the building lacks the old room.
[[nodiscard]] QList<Building> replaceRoom(
    const QList<Building>& buildings, const QString& id, const RoomRef& old, const RoomRef& replacement);

} // namespace BuildingList
