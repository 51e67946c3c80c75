/*
 * Prints building sheets to PDF in a temporary folder and checks their text, page breaks and file
 * names. The record and building helpers make the input, written() picks a file name and generates
 * the sheet, and textOf() reads it back through pdftotext as one line of text, so expectations are
 * plain strings. init() must have pointed PdfApi at the folder before a sheet is generated, and
 * cleanup() takes that setting back. Tests that read a PDF are skipped where the poppler tools are
 * absent; the file name table runs without them.
 */
#include "poppler_tools.h"
#include "pdf/building_sheet.h"
#include "pdf/pdf_api.h"
#include "pdf/pdf_document.h"
#include "projects/category_titles.h"
#include "projects/cooling_load.h"
#include "text/number_text.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixed, so the date line expected on the sheet does not depend on the day the tests run.
const QDate printedOn(2024, 3, 15);

using namespace PopplerTools;

// The text of one page, or of the whole document, as pdftotext lays it out line by line, its
// blanks and line breaks each made one blank.
QString textOf(const QString& pdf, int page = 0)
{
    // -layout keeps a table row on one line, which lets a test look for a whole row as one string.
    // Page 0 adds no range; page 3 adds -f 3 -l 3, first and last page alike.
    QStringList arguments { QStringLiteral("-layout") };
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-")).simplified();
}

// Expected numbers go through numberText, so the tests need no number format of their own.
QString number(double value)
{
    return QString::fromStdString(numberText(value));
}

// The texts come in the order type, client, title. All three are QString, so a swap would compile
// and show up only as a failing row. Date and time are fixed: records differ by the arguments
// alone.
ProjetRecord record(const std::array<double, 8>& totals, const QString& clim, const QString& name, const QString& projet)
{
    return ProjetRecord::make(totals, clim, name, projet, QDate(2023, 6, 5),
                              QDateTime::fromMSecsSinceEpoch(1710000000000, Qt::UTC));
}

Building building(const QString& id, const QString& name, const QList<RoomRef>& rooms = {})
{
    // The result is dereferenced unchecked, so a test must pass an id, a name and rooms that
    // make() accepts.
    return *Building::make(id, name, rooms);
}

// Every record of the list, in its order.
QList<RoomRef> roomsOf(const QList<ProjetRecord>& records)
{
    QList<RoomRef> rooms;
    // A reference holds the record's index beside a digest of it, so the list later given to
    // ResolvedBuilding must keep these records at the same places.
    for (qsizetype i = 0; i < records.size(); ++i)
        rooms.append(*RoomRef::of(i, records[i]));
    return rooms;
}

}

// The summary sheet of a building, read back with poppler's tools, and its file's name.
class TestBuildingSheet : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roomsLoadsAndSums();
    void headerRowOnEveryPageOfRooms();
    void missingRoomKeepsItsRow();
    void fileName_data();
    void fileName();

private:
    [[nodiscard]] std::optional<QString> written(const ResolvedBuilding& building, bool* unprinted = nullptr);

    std::unique_ptr<QTemporaryDir> m_documents;
};

void TestBuildingSheet::init()
{
    // QtTest calls init() before each test function and each data row, so a sheet left by an
    // earlier one cannot be taken for a new one.
    m_documents = std::make_unique<QTemporaryDir>();
    QVERIFY(m_documents->isValid());
    // The lambda owns a copy of the path and does not reach into m_documents when it is called.
    PdfApi::setDocumentsDirectory([path = m_documents->path()] { return path; });
}

void TestBuildingSheet::cleanup()
{
    // Cleared before the folder is deleted, so PdfApi is not left pointing at a path that is gone.
    PdfApi::setDocumentsDirectory({});
    m_documents.reset();
}

std::optional<QString> TestBuildingSheet::written(const ResolvedBuilding& building, bool* unprinted)
{
    QString failure;
    // Starts non-empty on purpose: generate() has to empty it for unprinted to come out false. A
    // notice left untouched therefore counts as a failure, not as a sheet printed in full.
    QString notice = QStringLiteral("not set");
    // The list holds this building alone, so the name gets no counter such as (2).
    const QString name = BuildingSheet::fileName(building.building(), { building.building() });
    std::optional<QString> path = BuildingSheet::generate(building, printedOn, name, &failure, &notice);
    if (unprinted)
        *unprinted = !notice.isEmpty();
    // The caller sees just an empty optional, so the reason is logged here.
    if (!path)
        qWarning() << failure;
    return path;
}

void TestBuildingSheet::roomsLoadsAndSums()
{
    if (!hasTool(QStringLiteral("pdftotext")))
        QSKIP("poppler's pdftotext (poppler-utils) reads the sheet back");
    // Values that are awkward to add or print: 0.1 + 0.2 is not exactly 0.3, -0.0 has a sign, 1e-7
    // is tiny. The texts mix Latin letters with hooks and stacked accents, Greek and Cyrillic,
    // which the PDF must give back as text.
    const QList<ProjetRecord> records {
        record({ 270, 0.1 + 0.2, 0, 297, 336, 0.1 * 0.2, 2400, -0.0 }, QStringLiteral("climatiseur murale"),
               QStringLiteral("Aïssatou Ɓaldé"), QStringLiteral("Salon")),
        record({ 0.1, 0.1, 0.2, 0, 0, 0, 0, 1e-7 }, QStringLiteral("split"), QStringLiteral("Αλέξανδρος"),
               QStringLiteral("Ёлка, Україна")),
        record({ 1200.5, 0, 0, 0, 0, 0, 0, 33.25 }, QStringLiteral("climatiseur murale"), QStringLiteral("Пётр Ильич"),
               QStringLiteral("Chambre Ŋom")),
        record({ 1, 2, 3, 4, 5, 6, 7, 8 }, QStringLiteral("cassette"), QStringLiteral("Nguyễn Thị Ánh"),
               QStringLiteral("Bureau")),
    };
    const ResolvedBuilding villa(building(QStringLiteral("b1"), QStringLiteral("Villa Ɗanjuma"), roomsOf(records)),
                                 records);
    // Starts true, so the check below passes only if written() has set it to false.
    bool unprinted = true;
    // The rooms' loads added give another last bit than the building's eight totals added.
    QCOMPARE_NE(villa.load(), coolingLoad(villa.totals()));
    const std::optional<QString> path = written(villa, &unprinted);
    QCOMPARE(path, std::optional<QString>(m_documents->filePath(QStringLiteral("Villa Ɗanjuma.pdf"))));
    QVERIFY(!unprinted);
    // A building's sheet must not land under the project sheet's name.
    QVERIFY(!QFileInfo::exists(m_documents->filePath(QStringLiteral("Brisaven.pdf"))));

    const QString text = textOf(*path);
    const QStringList expected {
        QStringLiteral("Fiche Récapitulative BRISAVEN"),
        QStringLiteral("Bâtiment : Villa Ɗanjuma"),
        QStringLiteral("Client(s) : Aïssatou Ɓaldé, Αλέξανδρος, Пётр Ильич, Nguyễn Thị Ánh"),
        QStringLiteral("Date : ") + ProjetRecord::dateText(printedOn),
        QStringLiteral("Nombre de pièces : 4"),
        QStringLiteral("N° Titre du projet Client Date Type de climatiseur Charge thermique totale"),
        QStringLiteral("Total bâtiment"),
        QStringLiteral("Charge totale du bâtiment (somme des pièces) : ") + number(villa.load()),
    };
    for (const QString& line : expected)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\nnot in: ") + text));
    for (const ProjetRecord& room : records)
        for (const QString& shown : { room.projet, room.name, room.date, number(coolingLoad(room.values)) })
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral("\nnot in: ") + text));
    // The building's load once in the table's last row, once in its own line.
    QCOMPARE(text.count(number(villa.load())), 2);
    // Titles and totals are matched by index. The title is simplified like the page text, so
    // breaks inside it do not matter. For index 0 the total is about 1471.6: 270 + 0.1 + 1200.5 +
    // 1.
    for (std::size_t i = 0; i < categoryTitles.size(); ++i) {
        const QString row = QString::fromUtf16(categoryTitles[i]).simplified() + u' ' + number(villa.totals()[i]);
        QVERIFY2(text.contains(row), qPrintable(row + QStringLiteral("\nnot in: ") + text));
    }
    // Rooms counted by type: records 0 and 2 share one, the other two stand alone.
    for (const QString& row : { QStringLiteral("climatiseur murale 2"), QStringLiteral("split 1"), QStringLiteral("cassette 1") })
        QVERIFY2(text.contains(row), qPrintable(row + QStringLiteral("\nnot in: ") + text));
    QVERIFY(!text.contains(QStringLiteral("introuvable")));
}

void TestBuildingSheet::headerRowOnEveryPageOfRooms()
{
    if (!hasTool(QStringLiteral("pdftotext")) || !hasTool(QStringLiteral("pdfinfo")))
        QSKIP("poppler's pdftotext and pdfinfo (poppler-utils) read the sheet back");
    // Enough rooms to run over a page break. Numbers are padded to three digits, Salle 001 to
    // Salle 060, so no title is part of another.
    constexpr int count = 60;
    QList<ProjetRecord> records;
    for (int i = 1; i <= count; ++i)
        records.append(record({ 100.0 * i, 0.1 * i, 0, 0, 0, 0, 0, 0 }, QStringLiteral("split"),
                              QStringLiteral("Diallo"), QStringLiteral("Salle %1").arg(i, 3, 10, QLatin1Char('0'))));
    const ResolvedBuilding school(building(QStringLiteral("b2"), QStringLiteral("École"), roomsOf(records)), records);
    const std::optional<QString> path = written(school);
    QVERIFY(path);
    const int pages = pageCount(*path);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

    // Every page that holds rooms opens them with the header row; every room is there once, in
    // order, with its load.
    const QString header = QStringLiteral("N° Titre du projet Client Date Type de climatiseur Charge thermique totale");
    static const QRegularExpression room(QStringLiteral("Salle (\\d+)"));
    // Carried across pages: if one page ends with Salle 030, the next must begin with 031. A room
    // repeated after the break, left out or out of order fails the comparison with the captured
    // number.
    int next = 1;
    int pagesOfRooms = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = textOf(*path, page);
        QRegularExpressionMatchIterator rooms = room.globalMatch(text);
        if (!rooms.hasNext()) {
            // A page without rooms, such as one that holds just sums, must not repeat the header
            // either.
            QVERIFY2(!text.contains(header), qPrintable(text));
            continue;
        }
        ++pagesOfRooms;
        QCOMPARE(text.count(header), 1);
        QVERIFY2(text.indexOf(header) < text.indexOf(room), qPrintable(text));
        while (rooms.hasNext()) {
            const QRegularExpressionMatch match = rooms.next();
            QCOMPARE(match.captured(1).toInt(), next);
            // Rooms are numbered from 1 and the list from 0, hence next - 1. The load is looked
            // for on the room's own page.
            QVERIFY(text.contains(number(coolingLoad(records[next - 1].values))));
            ++next;
        }
    }
    // After 60 rooms next is 61. Without this check, rooms missing from the end would go
    // unnoticed.
    QCOMPARE(next, count + 1);
    // With a single page of rooms, the repeated header would not have been tested at all.
    QVERIFY2(pagesOfRooms >= 2, qPrintable(QString::number(pagesOfRooms)));
    const QString sum = QStringLiteral("Charge totale du bâtiment (somme des pièces) : ") + number(school.load());
    QVERIFY(textOf(*path, pages).contains(sum));
}

void TestBuildingSheet::missingRoomKeepsItsRow()
{
    if (!hasTool(QStringLiteral("pdftotext")))
        QSKIP("poppler's pdftotext (poppler-utils) reads the sheet back");
    const QList<ProjetRecord> records {
        record({ 270, 0, 0, 0, 0, 0, 0, 0 }, QStringLiteral("split"), QStringLiteral("Diallo"), QStringLiteral("Salon")),
        record({ 300, 0, 0, 0, 0, 0, 0, 0 }, QStringLiteral("split"), QStringLiteral("Diallo"), QStringLiteral("Cuisine")),
    };
    // The second room's record is no longer at its place.
    const QList<RoomRef> rooms { *RoomRef::of(0, records[0]), { 1, RoomRef::of(0, records[0])->digest } };
    const ResolvedBuilding villa(building(QStringLiteral("b3"), QStringLiteral("Villa"), rooms), records);
    const std::optional<QString> path = written(villa);
    QVERIFY(path);
    const QString text = textOf(*path);
    for (const QString& line : { QStringLiteral("Nombre de pièces : 2 (dont 1 introuvable)"),
                                 QStringLiteral("2 Pièce introuvable"),
                                 QStringLiteral("Charge totale du bâtiment (somme des pièces) : 270.0"),
                                 QStringLiteral("Les pièces introuvables ne comptent dans aucune somme.") })
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\nnot in: ") + text));
    // The record that now stands at the missing room's place must not be shown in its stead.
    QVERIFY(!text.contains(QStringLiteral("Cuisine")));
}

void TestBuildingSheet::fileName_data()
{
    QTest::addColumn<QStringList>("names");
    // The index in names of the building to print, or -1 for one that is not in the list.
    QTest::addColumn<int>("printed");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("alone") << QStringList { "Villa Diallo" } << 0 << "Villa Diallo.pdf";
    // The slash becomes an underscore, so both buildings want Villa_Diallo and the later one takes
    // the counter.
    QTest::newRow("first of two") << QStringList { "Villa/Diallo", "Villa_Diallo" } << 0 << "Villa_Diallo.pdf";
    QTest::newRow("second of two") << QStringList { "Villa/Diallo", "Villa_Diallo" } << 1 << "Villa_Diallo (2).pdf";
    // Case is ignored when names are compared: indexes 0, 2 and 3 clash, Villa does not count, so
    // index 3 is the third.
    QTest::newRow("third, another between") << QStringList { "École", "Villa", "ÉCOLE" , "école" } << 3
                                            << "école (3).pdf";
    QTest::newRow("others apart") << QStringList { "Villa", "École", "Bureau" } << 2 << "Bureau.pdf";
    // A building outside the list comes after those in it: two clashes give (3).
    QTest::newRow("not in the list") << QStringList { "Villa", "villa" } << -1 << "Villa (3).pdf";
    QTest::newRow("never the project sheet") << QStringList { "brisaven" } << 0 << "brisaven (bâtiment).pdf";
}

void TestBuildingSheet::fileName()
{
    QFETCH(QStringList, names);
    QFETCH(int, printed);
    QFETCH(QString, fileName);
    QList<Building> buildings;
    // Ids differ even where names are equal, so a building can be told from its namesakes.
    for (qsizetype i = 0; i < names.size(); ++i)
        buildings.append(building(QStringLiteral("id%1").arg(i), names[i]));
    const Building shown = printed >= 0 ? buildings[printed] : building(QStringLiteral("new"), QStringLiteral("Villa"));
    QCOMPARE(BuildingSheet::fileName(shown, buildings), fileName);
}

QTEST_GUILESS_MAIN(TestBuildingSheet)
#include "test_building_sheet.moc"
