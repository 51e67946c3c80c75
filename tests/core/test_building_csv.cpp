#include "building/building_csv.h"
#include "building/building_file_names.h"

#include <QTest>

namespace {

const QByteArray byteOrderMark = "\xEF\xBB\xBF";

const QByteArray header = "N°;Titre du projet;Client;Date;Type de climatiseur;"
                          "Apport thermique par transmission par les parois;"
                          "Apport de chaleur par Rayonnement solaire a travers les parois:;"
                          "Apport de chaleur par Rayonnement solaire a travers les vitrages;"
                          "Apport de chaleur  sensible par renouvellement  d'air;"
                          "Apport de chaleur  latente par renouvellement d air;"
                          "Apport de chaleur sensible par éclairage;"
                          "Apport de chaleur du au occupant;"
                          "Apport de chaleur du au machines et appareils;"
                          "Charge thermique totale\r\n";

ProjetRecord record(const std::array<double, 8>& totals, const QString& clim, const QString& name, const QString& projet,
                    QDate date)
{
    return ProjetRecord::make(totals, clim, name, projet, date, QDateTime::fromMSecsSinceEpoch(1710000000000, Qt::UTC));
}

ResolvedBuilding resolved(const QList<ProjetRecord>& records, const QList<RoomRef>& rooms)
{
    return ResolvedBuilding(*Building::make(QStringLiteral("b1"), QStringLiteral("Villa"), rooms), records);
}

}

// The spreadsheet export's bytes, and the names the building's files are offered under.
class TestBuildingCsv : public QObject {
    Q_OBJECT

private slots:
    void exactBytes();
    void textFields_data();
    void textFields();
    void emptyBuilding();
    void fileNames_data();
    void fileNames();
    void neverTheProjectSheet();
};

void TestBuildingCsv::exactBytes()
{
    const QList<ProjetRecord> records {
        record({ 270, 0.1 + 0.2, 0, 297, 336, 0.1 * 0.2, 2400, -0.0 }, QStringLiteral("climatiseur murale"),
               QStringLiteral("Awa \"Tata\" Diallo"), QStringLiteral("Salon; séjour"), QDate(2023, 6, 5)),
        record({ 1e21, 1.5e-7, -2.5, 0, 0, 0, 0, 0 }, QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("-Ndiaye"),
               QStringLiteral("Chambre\nparents"), QDate(2024, 3, 15)),
    };
    const RoomRef missing { 5, RoomRef::of(0, records[0])->digest };
    const QList<RoomRef> rooms { *RoomRef::of(0, records[0]), missing, *RoomRef::of(1, records[1]) };
    const QByteArray csv = BuildingCsv::bytes(resolved(records, rooms));

    const QByteArray expected = byteOrderMark + header
        + "1;\"Salon; séjour\";\"Awa \"\"Tata\"\" Diallo\";Monday 05 Jun 2023;climatiseur murale;"
          "270,0;0,30000000000000004;0,0;297,0;336,0;0,020000000000000004;2400,0;-0,0;3303,3199999999997\r\n"
          "2;Pièce introuvable;;;;;;;;;;;;\r\n"
          "3;\"Chambre\nparents\";'-Ndiaye;Friday 15 Mar 2024;\"'=HYPERLINK(\"\"x\"\")\";"
          "1e+21;1,5e-7;-2,5;0,0;0,0;0,0;0,0;0,0;1e+21\r\n"
          "Total bâtiment;;;;;1e+21;0,30000015;-2,5;297,0;336,0;0,020000000000000004;2400,0;0,0;1e+21\r\n";
    QCOMPARE(csv, expected);
}

void TestBuildingCsv::textFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << "Bureau" << QByteArray("Bureau");
    QTest::newRow("accents and hooks") << "Ɓaldé « Œuvre »" << QByteArray("Ɓaldé « Œuvre »");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("separator") << "a;b" << QByteArray("\"a;b\"");
    QTest::newRow("quotation marks") << "dit \"oui\"" << QByteArray("\"dit \"\"oui\"\"\"");
    QTest::newRow("starts with a quotation mark") << "\"=x\"" << QByteArray("\"\"\"=x\"\"\"");
    QTest::newRow("line break") << "ligne\nsuite" << QByteArray("\"ligne\nsuite\"");
    QTest::newRow("CRLF inside") << "ligne\r\nsuite" << QByteArray("\"ligne\r\nsuite\"");
    QTest::newRow("comma, no quotes") << "1,5" << QByteArray("1,5");
    QTest::newRow("=") << "=1+1" << QByteArray("'=1+1");
    QTest::newRow("+") << "+221 77" << QByteArray("'+221 77");
    QTest::newRow("-") << "-5" << QByteArray("'-5");
    QTest::newRow("@") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
    QTest::newRow("tab") << "\tx" << QByteArray("'\tx");
    QTest::newRow("carriage return, quoted") << "\rx" << QByteArray("\"'\rx\"");
    QTest::newRow("= and separator, apostrophe inside the quotes") << "=a;b" << QByteArray("\"'=a;b\"");
    QTest::newRow("formula after a blank") << " =x" << QByteArray(" =x");
    QTest::newRow("apostrophe already") << "'déjà" << QByteArray("'déjà");
}

void TestBuildingCsv::textFields()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    // The text as a room's title, client, date and type.
    ProjetRecord room = record({}, text, text, text, QDate(2024, 3, 15));
    room.date = text;
    const QList<ProjetRecord> list { room };
    const QByteArray csv = BuildingCsv::bytes(resolved(list, { *RoomRef::of(0, list[0]) }));
    const QByteArray zeros = "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0\r\n";
    QCOMPARE(csv, byteOrderMark + header + "1;" + field + ';' + field + ';' + field + ';' + field + ';' + zeros
                      + "Total bâtiment;;;;;" + zeros);
}

void TestBuildingCsv::emptyBuilding()
{
    const QByteArray zeros = "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0\r\n";
    QCOMPARE(BuildingCsv::bytes(resolved({}, {})), byteOrderMark + header + "Total bâtiment;;;;;" + zeros);
}

void TestBuildingCsv::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stem");
    QTest::newRow("plain") << "Villa Diallo" << "Villa Diallo";
    QTest::newRow("accents and hooks") << "École Ɓaldé «2»" << "École Ɓaldé «2»";
    QTest::newRow("Windows' refused characters") << "A/B: C*D? <E> \"F\" G\\H|I" << "A_B_ C_D_ _E_ _F_ G_H_I";
    QTest::newRow("line breaks and tabs") << "Ligne\nsuivante\tet\r\nfin" << "Ligne suivante et fin";
    QTest::newRow("runs of blanks") << "Villa    Diallo" << "Villa Diallo";
    QTest::newRow("trailing dots and blanks") << "Villa. . .  " << "Villa";
    QTest::newRow("leading dot") << " .cachée" << "cachée";
    QTest::newRow("dots only") << "..." << "Bâtiment";
    QTest::newRow("empty") << "" << "Bâtiment";
    QTest::newRow("blanks") << " \t " << "Bâtiment";
    QTest::newRow("refused characters only") << "???" << "___";
    QTest::newRow("CON") << "CON" << "CON_";
    QTest::newRow("con") << "con" << "con_";
    QTest::newRow("NUL with a dot") << "Nul.rez" << "Nul_.rez";
    QTest::newRow("AUX and a blank before its dot") << "AUX .b" << "AUX_ .b";
    QTest::newRow("COM1") << "COM1" << "COM1_";
    QTest::newRow("LPT9") << "lpt9" << "lpt9_";
    QTest::newRow("COM superscript one") << "COM¹" << "COM¹_";
    QTest::newRow("CONOUT$") << "CONOUT$" << "CONOUT$_";
    QTest::newRow("not a device") << "Console" << "Console";
    QTest::newRow("COM10 is no device") << "COM10" << "COM10";
    QTest::newRow("120 bytes stay") << QString(120, u'a') << QString(120, u'a');
    QTest::newRow("cut to 120 bytes") << QString(130, u'a') << QString(120, u'a');
    QTest::newRow("two-byte letters cut whole") << QString(61, u'é') << QString(60, u'é');
    QTest::newRow("a letter and its accent stay together")
        << QString("e\u0301").repeated(41) << QString("e\u0301").repeated(40);
    QTest::newRow("the cut drops a trailing blank") << QString(119, u'a') + QStringLiteral(" bc") << QString(119, u'a');
}

void TestBuildingCsv::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, stem);
    QCOMPARE(BuildingFileNames::stem(name), stem);
    QCOMPARE(BuildingFileNames::csv(name), stem + QStringLiteral(".csv"));
    QCOMPARE(BuildingFileNames::sheet(name), stem + QStringLiteral(".pdf"));
}

void TestBuildingCsv::neverTheProjectSheet()
{
    const QList<std::pair<QString, QString>> names {
        { QStringLiteral("Brisaven"), QStringLiteral("Brisaven (bâtiment)") },
        { QStringLiteral("brisaven"), QStringLiteral("brisaven (bâtiment)") },
        { QStringLiteral("BRISAVEN"), QStringLiteral("BRISAVEN (bâtiment)") },
        { QStringLiteral("  Brisaven. "), QStringLiteral("Brisaven (bâtiment)") },
        { QStringLiteral("Brisaven\n"), QStringLiteral("Brisaven (bâtiment)") },
        { QStringLiteral("Brisaven 2"), QStringLiteral("Brisaven 2") },
    };
    for (const auto& [name, stem] : names) {
        QCOMPARE(BuildingFileNames::stem(name), stem);
        QVERIFY(BuildingFileNames::sheet(name).compare(QStringLiteral("Brisaven.pdf"), Qt::CaseInsensitive) != 0);
    }
}

QTEST_GUILESS_MAIN(TestBuildingCsv)
#include "test_building_csv.moc"
