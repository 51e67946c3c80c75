/*
 * Builds, changes and serialises buildings as values that stay fixed once made. New input passes
 * through make(), which trims the name and drops repeated rooms before the private constructor
 * stores its arguments unchecked. withRooms() calls that constructor directly, because the id and
 * name it passes on were accepted earlier. Reading is stricter than making: fromJson() refuses an
 * object that make() would have had to tidy.
 */
#include "building.h"

#include "projects/record_digest.h"

#include <QJsonArray>
#include <QUuid>

#include <algorithm>

namespace {

// Capitals are refused because digests are compared as plain text, where "AB" and "ab" would
// differ.
bool isDigest(const QString& text)
{
    return text.size() == 16 && std::ranges::all_of(text, [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

// Rooms are equal when both index and digest match: (2, a), (5, a), (2, a) gives (2, a), (5, a).
// Each room is searched for among those kept, so the cost grows with the square of the count.
QList<RoomRef> eachOnce(const QList<RoomRef>& rooms)
{
    QList<RoomRef> once;
    once.reserve(rooms.size());
    for (const RoomRef& room : rooms)
        if (!once.contains(room))
            once.append(room);
    return once;
}

} // namespace

std::optional<RoomRef> RoomRef::of(qsizetype index, const ProjetRecord& record)
{
    std::optional<QString> digest = recordDigest(record);
    if (!digest)
        return std::nullopt;
    return RoomRef { index, std::move(*digest) };
}

std::optional<QString> Building::cleanName(const QString& name)
{
    QString clean = name.trimmed();
    if (clean.isEmpty())
        return std::nullopt;
    return clean;
}

QString Building::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<Building> Building::make(const QString& id, const QString& name, const QList<RoomRef>& rooms)
{
    std::optional<QString> clean = cleanName(name);
    if (id.isEmpty() || !clean)
        return std::nullopt;
    return Building(id, std::move(*clean), eachOnce(rooms));
}

Building::Building(QString id, QString name, QList<RoomRef> rooms)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_rooms(std::move(rooms))
{
}

Building Building::renamed(const QString& name) const
{
    // Only a blank name can make this fail, since m_id was found non-empty when the building was
    // made.
    return make(m_id, name, m_rooms).value_or(*this);
}

Building Building::withRooms(const QList<RoomRef>& rooms) const
{
    return Building(m_id, m_name, eachOnce(rooms));
}

QJsonObject Building::toJson() const
{
    QJsonArray rooms;
    for (const RoomRef& room : m_rooms)
        rooms.append(QJsonObject {
            { QStringLiteral("index"), room.index }, { QStringLiteral("digest"), room.digest } });
    return { { QStringLiteral("id"), m_id }, { QStringLiteral("name"), m_name },
        { QStringLiteral("rooms"), rooms } };
}

std::optional<Building> Building::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QLatin1StringView("id"));
    const QJsonValue name = object.value(QLatin1StringView("name"));
    const QJsonValue rooms = object.value(QLatin1StringView("rooms"));
    if (!id.isString() || !name.isString() || !rooms.isArray())
        return std::nullopt;
    QList<RoomRef> read;
    for (const QJsonValue& element : rooms.toArray()) {
        // An element that is not an object converts to an empty one, so both values are undefined
        // and the test below refuses it.
        const QJsonValue index = element.toObject().value(QLatin1StringView("index"));
        const QJsonValue digest = element.toObject().value(QLatin1StringView("digest"));
        // The default of -1 also comes back for a number with a fraction, such as 2.5, so the one
        // test for negatives refuses both.
        const qint64 place = index.toInteger(-1);
        if (!index.isDouble() || place < 0 || !digest.isString() || !isDigest(digest.toString()))
            return std::nullopt;
        read.append(RoomRef { qsizetype(place), digest.toString() });
    }
    std::optional<Building> building = make(id.toString(), name.toString(), read);
    // What toJson() never writes: a name with blanks around it, a room twice.
    if (!building || building->name() != name.toString() || building->rooms().size() != read.size())
        return std::nullopt;
    return building;
}
