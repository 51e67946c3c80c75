/*
 * Applies each edit to a copy of the list and returns it, leaving the caller's list untouched.
 * Edits to one building go through changed(), which swaps in the new value at the same position;
 * create() and remove() alter the list itself. An edit without effect gives a list equal to the
 * one received, which is how BuildingsFile::change() knows that it has nothing to write.
 */
#include "building_list.h"

#include <algorithm>
#include <functional>

namespace {

// The list with the building of this id changed by change.
QList<Building> changed(const QList<Building>& buildings, const QString& id,
    const std::function<Building(const Building&)>& change)
{
    // When no building has the id, change is never called and the copy goes back equal to the
    // original.
    QList<Building> list = buildings;
    for (Building& building : list)
        if (building.id() == id)
            building = change(building);
    return list;
}

} // namespace

namespace BuildingList {

std::optional<Building> find(const QList<Building>& buildings, const QString& id)
{
    const auto found = std::ranges::find(buildings, id, &Building::id);
    if (found == buildings.cend())
        return std::nullopt;
    return *found;
}

QList<Building> create(const QList<Building>& buildings, const Building& building)
{
    // Ids must stay unique in the list: changed() edits every building that matches, while find()
    // stops at the first.
    if (find(buildings, building.id()))
        return buildings;
    return buildings + QList<Building> { building };
}

QList<Building> rename(const QList<Building>& buildings, const QString& id, const QString& name)
{
    return changed(buildings, id, [&](const Building& building) { return building.renamed(name); });
}

QList<Building> addRooms(const QList<Building>& buildings, const QString& id, const QList<RoomRef>& rooms)
{
    // The building's own rooms come first, so withRooms() drops the added duplicate and the
    // existing room keeps its place.
    return changed(buildings, id,
        [&](const Building& building) { return building.withRooms(building.rooms() + rooms); });
}

QList<Building> removeRoom(const QList<Building>& buildings, const QString& id, const RoomRef& room)
{
    return changed(buildings, id, [&](const Building& building) {
        QList<RoomRef> rooms = building.rooms();
        // The whole reference must match, so a room with the same digest at another index stays.
        rooms.removeAll(room);
        return building.withRooms(rooms);
    });
}

QList<Building> remove(const QList<Building>& buildings, const QString& id)
{
    QList<Building> list = buildings;
    list.removeIf([&](const Building& building) { return building.id() == id; });
    return list;
}

QList<Building> replaceRoom(
    const QList<Building>& buildings, const QString& id, const RoomRef& old, const RoomRef& replacement)
{
    return changed(buildings, id, [&](const Building& building) {
        QList<RoomRef> rooms = building.rooms();
        // With rooms A, B, C, replacing C by A gives A, B, A and then A, B; replacing A by C gives
        // C, B, C and then C, B.
        std::ranges::replace(rooms, old, replacement);
        // withRooms keeps a room given twice at its first place.
        return building.withRooms(rooms);
    });
}

} // namespace BuildingList
