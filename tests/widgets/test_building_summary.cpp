// A building's summary page built alone from a building read against a list of records, and what
// it asks for read from its signals.
#include "building/building_rooms_model.h"
#include "building/building_rooms_table.h"
#include "building/building_summary.h"
#include "buttons/icon_button.h"
#include "chart/category_chart.h"
#include "page_parts.h"
#include "projects/category_titles.h"
#include "sheet/sheet_button.h"
#include "shell/page_header.h"
#include "style/theme.h"
#include "totals/totals_view.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Added from the first total to the last, the salon's load is 3303.3199999999997, and the
// building's load, the rooms' loads added, is 3469.4199999999996, where its eight totals added
// come to 3469.42.
const std::array<double, 8> salonTotals { 270, 0.1 + 0.2, 0, 297, 336, 0.1 * 0.2, 2400, 0 };
// The chambre's load comes to 166.1. Category by category it adds to the salon's list, so the
// first figure of the building is 270 + 4.7 = 274.7 and the fourth 297 + 21.6 = 318.6.
const std::array<double, 8> chambreTotals { 4.7, 1.4, 41.8, 21.6, 38.1, 0.1, 22.3, 36.1 };

// Records saved at one moment, so that each is the same record whenever it is made.
const QDateTime savedAt(QDate(2024, 5, 6), QTime(10, 0), Qt::UTC);

// Built afresh at each call and compared by value, so a test can name the record it expects by
// calling this again instead of keeping the one the page was given.
ProjetRecord salon()
{
    return ProjetRecord::make(salonTotals, QStringLiteral("climatiseur murale"), QStringLiteral("Aïssatou Baldé"),
                              QStringLiteral("Salon"), QDate(2024, 5, 6), savedAt);
}

ProjetRecord chambre()
{
    return ProjetRecord::make(chambreTotals, QStringLiteral("climatiseur cassette"), QStringLiteral("Moussa Diallo"),
                              QStringLiteral("Chambre 1"), QDate(2024, 5, 7), savedAt);
}

// A filler record that differs with i in its title and its first total. An even i gives a "murale"
// and an odd one an "armoire", client names come back every seven records, and the load is i + 28,
// since the other seven totals are 1 to 7.
ProjetRecord other(int i)
{
    return ProjetRecord::make({ double(i), 1, 2, 3, 4, 5, 6, 7 },
                              i % 2 ? QStringLiteral("climatiseur armoire") : QStringLiteral("climatiseur murale"),
                              QStringLiteral("client %1").arg(i % 7), QStringLiteral("pièce %1").arg(i), QDate(2024, 6, 1), savedAt);
}

// The result of RoomRef::of is dereferenced unchecked, so callers must pass a place and a record
// for which it gives a reference. The place is the one the record had in the list, which need not
// be the one it has now.
RoomRef ref(qsizetype index, const ProjetRecord& record)
{
    return *RoomRef::of(index, record);
}

// The store's list: the salon, the chambre, then a record that the building's second room is not.
QList<ProjetRecord> records()
{
    // Places count from 0: the salon is at 0, the chambre at 1 and other(1) at 2. The references
    // made in villa() depend on this order.
    return { salon(), chambre(), other(1) };
}

// The salon, a room whose place now holds another record, and the chambre.
ResolvedBuilding villa(const QString& name = QStringLiteral("Villa Baldé"))
{
    // The second reference says place 2 held other(2), but records() has other(1) there, so that
    // room resolves to nothing. The chambre comes last here although it is second in the store's
    // list, which lets the tests tell a room's row (2) from its place (1).
    const Building building = *Building::make(QStringLiteral("villa"), name,
                                              { ref(0, salon()), ref(2, other(2)), ref(1, chambre()) });
    return ResolvedBuilding(building, records());
}

// Every reference names the record that stands at its own place, so no room is missing whatever
// the number. The building and the list it is resolved against grow together in one loop to keep
// that true.
ResolvedBuilding school(int rooms)
{
    QList<ProjetRecord> list;
    QList<RoomRef> refs;
    for (int i = 0; i < rooms; ++i) {
        list.append(other(i));
        refs.append(ref(i, list.last()));
    }
    return ResolvedBuilding(*Building::make(QStringLiteral("school"), QStringLiteral("École"), refs), list);
}

// Reads the model's display text and not the table's, so it also answers for columns the table is
// hiding.
QString cell(const BuildingSummary& page, int row, int column)
{
    return page.model()->index(row, column).data().toString();
}

// Covers hidden columns too. The positions used with mid() are therefore model columns: 0 to 4
// describe the room, 5 to 12 are the eight totals and 13 is the load.
QStringList rowTexts(const BuildingSummary& page, int row)
{
    QStringList texts;
    for (int column = 0; column < page.model()->columnCount(); ++column)
        texts.append(cell(page, row, column));
    return texts;
}

// The model has the same columns with or without the detail; hiding is the table's doing. That is
// why the table is asked which columns show and the model what they are called.
QStringList visibleHeaders(const BuildingSummary& page)
{
    QStringList headers;
    for (int column = 0; column < page.model()->columnCount(); ++column)
        if (!page.table()->isColumnHidden(column))
            headers.append(page.model()->headerData(column, Qt::Horizontal).toString());
    return headers;
}

}

// Qt Test runs the private slots in the order declared, after initTestCase(). The tests build
// their own pages, so none relies on what an earlier one left, and a slot ending in _data supplies
// the rows for the slot of the same name.
class TestBuildingSummary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void showsTheBuildingAndItsRooms();
    void numbersStandRightAndTheTotalRowIsBold();
    void loadLineTypesAndMissingRooms();
    void missingLineCountsInFrench_data();
    void missingLineCountsInFrench();
    void detailShowsEachCategory();
    void roomActionsFollowTheCurrentRow();
    void buildingActionsAskBySignal();
    void escapeAndTheBackArrowClose();
    void showUpdatesInPlace();
    void twoHundredRoomsOpenAsOneTableAndScroll();
    void keyboardReachesEveryNamedControl();
    void smallWindowScrollsOnlyDownwards();
};

void TestBuildingSummary::initTestCase()
{
    // Done once, ahead of the first page, because the tests read fills and measure sizes that
    // should be those of the styled application.
    Theme::apply();
}

void TestBuildingSummary::showsTheBuildingAndItsRooms()
{
    // The page is not shown in this test: texts, model and hidden columns can be read without a
    // window.
    BuildingSummary page(villa());
    QCOMPARE(partOf<QLabel>(page, "buildingNameLabel")->text(), QStringLiteral("Villa Baldé"));
    QCOMPARE(partOf<QLabel>(page, "clientsLabel")->text(), QStringLiteral("Aïssatou Baldé, Moussa Diallo"));
    QCOMPARE(partOf<QLabel>(page, "roomCountLabel")->text(), QStringLiteral("3 pièces"));
    QCOMPARE(page.scrollArea()->accessibleName(), QStringLiteral("Villa Baldé"));

    // The table sits directly on the page's model with no proxy between them, so a model row is
    // also a table row. Later tests pass model indexes straight to the table and need this to
    // hold.
    QCOMPARE(page.table()->model(), page.model());
    // Three rooms and the building's total row. The missing room keeps its row.
    QCOMPARE(page.model()->rowCount(), 4);
    QCOMPARE(visibleHeaders(page),
             QStringList({ "N°", "Titre du projet", "Client", "Date", "Type de climatiseur", "Charge thermique totale" }));
    // One row as the user sees it: the hidden totals are skipped, which leaves six texts to set
    // beside the six headers.
    const auto shown = [&page](int row) {
        QStringList texts;
        for (int column = 0; column < page.model()->columnCount(); ++column)
            if (!page.table()->isColumnHidden(column))
                texts.append(cell(page, row, column));
        return texts;
    };
    QCOMPARE(shown(0), QStringList({ "1", "Salon", "Aïssatou Baldé", "Monday 06 May 2024", "climatiseur murale",
                                     "3303.3199999999997" }));
    // The missing room still takes number 2, so the chambre after it is number 3 and the numbering
    // matches the building's own list of rooms.
    QCOMPARE(shown(1), QStringList({ "2", "Pièce introuvable", "", "", "", "" }));
    QCOMPARE(shown(2), QStringList({ "3", "Chambre 1", "Moussa Diallo", "Tuesday 07 May 2024", "climatiseur cassette",
                                     "166.1" }));
    // The load is 3303.3199999999997 + 166.1, printed with all its digits. Adding the eight
    // category totals instead would print 3469.42 and fail here, so this line pins the order of
    // the additions.
    QCOMPARE(shown(3), QStringList({ "", "Total bâtiment", "", "", "", "3469.4199999999996" }));
    // A missing room has no figure at all, even behind the detail.
    QCOMPARE(rowTexts(page, 1).mid(2), QStringList(12, QString()));

    // Screen readers read each cell as it is shown, and the table by its name.
    QCOMPARE(page.model()->index(0, BuildingRoomsModel::LoadColumn).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("3303.3199999999997"));
    QCOMPARE(page.table()->accessibleName(), QStringLiteral("Pièces du bâtiment"));
    QVERIFY(!(page.model()->flags(page.model()->index(0, 1)) & Qt::ItemIsEditable));
}

void TestBuildingSummary::numbersStandRightAndTheTotalRowIsBold()
{
    BuildingSummary page(villa());
    const auto alignment = [&page](int column) {
        // The role's value also carries a vertical alignment; the mask on the next line leaves
        // only the horizontal part to compare.
        const auto flags = page.model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        return int(flags & Qt::AlignHorizontal_Mask);
    };
    QCOMPARE(alignment(BuildingRoomsModel::NumberColumn), int(Qt::AlignHCenter)); // clear of the title
    QCOMPARE(alignment(BuildingRoomsModel::ProjetColumn), int(Qt::AlignLeft));
    QCOMPARE(alignment(BuildingRoomsModel::ClimColumn), int(Qt::AlignLeft));
    // Runs over the eight totals and the load, which stand next to each other in the model. The
    // totals are checked although the table hides them at this point.
    for (int column = BuildingRoomsModel::FirstTotalColumn; column <= BuildingRoomsModel::LoadColumn; ++column)
        QCOMPARE(alignment(column), int(Qt::AlignRight));
    QVERIFY(page.model()->index(3, 1).data(Qt::FontRole).value<QFont>().bold());
    // An invalid value leaves the choice of font to the view, so an ordinary room is not merely
    // "not bold" but has no font of its own.
    QVERIFY(!page.model()->index(0, 1).data(Qt::FontRole).isValid());
}

void TestBuildingSummary::loadLineTypesAndMissingRooms()
{
    BuildingSummary page(villa());
    QCOMPARE(partOf<QLabel>(page, "loadLabel")->text(),
             QStringLiteral("Charge totale du bâtiment (somme des pièces) : 3469.4199999999996"));
    // One line for each type, in the order the rooms first bring them. The missing room has no
    // record to take a type from, so three rooms give counts that add up to two.
    QCOMPARE(partOf<QLabel>(page, "typesLabel")->text(),
             QStringLiteral("climatiseur murale : 1\nclimatiseur cassette : 1"));
    // isHidden() is used because the page itself is never shown: isVisible() would be false for
    // every label in it, whether or not the page had hidden that label.
    QVERIFY(!partOf<QLabel>(page, "missingLabel")->isHidden());
    QCOMPARE(partOf<QLabel>(page, "missingLabel")->text(), QStringLiteral("1 pièce introuvable"));

    // The building's eight totals, as the result page charts a project's.
    const std::array<double, 8> totals { 274.7, 1.7, 41.8, 318.6, 374.1, 0.12000000000000001, 2422.3, 36.1 };
    // The arrays are compared element by element for exact equality, with no tolerance. The sixth
    // total must be 0.020000000000000004 + 0.1 = 0.12000000000000001, and the missing room must
    // add nothing.
    QCOMPARE(page.chart()->totals(), totals);
    QCOMPARE(page.chart()->groups().size(), 8);
    QCOMPARE(page.sheetButton()->text(), QStringLiteral("Générer la fiche récapitulative"));
    QCOMPARE(page.sheetButton()->accessibleName(), page.sheetButton()->text());
    QCOMPARE(Theme::fillOf(page.sheetButton()), Theme::Fill::Accent);
    // The export button belongs to the totals view inside the page, so a change to that view can
    // also take this button away from the building's page.
    QVERIFY(page.totalsView()->isAncestorOf(page.exportButton()));

    // The totals set again give the load line back its own words.
    page.totalsView()->setTotals(salonTotals);
    QCOMPARE(partOf<QLabel>(page, "loadLabel")->text(),
             QStringLiteral("La charge thermique a vaincre est de : 3303.3199999999997"));
}

void TestBuildingSummary::missingLineCountsInFrench_data()
{
    // An empty line stands for "the label is hidden", not for a label shown with no text; the test
    // below reads it that way.
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("1 pièce introuvable");
    QTest::newRow("two") << 2 << QStringLiteral("2 pièces introuvables");
}

void TestBuildingSummary::missingLineCountsInFrench()
{
    QFETCH(int, missing);
    QFETCH(QString, line);
    // One room that is found, so that the building is never empty, even with none missing.
    QList<RoomRef> rooms { ref(0, salon()) };
    for (int i = 0; i < missing; ++i)
        rooms.append(ref(5 + i, other(i)));
    // The added rooms name places 5 and 6, past the end of a list of three. This is the other way
    // for a room to be missing: villa() covers a place that exists but holds a different record.
    const ResolvedBuilding building(*Building::make(QStringLiteral("b"), QStringLiteral("B"), rooms), records());
    BuildingSummary page(building);
    auto* label = partOf<QLabel>(page, "missingLabel");
    QCOMPARE(label->isHidden(), line.isEmpty());
    if (!line.isEmpty())
        QCOMPARE(label->text(), line);
    // The room count includes the missing rooms, and its plural follows the whole count: none
    // missing gives "1 pièce", one missing gives "2 pièces".
    QCOMPARE(partOf<QLabel>(page, "roomCountLabel")->text(),
             QStringLiteral("%1 %2").arg(1 + missing).arg(missing ? QStringLiteral("pièces") : QStringLiteral("pièce")));
}

void TestBuildingSummary::detailShowsEachCategory()
{
    BuildingSummary page(villa());
    page.show();
    QVERIFY(page.detailButton()->isCheckable());
    QVERIFY(!page.detailButton()->isChecked());
    // Six columns to begin with; the eight totals are in the model but hidden, and the button
    // brings the count to 14.
    QCOMPARE(visibleHeaders(page).size(), 6);

    QTest::mouseClick(page.detailButton(), Qt::LeftButton);
    QVERIFY(page.detailButton()->isChecked());
    const QStringList headers = visibleHeaders(page);
    QCOMPARE(headers.size(), 14);
    for (int i = 0; i < 8; ++i) {
        // simplified() turns the line breaks inside a title into single spaces, giving the
        // one-line form that the tooltip and the screen reader text must have.
        const QString title = QString::fromUtf16(categoryTitles[static_cast<std::size_t>(i)]).simplified();
        const int column = BuildingRoomsModel::FirstTotalColumn + i;
        // The visible header may break its title over lines, so its breaks are made spaces before
        // comparing. With the detail on, no column is hidden, so 5 + i is the same column here as
        // in the model.
        QCOMPARE(QString(headers[5 + i]).replace(u'\n', u' '), title);
        QCOMPARE(page.model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), title);
        QCOMPARE(page.model()->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(), title);
    }
    QCOMPARE(headers.last(), QStringLiteral("Charge thermique totale"));
    // Whole numbers keep one decimal (270 reads "270.0") and the others show every digit they
    // need, as 0.1 + 0.2 does with "0.30000000000000004".
    QCOMPARE(rowTexts(page, 0).mid(5), QStringList({ "270.0", "0.30000000000000004", "0.0", "297.0", "336.0",
                                                     "0.020000000000000004", "2400.0", "0.0", "3303.3199999999997" }));
    QCOMPARE(rowTexts(page, 2).mid(5),
             QStringList({ "4.7", "1.4", "41.8", "21.6", "38.1", "0.1", "22.3", "36.1", "166.1" }));
    // Each figure is the sum down its column. 0.30000000000000004 + 1.4 prints as "1.7", so the
    // salon's long tail of digits does not always survive the addition.
    QCOMPARE(rowTexts(page, 3).mid(5), QStringList({ "274.7", "1.7", "41.8", "318.6", "374.1", "0.12000000000000001",
                                                     "2422.3", "36.1", "3469.4199999999996" }));

    // Space on the focused button hides them again.
    page.detailButton()->setFocus();
    QTest::keyClick(page.detailButton(), Qt::Key_Space);
    QVERIFY(!page.detailButton()->isChecked());
    QCOMPARE(visibleHeaders(page).size(), 6);
}

void TestBuildingSummary::roomActionsFollowTheCurrentRow()
{
    BuildingSummary page(villa());
    page.show();
    // The spies must exist before the first click, since they record only the signals sent after
    // they are made.
    QSignalSpy opened(&page, &BuildingSummary::roomOpened);
    QSignalSpy removed(&page, &BuildingSummary::removeRoomRequested);

    // The first room is current as the page opens.
    QCOMPARE(page.table()->currentIndex().row(), 0);
    QVERIFY(page.openButton()->isEnabled());
    QVERIFY(page.removeButton()->isEnabled());
    QTest::mouseClick(page.openButton(), Qt::LeftButton);
    QTest::mouseClick(page.removeButton(), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    // Opening hands over the whole record, while removing hands over the room's reference, its
    // place in the list included.
    QCOMPARE(opened[0][0].value<ProjetRecord>(), salon());
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][0].value<RoomRef>(), ref(0, salon()));

    // The keys move the current row: a missing room and the building's row take no room action.
    page.table()->setFocus();
    QTest::keyClick(page.table(), Qt::Key_Down);
    QCOMPARE(page.table()->currentIndex().row(), 1);
    QVERIFY(!page.openButton()->isEnabled());
    QVERIFY(!page.removeButton()->isEnabled());
    // Called directly, these bypass the disabled buttons: the methods themselves must check the
    // current row and send nothing. Return in the table must do nothing here either.
    page.openRoom();
    page.removeRoom();
    QTest::keyClick(page.table(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(removed.size(), 1);

    QTest::keyClick(page.table(), Qt::Key_Down);
    QCOMPARE(page.table()->currentIndex().row(), 2);
    QVERIFY(page.openButton()->isEnabled());
    QTest::keyClick(page.table(), Qt::Key_Return);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[1][0].value<ProjetRecord>(), chambre());
    QTest::mouseClick(page.removeButton(), Qt::LeftButton);
    QCOMPARE(removed.size(), 2);
    // The reference carries place 1, the chambre's in the store's list, although its row in the
    // table is 2.
    QCOMPARE(removed[1][0].value<RoomRef>(), ref(1, chambre()));

    QTest::keyClick(page.table(), Qt::Key_Down);
    QCOMPARE(page.table()->currentIndex().row(), 3);
    QVERIFY(!page.openButton()->isEnabled());
    QVERIFY(!page.removeButton()->isEnabled());
    QTest::keyClick(page.table(), Qt::Key_Return);
    QCOMPARE(opened.size(), 2);

    // A double click opens the room under it.
    const QRect first = page.table()->visualRect(page.model()->index(0, 1));
    // Clicks go to the viewport, whose coordinates visualRect() uses. The current row is still the
    // total's, so this also shows that the room opened is the one under the pointer, and the count
    // below that the whole gesture opens it once.
    QTest::mouseClick(page.table()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(page.table()->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened[2][0].value<ProjetRecord>(), salon());
}

void TestBuildingSummary::buildingActionsAskBySignal()
{
    BuildingSummary page(villa());
    page.show();
    QSignalSpy prints(&page, &BuildingSummary::printRequested);
    QSignalSpy exports(&page, &BuildingSummary::exportRequested);
    QSignalSpy renames(&page, &BuildingSummary::renameRequested);
    QSignalSpy deletes(&page, &BuildingSummary::deleteRequested);
    QSignalSpy closes(&page, &BuildingSummary::closeRequested);

    QTest::mouseClick(page.sheetButton(), Qt::LeftButton);
    QCOMPARE(prints.size(), 1);
    QTest::mouseClick(page.exportButton(), Qt::LeftButton);
    QCOMPARE(exports.size(), 1);
    QTest::mouseClick(page.renameButton(), Qt::LeftButton);
    QCOMPARE(renames.size(), 1);
    QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
    QCOMPARE(deletes.size(), 1);
    // Return presses a focused button as Space does.
    page.exportButton()->setFocus();
    QTest::keyClick(page.exportButton(), Qt::Key_Return);
    QCOMPARE(exports.size(), 2);
    // One print, one rename, one delete and no close make 3. With the two exports counted apart,
    // this shows that no button sent another's signal as well.
    QCOMPARE(prints.size() + renames.size() + deletes.size() + closes.size(), 3);
}

void TestBuildingSummary::escapeAndTheBackArrowClose()
{
    BuildingSummary page(villa());
    page.show();
    page.activateWindow();
    // A widget gets the real keyboard focus only in an active window, so the wait comes before the
    // focus is set and Escape is sent.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QSignalSpy closes(&page, &BuildingSummary::closeRequested);

    page.table()->setFocus();
    // Escape is tried from the table and then from a button, because the key first reaches the
    // focused widget and must close the page from either.
    QTest::keyClick(page.table(), Qt::Key_Escape);
    QCOMPARE(closes.size(), 1);
    page.detailButton()->setFocus();
    QTest::keyClick(page.detailButton(), Qt::Key_Escape);
    QCOMPARE(closes.size(), 2);
    QTest::mouseClick(page.findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    QCOMPARE(closes.size(), 3);
}

void TestBuildingSummary::showUpdatesInPlace()
{
    BuildingSummary page(villa());
    page.show();
    // The pointers are kept to compare after each update: a page that rebuilt even one label or
    // button would give a different list.
    const QList<QWidget*> widgets = page.findChildren<QWidget*>();
    // The current row is put on the last room, whose row number will belong to the total once a
    // room is taken out.
    page.table()->setCurrentIndex(page.model()->index(2, 1));

    // Renamed, its missing room taken out: the same widgets show it.
    const Building renamed = villa().building().renamed(QStringLiteral("Villa Diallo"))
                                 .withRooms({ ref(0, salon()), ref(1, chambre()) });
    // Given a building, show() replaces what the page displays; without an argument it only makes
    // the window visible.
    page.show(ResolvedBuilding(renamed, records()));
    QCOMPARE(page.findChildren<QWidget*>(), widgets);
    QCOMPARE(page.building(), renamed);
    QCOMPARE(partOf<QLabel>(page, "buildingNameLabel")->text(), QStringLiteral("Villa Diallo"));
    QCOMPARE(page.scrollArea()->accessibleName(), QStringLiteral("Villa Diallo"));
    QCOMPARE(partOf<QLabel>(page, "roomCountLabel")->text(), QStringLiteral("2 pièces"));
    QVERIFY(partOf<QLabel>(page, "missingLabel")->isHidden());
    QCOMPARE(page.model()->rowCount(), 3);
    QCOMPARE(cell(page, 1, BuildingRoomsModel::ProjetColumn), QStringLiteral("Chambre 1"));
    // The total is the same as before, since the room taken out was missing and had added nothing
    // to it.
    QCOMPARE(cell(page, 2, BuildingRoomsModel::LoadColumn), QStringLiteral("3469.4199999999996"));
    // The third row is gone: the last room is current.
    QCOMPARE(page.table()->currentIndex().row(), 1);
    QVERIFY(page.openButton()->isEnabled());
    QCOMPARE(partOf<QLabel>(page, "loadLabel")->text(),
             QStringLiteral("Charge totale du bâtiment (somme des pièces) : 3469.4199999999996"));

    // Its rooms all gone from the list: no client, no type, nothing to open.
    page.show(ResolvedBuilding(renamed, {}));
    // Empty lines are hidden, not deleted, so the list of widgets stays the same even when the
    // page has almost nothing to say.
    QCOMPARE(page.findChildren<QWidget*>(), widgets);
    QVERIFY(partOf<QLabel>(page, "clientsLabel")->isHidden());
    QVERIFY(partOf<QLabel>(page, "typesLabel")->isHidden());
    QCOMPARE(partOf<QLabel>(page, "missingLabel")->text(), QStringLiteral("2 pièces introuvables"));
    // The building's row still gives a load, "0.0", when no room is found, unlike a missing room,
    // whose figures are blank.
    QCOMPARE(rowTexts(page, 2).mid(BuildingRoomsModel::LoadColumn), QStringList({ "0.0" }));
    QVERIFY(!page.openButton()->isEnabled());
    QVERIFY(!page.removeButton()->isEnabled());
}

void TestBuildingSummary::twoHundredRoomsOpenAsOneTableAndScroll()
{
    BuildingSummary small(villa());
    BuildingSummary page(school(200));
    // No widget per room: the page is made of as many widgets as one of three rooms.
    QCOMPARE(page.findChildren<QWidget*>().size(), small.findChildren<QWidget*>().size());
    QCOMPARE(page.model()->rowCount(), 201);
    // Numbers 0 to 199 hold a hundred even and a hundred odd ones. Room 0 is a "murale", so that
    // type is listed first.
    QCOMPARE(partOf<QLabel>(page, "typesLabel")->text(),
             QStringLiteral("climatiseur murale : 100\nclimatiseur armoire : 100"));
    // Rows and the titles of other() count from 0 and the number column from 1, so row 199 is
    // number 200 and "pièce 199".
    QCOMPARE(cell(page, 199, BuildingRoomsModel::NumberColumn), QStringLiteral("200"));
    QCOMPARE(cell(page, 199, BuildingRoomsModel::ProjetColumn), QStringLiteral("pièce 199"));

    page.resize(960, 540);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // The table shows every row; the page scrolls.
    QTRY_VERIFY(page.table()->height() >= page.table()->verticalHeader()->length());
    // With nothing to scroll inside the table, the page's bar is the only vertical one for the
    // rooms.
    QCOMPARE(page.table()->verticalScrollBar()->maximum(), 0);
    QScrollBar* bar = page.scrollArea()->verticalScrollBar();
    // A loose lower bound of ten pixels a row, which holds without fixing the row height of any
    // one platform or font.
    QVERIFY(bar->maximum() > 200 * 10);
    QCOMPARE(bar->value(), 0);

    // Going to the last row by the keys brings it into view.
    page.table()->setFocus();
    QTest::keyClick(page.table(), Qt::Key_End, Qt::ControlModifier);
    // Row 200 is the building's total, after rooms 0 to 199.
    QCOMPARE(page.table()->currentIndex().row(), 200);
    QVERIFY(bar->value() > 0);
    // The row's rectangle is in the table's viewport and must be mapped to the scroll area's
    // before it is compared with the visible height. The table never scrolls by itself, so only
    // this mapping tells whether the page followed the current row.
    const auto inView = [&page] {
        const QRect row = page.table()->visualRect(page.table()->currentIndex());
        const QPoint top = page.table()->viewport()->mapTo(page.scrollArea()->viewport(), row.topLeft());
        return top.y() >= 0 && top.y() + row.height() <= page.scrollArea()->viewport()->height();
    };
    QVERIFY(inView());
    QTest::keyClick(page.table(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(page.table()->currentIndex().row(), 0);
    QVERIFY(inView());
    // The bar need not return to 0: what stands above the table may stay out of view as long as
    // the first row shows.
    QVERIFY(bar->value() < bar->maximum());
}

void TestBuildingSummary::keyboardReachesEveryNamedControl()
{
    BuildingSummary page(villa());
    page.resize(960, 540);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));

    // Every control that takes the focus is named for screen readers.
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        // Hidden controls are left out, as Tab skips them. On failure the message gives the object
        // name, the one way to tell which control lacks its accessible name.
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus))
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }

    // Tab reaches them in the page's order, and comes back round.
    page.findChild<PageHeader*>()->backButton()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached { QApplication::focusWidget() };
    // The limit of 20 keeps a focus that never comes back from looping for ever; the last check of
    // the test then fails, since the focus is not on the first control.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == reached.first())
            break;
        reached.append(QApplication::focusWidget());
    }
    // The order expected, from top to bottom of the page. A control added to the page has to be
    // put here at its place to be checked.
    const QList<QWidget*> controls { page.findChild<PageHeader*>()->backButton(),
                                     page.renameButton(),
                                     page.deleteButton(),
                                     page.detailButton(),
                                     page.openButton(),
                                     page.removeButton(),
                                     page.table(),
                                     page.sheetButton(),
                                     page.exportButton() };
    // Other stops are filtered out before comparing, so an extra one does not disturb the order,
    // while a control that is skipped, swapped or reached twice does.
    QList<QWidget*> inOrder;
    for (QWidget* widget : reached)
        if (controls.contains(widget))
            inOrder.append(widget);
    QCOMPARE(inOrder, controls);
    // The page scrolls at this size: its scroll area is a stop too, named after the building.
    QVERIFY(reached.contains(page.scrollArea()));
    QCOMPARE(QApplication::focusWidget(), reached.first());
}

void TestBuildingSummary::smallWindowScrollsOnlyDownwards()
{
    // A name of 300 characters, far wider than the window: it must not widen the page.
    BuildingSummary page(villa(QStringLiteral("Résidence ").repeated(30)));
    page.resize(960, 540);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.scrollArea()->horizontalScrollBar()->maximum(), 0);
    QVERIFY(page.scrollArea()->verticalScrollBar()->maximum() > 0);

    // The eight columns run sideways inside the table, never the page.
    page.setDetailed(true);
    // Showing the columns changes the layout through later events, so these checks are retried
    // until they hold or time out.
    QTRY_VERIFY(page.table()->horizontalScrollBar()->maximum() > 0);
    QTRY_COMPARE(page.scrollArea()->horizontalScrollBar()->maximum(), 0);
    // Its height makes room for the titles' lines and its side scroll bar under the last row.
    QTRY_COMPARE(page.table()->verticalScrollBar()->maximum(), 0);
    // The total is the last row, the one a side scroll bar would cover if the table's height left
    // no room for it. Its first cell is used because the table has not been scrolled sideways.
    const QRect total = page.table()->visualRect(page.model()->index(3, 0));
    QVERIFY(page.table()->viewport()->rect().contains(total));

    // BRISAVEN_SHOT=path.png keeps a picture of the page to look at, with and without the detail.
    const QString shot = qEnvironmentVariable("BRISAVEN_SHOT");
    // Unset, the variable reads as an empty string and no picture is made, so an ordinary run
    // writes no file.
    if (!shot.isEmpty()) {
        BuildingSummary plain(villa());
        plain.resize(960, 1300);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QVERIFY(plain.grab().save(shot));
        plain.setDetailed(true);
        // Lets the pending layout and paint events run, so that the picture shows the detail in
        // its final place.
        QTest::qWait(50);
        // replace() changes the string it is called on, hence the copy: path.png gives
        // path-detail.png. The path must contain ".png" for the two pictures to have different
        // names.
        QVERIFY(plain.grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-detail.png"))));
    }
}

// Makes the QApplication that widgets need and runs the slots. The .moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestBuildingSummary)
#include "test_building_summary.moc"
