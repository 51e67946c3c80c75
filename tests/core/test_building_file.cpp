#include "file_bytes.h"
#include "disk_faults.h"
#include "building/building_list.h"
#include "building/buildings_file.h"
#include "building/resolved_building.h"
#include "projects/projet_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using FileBytes::contents;
using FileBytes::writeFile;

ProjetRecord record(const QString& client, int number)
{
    return ProjetRecord::make({ double(number), 1, 2, 3, 4, 5, 6, 7 }, QStringLiteral("climatiseur murale"), client,
                              QStringLiteral("Pièce %1").arg(number), QDate(2024, 3, 15),
                              QDateTime::fromMSecsSinceEpoch(1710000000000 + number, Qt::UTC));
}

Building building(const QString& id, const QString& name, const QList<RoomRef>& rooms = {})
{
    return *Building::make(id, name, rooms);
}

// A building of the file's test, with rooms enough to make its text long.
Building large(int i, int rooms)
{
    QList<RoomRef> refs;
    for (int room = 0; room < rooms; ++room)
        refs.append(RoomRef { room, QStringLiteral("0123456789abcdef") });
    return building(QStringLiteral("large-%1").arg(i), QStringLiteral("Bâtiment %1").arg(i), refs);
}

QStringList names(const QList<Building>& buildings)
{
    QStringList list;
    for (const Building& b : buildings)
        list.append(b.name());
    return list;
}

// The file's text as JSON, read without BuildingsFile, which keeps a damaged file aside.
QJsonObject parsed(const QString& path)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(contents(path), &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

BuildingsFile::Change creating(const Building& made)
{
    return [made](const QList<Building>& now) { return BuildingList::create(now, made); };
}

}

// The buildings' file beside the store: written whole, read back, a damaged file kept aside and
// told, two copies of the application at once, a change killed, a full disk.
class TestBuildingFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fileIsBesideTheStore();
    void fileIsBesideWhereALinkedStoreLeads();
    void noFileIsNoBuildings();
    void changesAreWrittenWholeAndReadBack();
    void aChangeThatChangesNothingWritesNothing();
    void damagedFileIsKeptAsideAndTold_data();
    void damagedFileIsKeptAsideAndTold();
    void aChangeKeepsADamagedFileAsideFirst();
    void unreadableFileIsToldAndNeverReplaced();
    void roomsOfAnotherOrDamagedStoreAreMissing();
    void twoCopiesKeepEveryBuilding();
    void aKilledChangeLeavesTheLastWholeList();
    void fileSizeLimitLeavesTheFileAsItWas();
    void fullDiskLeavesTheFileAsItWas();

private:
    [[nodiscard]] QString storeFile() const { return m_dir->filePath(QStringLiteral("Brisaven.ini")); }
    [[nodiscard]] QString buildingsFile() const { return m_dir->filePath(QStringLiteral("Brisaven-buildings.json")); }
    [[nodiscard]] QStringList beside() const
    {
        return QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven-buildings.json*") }, QDir::AllEntries | QDir::Hidden);
    }
    [[nodiscard]] static QString helper()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/building_helper");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBuildingFile::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestBuildingFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestBuildingFile::fileIsBesideTheStore()
{
    QCOMPARE(BuildingsFile(ProjetStore(storeFile())).fileName(), buildingsFile());
    QCOMPARE(BuildingsFile(ProjetStore()).fileName(),
             QFileInfo(ProjetStore::userFileName()).absolutePath() + QStringLiteral("/Brisaven-buildings.json"));
}

void TestBuildingFile::fileIsBesideWhereALinkedStoreLeads()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shortcut on Windows, not a symbolic link");
#endif
    const QString real = m_dir->filePath(QStringLiteral("dotfiles/brisaven.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(real).absolutePath()));
    QCOMPARE(ProjetStore(real).append(record(QStringLiteral("Diallo"), 0)), std::nullopt);
    QVERIFY(QFile::link(QStringLiteral("dotfiles/brisaven.ini"), storeFile()));
    QCOMPARE(BuildingsFile(ProjetStore(storeFile())).fileName(),
             m_dir->filePath(QStringLiteral("dotfiles/brisaven-buildings.json")));
}

void TestBuildingFile::noFileIsNoBuildings()
{
    const BuildingsFile::Reading read = BuildingsFile(buildingsFile()).read();
    QVERIFY(read.buildings.isEmpty());
    QVERIFY(!read.damaged);
    QCOMPARE(read.notice, std::nullopt);
    QVERIFY(beside().isEmpty()); // reading writes nothing
}

void TestBuildingFile::changesAreWrittenWholeAndReadBack()
{
    const ProjetStore store(storeFile());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(store.append(record(QStringLiteral("Diallo"), i)), std::nullopt);
    const QList<ProjetRecord> records = store.read().records;
    const auto room = [&](qsizetype i) { return *RoomRef::of(i, records[i]); };
    const BuildingsFile file(store);

    const Building villa = building(QStringLiteral("b1"), QStringLiteral("Villa"), { room(2), room(0) });
    BuildingsFile::Changed changed = file.change(creating(villa));
    QCOMPARE(changed.failure, std::nullopt);
    QCOMPARE(changed.buildings, QList<Building>({ villa }));
    // The file's text: the version and each building whole, its rooms in order.
    const QByteArray text = "{\"buildings\":[{\"id\":\"b1\",\"name\":\"Villa\",\"rooms\":[{\"digest\":\""
        + room(2).digest.toLatin1() + "\",\"index\":2},{\"digest\":\"" + room(0).digest.toLatin1()
        + "\",\"index\":0}]}],\"version\":1}";
    QCOMPARE(contents(buildingsFile()), text);

    const QString b1 = QStringLiteral("b1");
    const QString b2 = QStringLiteral("b2");
    const QList<std::pair<const char*, BuildingsFile::Change>> changes {
        { "create", creating(building(QStringLiteral("b2"), QStringLiteral("Bureau"), { room(1) })) },
        { "rename", [&](const QList<Building>& now) { return BuildingList::rename(now, b1, QStringLiteral("Villa Diallo")); } },
        { "add rooms", [&](const QList<Building>& now) { return BuildingList::addRooms(now, b1, { room(3), room(2) }); } },
        { "remove a room", [&](const QList<Building>& now) { return BuildingList::removeRoom(now, b1, room(0)); } },
        { "replace a room", [&](const QList<Building>& now) { return BuildingList::replaceRoom(now, b2, room(1), room(3)); } },
        { "delete", [&](const QList<Building>& now) { return BuildingList::remove(now, b1); } },
    };
    QList<Building> expected { villa };
    for (const auto& [what, change] : changes) {
        expected = change(expected);
        changed = file.change(change);
        if (changed.failure || changed.buildings != expected)
            QFAIL(what);
        // What a new start of the application reads.
        const BuildingsFile::Reading read = BuildingsFile(ProjetStore(storeFile())).read();
        if (read.buildings != expected || read.damaged || read.notice)
            QFAIL(what);
    }
    QCOMPARE(expected, QList<Building>({ building(QStringLiteral("b2"), QStringLiteral("Bureau"), { room(3) }) }));
    QCOMPARE(beside(), QStringList({ "Brisaven-buildings.json" })); // no lock, nothing of the writes left
    QCOMPARE(store.read().records, records);                       // and the projects as they were
}

void TestBuildingFile::aChangeThatChangesNothingWritesNothing()
{
    const BuildingsFile file(buildingsFile());
    const auto removing = [](const QList<Building>& now) { return BuildingList::remove(now, QStringLiteral("b1")); };
    const BuildingsFile::Changed none = file.change(removing);
    QCOMPARE(none.failure, std::nullopt);
    QVERIFY(beside().isEmpty());

    QCOMPARE(file.change(creating(building(QStringLiteral("b1"), QStringLiteral("Villa")))).failure, std::nullopt);
    const QDateTime written = QFileInfo(buildingsFile()).lastModified();
    const QByteArray before = contents(buildingsFile());
    QTest::qWait(20);
    QCOMPARE(file.change(creating(building(QStringLiteral("b1"), QStringLiteral("Villa")))).failure, std::nullopt);
    const auto blank = [](const QList<Building>& now) { return BuildingList::rename(now, QStringLiteral("b1"), QStringLiteral(" ")); };
    QCOMPARE(file.change(blank).failure, std::nullopt);
    QCOMPARE(QFileInfo(buildingsFile()).lastModified(), written);
    QCOMPARE(contents(buildingsFile()), before);
}

void TestBuildingFile::damagedFileIsKeptAsideAndTold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("readable");
    const QByteArray villa = R"({"id":"b1","name":"Villa","rooms":[{"digest":"0123456789abcdef","index":2}]})";
    const QByteArray bureau = R"({"id":"b2","name":"Bureau","rooms":[]})";
    const QByteArray whole = R"({"buildings":[)" + villa + ',' + bureau + R"(],"version":1})";
    QTest::newRow("not JSON") << QByteArray("projet_db=1\n\x01\x02") << QStringList();
    QTest::newRow("cut short") << whole.left(whole.size() - 12) << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("a list, not an object") << "[" + villa + "]" << QStringList();
    QTest::newRow("a later version") << R"({"buildings":[)" + villa + R"(],"version":2})" << QStringList();
    QTest::newRow("no version") << R"({"buildings":[)" + villa + "]}" << QStringList();
    QTest::newRow("no buildings") << QByteArray(R"({"version":1})") << QStringList();
    QTest::newRow("one building unreadable")
        << R"({"buildings":[)" + villa + R"(,{"id":"b3","name":" ","rooms":[]},)" + bureau + R"(],"version":1})"
        << QStringList({ "Villa", "Bureau" });
    QTest::newRow("an element that is no object")
        << R"({"buildings":[)" + villa + R"(,3],"version":1})" << QStringList({ "Villa" });
    QTest::newRow("one id twice")
        << R"({"buildings":[)" + villa + R"(,{"id":"b1","name":"Autre","rooms":[]}],"version":1})" << QStringList({ "Villa" });
}

void TestBuildingFile::damagedFileIsKeptAsideAndTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, readable);
    QVERIFY(writeFile(buildingsFile(), bytes));
    const BuildingsFile file(buildingsFile());
    const auto copies = [this] {
        return QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven-buildings.json.damaged-*") });
    };

    // Told, kept aside as it was, and the file itself left for now.
    const BuildingsFile::Reading first = file.read();
    QVERIFY(first.damaged);
    QCOMPARE(names(first.buildings), readable);
    QCOMPARE(copies().size(), 1);
    QCOMPARE(first.keptCopy, m_dir->filePath(copies().constFirst()));
    QCOMPARE(contents(first.keptCopy), bytes);
    QCOMPARE(contents(buildingsFile()), bytes);
    QCOMPARE(first.notice.value_or(QString()),
             QStringLiteral("Certains bâtiments n'ont pas pu être lus. Une copie du fichier est gardée dans : ")
                 + QDir::toNativeSeparators(first.keptCopy));

    // Read again, the same damage is kept in the same copy.
    const BuildingsFile::Reading again = file.read();
    QCOMPARE(again.keptCopy, first.keptCopy);
    QCOMPARE(copies().size(), 1);

    // The next change writes what could be read, with itself.
    const BuildingsFile::Changed changed = file.change(creating(building(QStringLiteral("b9"), QStringLiteral("École"))));
    QCOMPARE(changed.failure, std::nullopt);
    QCOMPARE(changed.keptCopy, QString()); // the copy was made by the reading
    QCOMPARE(names(changed.buildings), readable + QStringList { "École" });
    const BuildingsFile::Reading after = file.read();
    QVERIFY(!after.damaged);
    QCOMPARE(after.notice, std::nullopt);
    QCOMPARE(after.buildings, changed.buildings);
    QCOMPARE(copies().size(), 1);
}

void TestBuildingFile::aChangeKeepsADamagedFileAsideFirst()
{
    // Damaged since it was last read: the change that meets it keeps it, and says where.
    const QByteArray damaged = R"({"buildings":[{"id":"b1","name":"Villa","rooms":[]},{"id":)";
    QVERIFY(writeFile(buildingsFile(), damaged));
    const BuildingsFile::Changed changed
        = BuildingsFile(buildingsFile()).change(creating(building(QStringLiteral("b2"), QStringLiteral("Bureau"))));
    QCOMPARE(changed.failure, std::nullopt);
    QVERIFY(!changed.keptCopy.isEmpty());
    QCOMPARE(contents(changed.keptCopy), damaged);
    QCOMPARE(names(changed.buildings), QStringList({ "Bureau" }));
    QCOMPARE(beside(), QStringList({ "Brisaven-buildings.json", QFileInfo(changed.keptCopy).fileName() }));
}

void TestBuildingFile::unreadableFileIsToldAndNeverReplaced()
{
    QVERIFY(QDir().mkpath(buildingsFile()));
    QVERIFY(writeFile(buildingsFile() + QStringLiteral("/kept.txt"), "kept"));
    const BuildingsFile file(buildingsFile());
    const QString reason = QStringLiteral("%1 est un dossier, pas un fichier.").arg(QDir::toNativeSeparators(buildingsFile()));

    const BuildingsFile::Reading read = file.read();
    QCOMPARE(read.notice.value_or(QString()), QStringLiteral("Les bâtiments n'ont pas pu être lus : ") + reason);
    QVERIFY(read.buildings.isEmpty());
    const BuildingsFile::Changed changed = file.change(creating(building(QStringLiteral("b1"), QStringLiteral("Villa"))));
    QCOMPARE(changed.failure.value_or(QString()),
             QStringLiteral("La modification des bâtiments n'a pas été enregistrée : ") + reason);
    QCOMPARE(contents(buildingsFile() + QStringLiteral("/kept.txt")), QByteArray("kept"));
    QCOMPARE(beside(), QStringList({ "Brisaven-buildings.json" }));
}

void TestBuildingFile::roomsOfAnotherOrDamagedStoreAreMissing()
{
    const ProjetStore store(storeFile());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(store.append(record(QStringLiteral("Diallo"), i)), std::nullopt);
    const QList<ProjetRecord> records = store.read().records;
    QList<RoomRef> rooms;
    for (qsizetype i = 0; i < records.size(); ++i)
        rooms.append(*RoomRef::of(i, records[i]));
    const Building villa = building(QStringLiteral("b1"), QStringLiteral("Villa"), rooms);
    QCOMPARE(BuildingsFile(store).change(creating(villa)).failure, std::nullopt);
    const auto missing = [&](const ProjetStore& in) {
        const QList<Building> kept = BuildingsFile(in).read().buildings;
        return kept.size() == 1 ? ResolvedBuilding(kept[0], in.read().records).missing() : -1;
    };
    QCOMPARE(missing(store), 0);

    // Another copy's saves come after: every room stays where it was.
    QProcess other;
    other.start(QCoreApplication::applicationDirPath() + QStringLiteral("/store_append_helper"),
                { storeFile(), QStringLiteral("Autre"), QStringLiteral("3") });
    QVERIFY(other.waitForFinished(60'000));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(store.read().records.size(), 6);
    QCOMPARE(missing(store), 0);

    // The buildings' file beside another store, of other projects.
    const QString elsewhere = m_dir->filePath(QStringLiteral("other/Brisaven.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    const ProjetStore foreign(elsewhere);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(foreign.append(record(QStringLiteral("Ndiaye"), i)), std::nullopt);
    QVERIFY(QFile::copy(buildingsFile(), BuildingsFile(foreign).fileName()));
    QCOMPARE(missing(foreign), 3);

    // The store damaged in its second project: the third comes up one place, and is not taken
    // for the second room, nor the third room found past the list's end.
    {
        QSettings settings(storeFile(), QSettings::IniFormat);
        QStringList texts = settings.value(QLatin1StringView(ProjetStore::key)).toStringList();
        texts[1] = QStringLiteral("{\"id\":");
        settings.setValue(QLatin1StringView(ProjetStore::key), texts.mid(0, 3));
    }
    const QList<ProjetRecord> damaged = store.read().records;
    QCOMPARE(damaged, QList<ProjetRecord>({ records[0], records[2] }));
    const ResolvedBuilding resolved(BuildingsFile(store).read().buildings.constFirst(), damaged);
    QCOMPARE(resolved.missing(), 2);
    QCOMPARE(resolved.rooms()[0].record, std::optional<ProjetRecord>(records[0]));
    QCOMPARE(resolved.rooms()[1].record, std::nullopt);
    QCOMPARE(resolved.rooms()[2].record, std::nullopt);
}

void TestBuildingFile::twoCopiesKeepEveryBuilding()
{
    constexpr int each = 25;
    QProcess first;
    QProcess second;
    first.start(helper(), { QStringLiteral("add"), buildingsFile(), QStringLiteral("A"), QString::number(each) });
    second.start(helper(), { QStringLiteral("add"), buildingsFile(), QStringLiteral("B"), QString::number(each) });
    // This copy deletes and renames meanwhile what it made before them.
    const BuildingsFile file(buildingsFile());
    QCOMPARE(file.change(creating(building(QStringLiteral("c1"), QStringLiteral("Gardé")))).failure, std::nullopt);
    QCOMPARE(file.change(creating(building(QStringLiteral("c2"), QStringLiteral("Supprimé")))).failure, std::nullopt);
    const auto removing = [](const QList<Building>& now) { return BuildingList::remove(now, QStringLiteral("c2")); };
    const auto renaming
        = [](const QList<Building>& now) { return BuildingList::rename(now, QStringLiteral("c1"), QStringLiteral("Renommé")); };
    QCOMPARE(file.change(removing).failure, std::nullopt);
    QCOMPARE(file.change(renaming).failure, std::nullopt);
    QVERIFY(first.waitForFinished(120'000) && second.waitForFinished(120'000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    QMap<QString, QStringList> byCopy;
    for (const Building& made : file.read().buildings)
        byCopy[made.name().section(u' ', 0, 0)] << made.name().section(u' ', 1);
    QStringList expected;
    for (int i = 0; i < each; ++i)
        expected << QString::number(i);
    QCOMPARE(byCopy.value(QStringLiteral("A")), expected);
    QCOMPARE(byCopy.value(QStringLiteral("B")), expected);
    QCOMPARE(byCopy.value(QStringLiteral("Renommé")), QStringList({ QString() }));
    QCOMPARE(byCopy.size(), 3);
}

void TestBuildingFile::aKilledChangeLeavesTheLastWholeList()
{
    qsizetype previous = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        QProcess changer;
        changer.start(helper(),
                      { QStringLiteral("add"), buildingsFile(), QStringLiteral("K%1").arg(attempt), QStringLiteral("0") });
        QVERIFY(changer.waitForReadyRead(10'000));
        if (attempt == 0)
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(buildingsFile()), 10'000);
        QTest::qWait(5 + QRandomGenerator::global()->bounded(40));
        changer.kill(); // as a crash or a power cut would, at any point of a change
        QVERIFY(changer.waitForFinished(10'000));

        // The file as the last change left it, whole.
        const QJsonObject json = parsed(buildingsFile());
        QCOMPARE(json.value(QLatin1StringView("version")).toInt(), 1);
        const BuildingsFile::Reading read = BuildingsFile(buildingsFile()).read();
        QVERIFY(!read.damaged);
        QVERIFY(read.buildings.size() >= previous); // nothing made earlier went missing
        previous = read.buildings.size();
    }
    QVERIFY(previous > 0);

    // The next change takes the lock of the killed one: at once when the lock names the dead
    // process, after QLockFile's 30 seconds when the kill came while the lock was being made. It
    // clears what writes cut short left, as the kill may have left one.
    QVERIFY(writeFile(buildingsFile() + QStringLiteral(".Ab12Cd"), "{\"buildings\":["));
    const BuildingsFile file(buildingsFile());
    std::optional<QString> failure;
    QElapsedTimer waited;
    waited.start();
    do
        failure = file.change(creating(building(QStringLiteral("last"), QStringLiteral("Dernier")))).failure;
    while (failure && waited.elapsed() < 45'000);
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven-buildings.json.??????") }, QDir::Files | QDir::Hidden),
             QStringList());
    QCOMPARE(file.read().buildings.size(), previous + 1);
}

void TestBuildingFile::fileSizeLimitLeavesTheFileAsItWas()
{
    // A disk that refuses the new list's last bytes, for any user: no file may grow much past the
    // file's own size.
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    const BuildingsFile file(buildingsFile());
    QCOMPARE(file.change(creating(large(0, 20))).failure, std::nullopt);
    const QByteArray before = contents(buildingsFile());
    BuildingsFile::Changed changed;
    {
        const DiskFaults::FileSizeLimit full(before.size() + 100);
        QVERIFY(full.active());
        changed = file.change(creating(large(1, 20)));
    }
    QCOMPARE(changed.failure.value_or(QString()),
             QStringLiteral("La modification des bâtiments n'a pas été enregistrée : le fichier %1 ne peut pas être écrit.")
                 .arg(QDir::toNativeSeparators(buildingsFile())));
    QCOMPARE(changed.buildings, QList<Building>({ large(0, 20) }));
    QVERIFY(contents(buildingsFile()) == before);
    QCOMPARE(beside(), QStringList({ "Brisaven-buildings.json" }));

    // Once the disk takes it, the same change is made once.
    QCOMPARE(file.change(creating(large(1, 20))).failure, std::nullopt);
    QCOMPARE(file.read().buildings, QList<Building>({ large(0, 20), large(1, 20) }));
}

void TestBuildingFile::fullDiskLeavesTheFileAsItWas()
{
#ifdef Q_OS_WIN
    QSKIP("no small file system can be mounted here on Windows; the Linux build runs this");
#endif
    // A file of 100 buildings, on a small file system of the helper's own filled up but for 16 KiB:
    // the new file does not fit beside it.
    const QString work = m_dir->filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    const BuildingsFile prepared(work + QStringLiteral("/before.json"));
    QCOMPARE(prepared.change([](QList<Building> now) {
        for (int i = 0; i < 100; ++i)
            now = BuildingList::create(now, large(i, 20));
        return now;
    }).failure,
             std::nullopt);
    const QByteArray before = contents(prepared.fileName());
    const QString script = QStringLiteral(
        "set -e\n"
        "mount -t tmpfs -o size=$((3 * %1 + 16 + 2048))k tmpfs \"$1\"\n"
        "cp \"$2/before.json\" \"$1/Brisaven-buildings.json\"\n"
        "avail=$(df -k --output=avail \"$1\" | tail -n 1)\n"
        "dd if=/dev/zero of=\"$1/filler\" bs=1024 count=$((avail - 16)) status=none\n"
        "\"$3\" full \"$1/Brisaven-buildings.json\" Plein \"$2/between.json\" \"$1/filler\" > \"$2/said.txt\"\n"
        "cp \"$1/Brisaven-buildings.json\" \"$2/end.json\"\n"
        "ls -A \"$1\" > \"$2/left.txt\"\n")
                               .arg(before.size() / 1024 + 1);
    const QString disk = m_dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    QProcess run;
    run.start(QStringLiteral("unshare"), { QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                           QStringLiteral("sh"), disk, work, helper() });
    if (!run.waitForFinished(120'000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("no small file system of our own here (unshare -rm and a tmpfs mount): ")
                         + QString::fromLocal8Bit(run.readAllStandardError()).trimmed()
                         + QStringLiteral("; the file-size limit covers the same failure for any user")));

    const QStringList said = QString::fromUtf8(contents(work + QStringLiteral("/said.txt"))).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(said.size(), 2);
    QCOMPARE(said[0], QStringLiteral("La modification des bâtiments n'a pas été enregistrée : le fichier %1 ne peut pas être "
                                     "écrit : l'espace disque est insuffisant.")
                          .arg(QDir::toNativeSeparators(disk + QStringLiteral("/Brisaven-buildings.json"))));
    QVERIFY(contents(work + QStringLiteral("/between.json")) == before);
    // Once there is room, the same change is made, after every building.
    QCOMPARE(said[1], QStringLiteral("done"));
    const QList<Building> after = BuildingsFile(work + QStringLiteral("/end.json")).read().buildings;
    QCOMPARE(after.size(), 101);
    QCOMPARE(after.mid(0, 100), BuildingsFile(prepared.fileName()).read().buildings);
    QCOMPARE(after.constLast().name(), QStringLiteral("Plein 0"));
    QCOMPARE(QString::fromUtf8(contents(work + QStringLiteral("/left.txt"))).split(u'\n', Qt::SkipEmptyParts),
             QStringList({ "Brisaven-buildings.json" }));
}

QTEST_GUILESS_MAIN(TestBuildingFile)
#include "test_building_file.moc"
