/*
 * Checks buildings, which group saved projects as rooms, from a single reference up to the sums.
 * The helpers chain: record() makes a project, at() turns a list's entry into a RoomRef of place
 * and digest, and building() gathers such references under an id and a name. BuildingList's
 * functions take a list and return the changed one, which is compared with the untouched original,
 * and ResolvedBuilding matches the references against a list of projects. The records carry fixed
 * dates and numbers, so their digests do not vary from one run to the next.
 */
#include "building/building.h"
#include "building/building_list.h"
#include "building/resolved_building.h"
#include "projects/saved_inputs.h"
#include "text/number_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <bit>
#include <limits>

namespace {

// The number goes into both the project's name and the timestamp, so records with equal totals
// still differ: 7 gives "Pièce 7" and 1710000000007 milliseconds.
ProjetRecord record(const std::array<double, 8>& totals, int number,
                    const QString& clim = QStringLiteral("climatiseur murale"),
                    const QString& client = QStringLiteral("Awa Diallo"))
{
    return ProjetRecord::make(totals, clim, client, QStringLiteral("Pièce %1").arg(number), QDate(2024, 3, 15),
                              QDateTime::fromMSecsSinceEpoch(1710000000000 + number, Qt::UTC));
}

// A list of numbered records, each with its number as its first total.
QList<ProjetRecord> records(int count)
{
    QList<ProjetRecord> list;
    for (int i = 0; i < count; ++i)
        list.append(record({ double(i), 0, 0, 0, 0, 0, 0, 0 }, i));
    return list;
}

// The index must lie within the list, and the record must be one that RoomRef::of accepts: the
// result is dereferenced unchecked.
RoomRef at(const QList<ProjetRecord>& list, qsizetype index)
{
    return *RoomRef::of(index, list[index]);
}

// For names and ids known to be valid; a blank name or an empty id would leave nothing to
// dereference.
Building building(const QString& id, const QString& name, const QList<RoomRef>& rooms = {})
{
    return *Building::make(id, name, rooms);
}

QStringList names(const QList<Building>& buildings)
{
    QStringList list;
    for (const Building& b : buildings)
        list.append(b.name());
    return list;
}

// The exact value, and its text for the message when it is not.
bool sameBits(double actual, double expected)
{
    // Bit patterns are compared because == takes 0.0 and -0.0 as equal, and QCOMPARE on doubles
    // allows a small difference: it would pass 0.6000000000000001 for 0.6, the very difference
    // that the sums are tested for.
    if (std::bit_cast<quint64>(actual) == std::bit_cast<quint64>(expected))
        return true;
    qWarning("%s instead of %s", numberText(actual).c_str(), numberText(expected).c_str());
    return false;
}

}

// How QCOMPARE shows a room and a type's count.
static char* toString(const RoomRef& room)
{
    // QTest releases the text with delete[], which matches the allocation of qstrdup.
    return qstrdup(qPrintable(QStringLiteral("%1 %2").arg(room.index).arg(room.digest)));
}

static char* toString(const TypeCount& type)
{
    return qstrdup(qPrintable(QStringLiteral("%1 × %2").arg(type.clim).arg(type.rooms)));
}

// A building's rooms: the value that names them, the user's changes to the list, what a store's
// list holds for them, and the sums, to the last bit.
class TestBuilding : public QObject {
    Q_OBJECT

private slots:
    // A slot whose name ends in _data fills the table of rows for the slot named before the suffix
    // and is not run as a test itself.
    void madeOnlyWithAName_data();
    void madeOnlyWithAName();
    void roomsKeepTheirOrderOnce();
    void aRoomIsItsPlaceAndTheDigestOfItsInputs();
    void jsonRoundTrips();
    void jsonTakesOnlyWhatItWrites_data();
    void jsonTakesOnlyWhatItWrites();

    void createAddsOnce();
    void renameKeepsEverythingElse();
    void addRoomsSkipsThoseIn();
    void removeRoomLeavesTheOthers();
    void removeTakesTheBuildingOnly();
    void replaceRoomTakesItsPlace();
    void changesToAGoneBuildingChangeNothing();

    void roomsAreTakenOnlyAtTheirPlace();
    void sums_data();
    void sums();
    void missingRoomsAreLeftOutOfTheSums();
    void typesAndClientsInTheOrderTheyCome();
};

void TestBuilding::madeOnlyWithAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept"); // empty: refused
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << "   " << "";
    QTest::newRow("tab and line break") << "\t\n" << "";
    // Unicode counts the no-break space as white space too, so a name made of it alone would look
    // empty.
    QTest::newRow("no-break blank") << "\u00A0" << "";
    QTest::newRow("blanks around") << "  Villa Diallo \n" << "Villa Diallo";
    // Only the ends are trimmed: the two blanks between the words are part of the name.
    QTest::newRow("blanks inside stay") << "Villa  Diallo" << "Villa  Diallo";
}

void TestBuilding::madeOnlyWithAName()
{
    QFETCH(QString, name);
    QFETCH(QString, kept);
    const std::optional<Building> made = Building::make(QStringLiteral("b1"), name, {});
    // A refused name has no clean form; value_or() turns that into the empty string by which the
    // rows mark a refusal. The helper and make() are thus held to the same rule.
    QCOMPARE(Building::cleanName(name).value_or(QString()), kept);
    if (kept.isEmpty()) {
        QVERIFY(!made);
        return;
    }
    QVERIFY(made);
    QCOMPARE(made->name(), kept);
    QCOMPARE(made->id(), QStringLiteral("b1"));
    // The name is a good one at this point, so the empty id alone is the reason for the refusal.
    QVERIFY(!Building::make(QString(), name, {})); // and an id
}

// A room given again is dropped and the first mention keeps its place: 3, 0, 3, 2, 0 becomes 3, 0,
// 2. The order is the caller's and is not sorted by place in the list.
void TestBuilding::roomsKeepTheirOrderOnce()
{
    const QList<ProjetRecord> list = records(4);
    const Building made = building(QStringLiteral("b1"), QStringLiteral("Villa"),
                                   { at(list, 3), at(list, 0), at(list, 3), at(list, 2), at(list, 0) });
    QCOMPARE(made.rooms(), QList<RoomRef>({ at(list, 3), at(list, 0), at(list, 2) }));
    // Two calls in a row must differ, as the list functions find a building by its id alone.
    QVERIFY(Building::newId() != Building::newId());
    QVERIFY(!Building::newId().isEmpty());
}

void TestBuilding::aRoomIsItsPlaceAndTheDigestOfItsInputs()
{
    // Values that a digest of rounded text would blur: 0.1 + 0.2 is 0.30000000000000004, 0.1 * 0.2
    // is 0.020000000000000004, and the last total is a negative zero.
    const ProjetRecord saved = record({ 270, 0.1 + 0.2, 0, 297, 336, 0.1 * 0.2, 2400, -0.0 }, 7);
    const std::optional<RoomRef> room = RoomRef::of(12, saved);
    QVERIFY(room);
    QCOMPARE(room->index, 12);
    // The digest that the record's saved inputs are named by.
    QVERIFY(SavedInputs(QStringLiteral("/kept")).fileName(saved).endsWith(u'-' + room->digest + QStringLiteral(".json")));
    // The same length that the JSON reader asks for; see the rows with a digest too short or not
    // hexadecimal.
    QCOMPARE(room->digest.size(), 16);

    ProjetRecord other = saved;
    // 0.3 is the double just below 0.1 + 0.2. The place stays 12, so the digest alone has to tell
    // the two records apart.
    other.values[1] = 0.3; // the last bit of one total
    QVERIFY(RoomRef::of(12, other)->digest != room->digest);
    // Restored first, so that the NaN is the one difference from a record that was accepted.
    other = saved;
    other.values[0] = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!RoomRef::of(12, other)); // no list holds it
}

void TestBuilding::jsonRoundTrips()
{
    const QList<ProjetRecord> list = records(3);
    // The rooms are given as 2 then 0, so a writer that sorted them would be caught, and the name
    // has letters outside ASCII, which must survive the encoding of the file.
    const Building made = building(QStringLiteral("b1"), QStringLiteral("Villa « Ɓaldé »"), { at(list, 2), at(list, 0) });
    const QJsonObject json = made.toJson();
    QCOMPARE(json.value(QLatin1StringView("id")).toString(), QStringLiteral("b1"));
    QCOMPARE(json.value(QLatin1StringView("name")).toString(), QStringLiteral("Villa « Ɓaldé »"));
    const QJsonArray rooms = json.value(QLatin1StringView("rooms")).toArray();
    QCOMPARE(rooms.size(), 2);
    QCOMPARE(rooms[0].toObject().value(QLatin1StringView("index")).toInteger(), 2);
    QCOMPARE(rooms[0].toObject().value(QLatin1StringView("digest")).toString(), at(list, 2).digest);
    // Through the text too, as the file holds it.
    const QJsonObject read = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    // Compares whole buildings, so the id, the name and the rooms in their order all have to come
    // back.
    QCOMPARE(Building::fromJson(read), std::optional<Building>(made));
}

// The reader is strict: it refuses what toJson() would not have written instead of mending it.
// Each refused row departs from the accepted "whole" row in one respect, so a failure points to
// the rule concerned.
void TestBuilding::jsonTakesOnlyWhatItWrites_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("taken");
    const QByteArray room = R"({"index":3,"digest":"0123456789abcdef"})";
    // Wraps the text of the rooms in an otherwise valid building, for the rows whose subject is
    // the rooms; the others spell out the whole object.
    const auto villa = [](const QByteArray& rooms) { return R"({"id":"b1","name":"Villa","rooms":[)" + rooms + "]}"; };
    QTest::newRow("whole") << villa(room) << true;
    QTest::newRow("no rooms") << villa({}) << true;
    // JSON has one kind of number, so 3.0 is the whole number 3 and is taken, unlike 1.5 below.
    QTest::newRow("index written 3.0") << villa(R"({"index":3.0,"digest":"0123456789abcdef"})") << true;
    QTest::newRow("no id") << R"({"name":"Villa","rooms":[)" + room + "]}" << false;
    QTest::newRow("empty id") << R"({"id":"","name":"Villa","rooms":[)" + room + "]}" << false;
    QTest::newRow("id a number") << R"({"id":1,"name":"Villa","rooms":[)" + room + "]}" << false;
    QTest::newRow("blank name") << R"({"id":"b1","name":"  ","rooms":[)" + room + "]}" << false;
    // Building::make() would trim this name. The reader refuses it, since a building never holds,
    // and so never writes, a name with blanks around it.
    QTest::newRow("name with blanks around") << R"({"id":"b1","name":" Villa","rooms":[)" + room + "]}" << false;
    QTest::newRow("rooms not a list") << QByteArray(R"({"id":"b1","name":"Villa","rooms":{}})") << false;
    // Here too the reader is stricter than make(), which drops the second mention and keeps the
    // building.
    QTest::newRow("a room twice") << villa(room + "," + room) << false;
    QTest::newRow("a room not an object") << villa("3") << false;
    QTest::newRow("negative place") << villa(R"({"index":-1,"digest":"0123456789abcdef"})") << false;
    QTest::newRow("place not whole") << villa(R"({"index":1.5,"digest":"0123456789abcdef"})") << false;
    QTest::newRow("place a text") << villa(R"({"index":"1","digest":"0123456789abcdef"})") << false;
    // Fifteen digits, one fewer than a digest has.
    QTest::newRow("digest too short") << villa(R"({"index":1,"digest":"0123456789abcde"})") << false;
    // Digests are compared as text, so a single spelling is allowed: the same digits in capitals
    // would never match a record's digest.
    QTest::newRow("digest in capitals") << villa(R"({"index":1,"digest":"0123456789ABCDEF"})") << false;
    QTest::newRow("digest not hexadecimal") << villa(R"({"index":1,"digest":"0123456789abcdeg"})") << false;
}

void TestBuilding::jsonTakesOnlyWhatItWrites()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, taken);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Guards the rows themselves: a slip in their JSON fails here and does not pass for a refusal
    // by fromJson().
    QVERIFY(document.isObject());
    QCOMPARE(Building::fromJson(document.object()).has_value(), taken);
}

// The id decides whether a building is already there. The second attempt carries another name
// under the id b1, and the list still comes back as it was, with the name "Villa".
void TestBuilding::createAddsOnce()
{
    const QList<ProjetRecord> list = records(3);
    const Building villa = building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 1), at(list, 0) });
    const Building bureau = building(QStringLiteral("b2"), QStringLiteral("Bureau"));
    QList<Building> buildings = BuildingList::create({}, villa);
    buildings = BuildingList::create(buildings, bureau);
    QCOMPARE(buildings, QList<Building>({ villa, bureau }));
    // Made again (a change tried twice), it is not added twice.
    QCOMPARE(BuildingList::create(buildings, villa.renamed(QStringLiteral("Autre"))), buildings);
    QCOMPARE(BuildingList::find(buildings, QStringLiteral("b2")), std::optional<Building>(bureau));
    QCOMPARE(BuildingList::find(buildings, QStringLiteral("b3")), std::nullopt);
}

// The new name is cleaned as in make(), so the blanks around "Villa Diallo" are gone. A name of
// blanks alone is refused, and the list comes back unchanged.
void TestBuilding::renameKeepsEverythingElse()
{
    const QList<ProjetRecord> list = records(2);
    const QList<Building> buildings { building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 1) }),
                                      building(QStringLiteral("b2"), QStringLiteral("Bureau"), { at(list, 0) }) };
    const QList<Building> renamed = BuildingList::rename(buildings, QStringLiteral("b1"), QStringLiteral("  Villa Diallo "));
    QCOMPARE(names(renamed), QStringList({ "Villa Diallo", "Bureau" }));
    QCOMPARE(renamed[0].id(), QStringLiteral("b1"));
    QCOMPARE(renamed[0].rooms(), buildings[0].rooms());
    QCOMPARE(renamed[1], buildings[1]);
    QCOMPARE(BuildingList::rename(buildings, QStringLiteral("b1"), QStringLiteral(" \t")), buildings);
}

// New rooms go to the end in the order given, skipping those already in and repeats within the
// request: 3, 1 with 4, 1, 0, 4 added becomes 3, 1, 4, 0.
void TestBuilding::addRoomsSkipsThoseIn()
{
    const QList<ProjetRecord> list = records(5);
    const QList<Building> buildings { building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 3), at(list, 1) }),
                                      building(QStringLiteral("b2"), QStringLiteral("Bureau"), { at(list, 1) }) };
    const QList<Building> added
        = BuildingList::addRooms(buildings, QStringLiteral("b1"), { at(list, 4), at(list, 1), at(list, 0), at(list, 4) });
    QCOMPARE(added[0].rooms(), QList<RoomRef>({ at(list, 3), at(list, 1), at(list, 4), at(list, 0) }));
    // The other building already had room 1 and keeps just that: rooms are unique within a
    // building, not across the list.
    QCOMPARE(added[1], buildings[1]);
}

void TestBuilding::removeRoomLeavesTheOthers()
{
    const QList<ProjetRecord> list = records(3);
    const QList<Building> buildings {
        building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 0), at(list, 1), at(list, 2) }),
        building(QStringLiteral("b2"), QStringLiteral("Bureau"), { at(list, 1) }),
    };
    // The room is named by its whole reference, place and digest, and the two left keep their
    // order.
    const QList<Building> removed = BuildingList::removeRoom(buildings, QStringLiteral("b1"), at(list, 1));
    QCOMPARE(removed[0].rooms(), QList<RoomRef>({ at(list, 0), at(list, 2) }));
    QCOMPARE(removed[1], buildings[1]); // the same room stays in another building
    // A building may be left with no room.
    const QList<Building> emptied = BuildingList::removeRoom(removed, QStringLiteral("b2"), at(list, 1));
    QVERIFY(emptied[1].rooms().isEmpty());
    QCOMPARE(emptied[1].name(), QStringLiteral("Bureau"));
}

// Two buildings share room 0, and removing one leaves the other's reference to it in place. The
// remaining buildings keep their order.
void TestBuilding::removeTakesTheBuildingOnly()
{
    const QList<ProjetRecord> list = records(2);
    const QList<Building> buildings { building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 0) }),
                                      building(QStringLiteral("b2"), QStringLiteral("Bureau"), { at(list, 0) }),
                                      building(QStringLiteral("b3"), QStringLiteral("École"), { at(list, 1) }) };
    QCOMPARE(BuildingList::remove(buildings, QStringLiteral("b2")), QList<Building>({ buildings[0], buildings[2] }));
}

// The new room takes the old one's position, then repeats are dropped from the front. With rooms
// 0, 1, 2: 5 for 1 gives 0, 5, 2; 0 for 2 gives 0, 1, 0 and so 0, 1; 2 for 0 gives 2, 1, 2 and so
// 2, 1.
void TestBuilding::replaceRoomTakesItsPlace()
{
    const QList<ProjetRecord> list = records(6);
    const QList<Building> buildings {
        building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 0), at(list, 1), at(list, 2) }),
        building(QStringLiteral("b2"), QStringLiteral("Bureau"), { at(list, 1) }),
    };
    const auto rooms = [&](const QList<Building>& changed) { return changed[0].rooms(); };
    // The project taken up and saved again is the last of the list.
    QCOMPARE(rooms(BuildingList::replaceRoom(buildings, QStringLiteral("b1"), at(list, 1), at(list, 5))),
             QList<RoomRef>({ at(list, 0), at(list, 5), at(list, 2) }));
    // The second building holds the old room as well and keeps it: a replacement reaches only the
    // building named.
    QCOMPARE(BuildingList::replaceRoom(buildings, QStringLiteral("b1"), at(list, 1), at(list, 5))[1], buildings[1]);
    // A replacement already in the building is kept once, at the first of its places.
    QCOMPARE(rooms(BuildingList::replaceRoom(buildings, QStringLiteral("b1"), at(list, 2), at(list, 0))),
             QList<RoomRef>({ at(list, 0), at(list, 1) }));
    QCOMPARE(rooms(BuildingList::replaceRoom(buildings, QStringLiteral("b1"), at(list, 0), at(list, 2))),
             QList<RoomRef>({ at(list, 2), at(list, 1) }));
    // A building without the old room is left as it is.
    QCOMPARE(BuildingList::replaceRoom(buildings, QStringLiteral("b1"), at(list, 4), at(list, 5)), buildings);
}

void TestBuilding::changesToAGoneBuildingChangeNothing()
{
    // Another copy of the application deleted it meanwhile.
    const QList<ProjetRecord> list = records(2);
    const QList<Building> buildings { building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 0) }) };
    // Each call below would alter b1 if it ignored the id, so an unchanged list shows that the id
    // was looked up and not found.
    const QString gone = QStringLiteral("b9");
    QCOMPARE(BuildingList::rename(buildings, gone, QStringLiteral("Autre")), buildings);
    QCOMPARE(BuildingList::addRooms(buildings, gone, { at(list, 1) }), buildings);
    QCOMPARE(BuildingList::removeRoom(buildings, gone, at(list, 0)), buildings);
    QCOMPARE(BuildingList::remove(buildings, gone), buildings);
    QCOMPARE(BuildingList::replaceRoom(buildings, gone, at(list, 0), at(list, 1)), buildings);
}

// A reference holds only if the record at its place has its digest. Both are needed: the place
// alone would take a stranger's record after a shift, and the digest alone would find a record
// that has moved. What fails stays in the result without a record and is counted as missing.
void TestBuilding::roomsAreTakenOnlyAtTheirPlace()
{
    const QList<ProjetRecord> list = records(4);
    const Building villa = building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 2), at(list, 0), at(list, 3) });

    const ResolvedBuilding whole(villa, list);
    QCOMPARE(whole.missing(), 0);
    QCOMPARE(whole.rooms().size(), 3);
    // The result follows the building's order, 2, 0, 3, and not the list's.
    QCOMPARE(whole.rooms()[0].record, std::optional<ProjetRecord>(list[2]));
    QCOMPARE(whole.rooms()[1].record, std::optional<ProjetRecord>(list[0]));
    QCOMPARE(whole.rooms()[0].ref, at(list, 2));

    // The list as a damaged store gives it, its second record unread: every record after it moves
    // up one place. The room at 2 is not looked for at 1, where its record now is.
    QList<ProjetRecord> shifted = list;
    shifted.removeAt(1);
    const ResolvedBuilding afterDamage(villa, shifted);
    // Three records remain, the old 0, 2 and 3. Place 2 now holds the old 3, whose digest differs,
    // place 0 is untouched, and place 3 is past the end: two are missing.
    QCOMPARE(afterDamage.missing(), 2);
    QCOMPARE(afterDamage.rooms()[0].record, std::nullopt);      // another record at its place
    QCOMPARE(afterDamage.rooms()[1].record, std::optional<ProjetRecord>(list[0]));
    QCOMPARE(afterDamage.rooms()[2].record, std::nullopt);      // past the end of the list
    QCOMPARE(afterDamage.rooms()[2].ref, at(list, 3));          // still named, to be told

    // Another store's list: records of their own at every place.
    QList<ProjetRecord> foreign = records(4);
    for (ProjetRecord& other : foreign)
        other.name = QStringLiteral("Autre client");
    // Totals, project names and dates are the same as in the first list; another client is enough
    // for none of the rooms to match.
    QCOMPARE(ResolvedBuilding(villa, foreign).missing(), 3);
    QCOMPARE(ResolvedBuilding(villa, {}).missing(), 3);

    // A place that no list has.
    const Building odd = villa.withRooms({ RoomRef { -1, at(list, 0).digest } });
    // The digest belongs to a real record of the list, so the place alone makes the room missing.
    // A negative index has to be caught before the list is accessed.
    QCOMPARE(ResolvedBuilding(odd, list).missing(), 1);
}

// Floating-point addition depends on its order, and these rows fix that order: a category's total
// is added room by room as the building lists them, and the load is added from the rooms' own
// loads. Grouping or sorting the additions otherwise would change the last bits, or whole units
// beside large values.
void TestBuilding::sums_data()
{
    // Each room's totals; each category's expected total; the rooms' loads added.
    QTest::addColumn<QList<QList<double>>>("rooms");
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<double>("load");
    const QList<double> zeros(8, 0.0);
    // Totals with a value in the first category and zeros in the other seven, so a room's load
    // equals that value and both sums can be followed on one number.
    const auto first = [](double value) {
        QList<double> totals(8, 0.0);
        totals[0] = value;
        return totals;
    };

    // 1 is lost beside 1e16 (whose neighbours are 2 apart), and found again once 1e16 is gone.
    QTest::newRow("1e16, 1, -1e16") << QList<QList<double>> { first(1e16), first(1), first(-1e16) } << first(0.0) << 0.0;
    // The same three rooms in another order: 1e16 - 1e16 is 0, and 0 + 1 is 1.
    QTest::newRow("1e16, -1e16, 1") << QList<QList<double>> { first(1e16), first(-1e16), first(1) } << first(1.0) << 1.0;
    QTest::newRow("0.1, 0.2, 0.3") << QList<QList<double>> { first(0.1), first(0.2), first(0.3) } << first(0.6000000000000001)
                                   << 0.6000000000000001;
    // 0.3 + 0.2 is 0.5 and 0.1 more is 0.6, while the row above passes through 0.30000000000000004
    // and ends one step higher.
    QTest::newRow("0.3, 0.2, 0.1") << QList<QList<double>> { first(0.3), first(0.2), first(0.1) } << first(0.6) << 0.6;
    // A room's load adds its totals from the first to the last.
    QTest::newRow("one room, 0.1 + 0.2 + 0.3")
        << QList<QList<double>> { { 0.1, 0.2, 0.3, 0, 0, 0, 0, 0 } } << QList<double> { 0.1, 0.2, 0.3, 0, 0, 0, 0, 0 }
        << 0.6000000000000001;
    // The same three values in reverse within a single room: the categories' totals are merely
    // copied, and the load alone shows the order of the additions.
    QTest::newRow("one room, 0.3 + 0.2 + 0.1")
        << QList<QList<double>> { { 0.3, 0.2, 0.1, 0, 0, 0, 0, 0 } } << QList<double> { 0.3, 0.2, 0.1, 0, 0, 0, 0, 0 } << 0.6;
    // The building's load adds the rooms' loads, 1e16 and -1e16 (each room lost its 1), not the
    // building's totals, 0 and 1.
    QTest::newRow("rooms' loads, not totals")
        << QList<QList<double>> { { 1e16, 1, 0, 0, 0, 0, 0, 0 }, first(-1e16) } << QList<double> { 0, 1, 0, 0, 0, 0, 0, 0 }
        << 0.0;
    // Every category on its own.
    QTest::newRow("eight categories") << QList<QList<double>> { { 1, 2, 3, 4, 5, 6, 7, 8 }, { 0.5, 0.25, 0, 0, 0, 0, 0, 1e-7 } }
                                      << QList<double> { 1.5, 2.25, 3, 4, 5, 6, 7, 8.0000001 } << 36.7500001;
    // From 0: a room whose totals are all -0 has the load -0, and the building 0.
    QTest::newRow("negative zeros") << QList<QList<double>> { QList<double>(8, -0.0) } << zeros << 0.0;
    // With nothing to add, both kinds of sum stay at the zero they start from.
    QTest::newRow("no room") << QList<QList<double>> {} << zeros << 0.0;
}

void TestBuilding::sums()
{
    QFETCH(QList<QList<double>>, rooms);
    QFETCH(QList<double>, totals);
    QFETCH(double, load);
    QList<ProjetRecord> list;
    QList<RoomRef> refs;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        // Starts at zero and takes a copy of the row's totals; a row must not give more than
        // eight, or the copy would run past the array.
        std::array<double, 8> values {};
        std::copy(rooms[i].begin(), rooms[i].end(), values.begin());
        list.append(record(values, int(i)));
        // The record has to be in the list first, since the reference is made from its entry
        // there. All rooms then resolve against this same list, and none is missing from the sums.
        refs.append(at(list, i));
    }
    const ResolvedBuilding resolved(building(QStringLiteral("b1"), QStringLiteral("Villa"), refs), list);
    // Compared bit by bit, and the message counts the categories from 1.
    for (std::size_t c = 0; c < 8; ++c)
        QVERIFY2(sameBits(resolved.totals()[c], totals[qsizetype(c)]), qPrintable(QStringLiteral("category %1").arg(c + 1)));
    QVERIFY(sameBits(resolved.load(), load));
}

// The middle room's project is renamed after the building was made, so its digest no longer
// matches and it counts for nothing. Were it still added, the second total would be 5 and the load
// 6, as 1e16 + 6 is exact and -1e16 then leaves 6.
void TestBuilding::missingRoomsAreLeftOutOfTheSums()
{
    const QList<ProjetRecord> list { record({ 1e16, 0, 0, 0, 0, 0, 0, 0 }, 0), record({ 1, 5, 0, 0, 0, 0, 0, 0 }, 1),
                                     record({ -1e16, 0, 0, 0, 0, 0, 0, 0 }, 2) };
    const Building villa = building(QStringLiteral("b1"), QStringLiteral("Villa"), { at(list, 0), at(list, 1), at(list, 2) });
    QList<ProjetRecord> changed = list;
    changed[1].projet = QStringLiteral("Une autre pièce");
    const ResolvedBuilding resolved(villa, changed);
    QCOMPARE(resolved.missing(), 1);
    QVERIFY(sameBits(resolved.totals()[0], 0.0));
    QVERIFY(sameBits(resolved.totals()[1], 0.0));
    QVERIFY(sameBits(resolved.load(), 0.0));
    // Two rooms of the type are left: the missing one is not counted here either.
    QCOMPARE(resolved.types(), QList<TypeCount>({ { QStringLiteral("climatiseur murale"), 2 } }));
}

// Types and clients are listed by first appearance in the building, which starts with record 1, so
// "climatiseur murale" and Ndiaye come before "split" and Diallo. Types are compared exactly:
// "Split" is counted apart from "split".
void TestBuilding::typesAndClientsInTheOrderTheyCome()
{
    const QList<ProjetRecord> list {
        record({}, 0, QStringLiteral("split"), QStringLiteral("Diallo")),
        record({}, 1, QStringLiteral("climatiseur murale"), QStringLiteral("Ndiaye")),
        record({}, 2, QStringLiteral("split"), QStringLiteral("Diallo")),
        record({}, 3, QStringLiteral("cassette"), QStringLiteral("Ɓaldé")),
        record({}, 4, QStringLiteral("Split"), QStringLiteral("Ndiaye")),
        record({}, 5, QStringLiteral("gainable"), QStringLiteral("Sow")),
    };
    // The digest is that of record 5, which is in the list, but place 9 is past its six entries.
    // The room is therefore missing, and its type "gainable" and its client Sow appear in neither
    // result.
    const RoomRef gone { 9, at(list, 5).digest };
    const Building villa = building(QStringLiteral("b1"), QStringLiteral("Villa"),
                                    { at(list, 1), at(list, 0), at(list, 2), at(list, 3), at(list, 4), gone });
    const ResolvedBuilding resolved(villa, list);
    QCOMPARE(resolved.types(), QList<TypeCount>({ { QStringLiteral("climatiseur murale"), 1 },
                                                  { QStringLiteral("split"), 2 },
                                                  { QStringLiteral("cassette"), 1 },
                                                  { QStringLiteral("Split"), 1 } }));
    QCOMPARE(resolved.clients(), QStringList({ "Ndiaye", "Diallo", "Ɓaldé" })); // the missing room's client is not known
    QCOMPARE(resolved.missing(), 1);
}

// These tests open no window, so the macro's main() creates a QCoreApplication and needs no
// display. The moc output is included below because the Q_OBJECT class is declared in a source
// file, not in a header.
QTEST_GUILESS_MAIN(TestBuilding)
#include "test_building.moc"
