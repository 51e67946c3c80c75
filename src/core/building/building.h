#pragma once

#include "projects/projet_record.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A room of a building: a saved project, named by its place in the store's list and checked by its
// record's digest, so that a list that no longer holds that record there never gives another one.
struct RoomRef {
    qsizetype index = 0;
    QString digest;

    // The room that the record at this place of the list is; nothing for a record that cannot be
    // stored (a total not finite), which no list holds.
    [[nodiscard]] static std::optional<RoomRef> of(qsizetype index, const ProjetRecord& record);

    friend bool operator==(const RoomRef&, const RoomRef&) = default;
};

// A building: a name and its rooms, in the order the user gave them, each once. A value that never
// changes: every change makes a new one. Its id tells it from every other building, whichever copy
// of the application made it, so that a change made by one copy finds it in the list another copy
// wrote.
class Building {
public:
    // The name as kept: without blanks around it; nothing when it is blank.
    [[nodiscard]] static std::optional<QString> cleanName(const QString& name);
    // An id that no other building has.
    [[nodiscard]] static QString newId();

    // Nothing when the id is empty or the name blank. A room given twice is kept at its first place.
    [[nodiscard]] static std::optional<Building> make(
        const QString& id, const QString& name, const QList<RoomRef>& rooms);

    [[nodiscard]] const QString& id() const { return m_id; }
    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QList<RoomRef>& rooms() const { return m_rooms; }

    // The same building under another name; itself when the name is blank.
    [[nodiscard]] Building renamed(const QString& name) const;
    // The same building with these rooms, in this order, each once.
    [[nodiscard]] Building withRooms(const QList<RoomRef>& rooms) const;

    // {"id": …, "name": …, "rooms": [{"index": …, "digest": …}, …]}
    [[nodiscard]] QJsonObject toJson() const;
    // Nothing unless the object is what toJson() writes: an id, a name kept as make() keeps it,
    // rooms each once, each a place in the list (a whole number from 0) and a digest of 16
    // hexadecimal digits.
    [[nodiscard]] static std::optional<Building> fromJson(const QJsonObject& object);

    friend bool operator==(const Building&, const Building&) = default;

private:
    Building(QString id, QString name, QList<RoomRef> rooms);

    QString m_id;
    QString m_name;
    QList<RoomRef> m_rooms;
};
