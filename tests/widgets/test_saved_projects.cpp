/*
 * Drives the application's main window with simulated clicks and keys, and checks the saved
 * projects from the store file up to the widgets. A typical test writes records with ProjetStore,
 * opens the list page, then compares the grid's cards, or the view opened from one of them, with
 * what was written. The tests share no records: the sandbox is renewed and the app started again
 * for each, so a test fills the store before it opens the list. Tests of the view also compare the
 * store file byte for byte, since neither the delete button nor the sheet button may change it.
 */
#include "app_sandbox.h"
#include "page_parts.h"
#include "stored_list.h"
#include "drawn_colour.h"
#include "chart/category_chart.h"
#include "display/busy_ring.h"
#include "buttons/icon_button.h"
#include "shell/notice_bar.h"
#include "home/application.h"
#include "open_projects_page.h"
#include "pdf/pdf_api.h"
#include "projects/projet_store.h"
#include "projets/chart_historique.h"
#include "projets/projet_card_delegate.h"
#include "projets/projet_grid.h"
#include "projets/projet_list_model.h"
#include "projets/projets_siulation.h"
#include "sheet/sheet_button.h"
#include "style/theme.h"
#include "shell/main_window.h"
#include "my_app.h"
#include "shell/page_header.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <numbers>

// The projects list and the saved-project view in the real window, over a real store file in a
// temporary configuration folder; sheets go to a temporary documents folder and are not opened.
class TestSavedProjects : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void busyUntilTheStoreIsRead();
    void emptyStoreShowsNoCard();
    void cardsFillRowsOldestFirst();
    void smallCardsKeepTheirTexts_data();
    void smallCardsKeepTheirTexts();
    void damagedElementsAreSkipped();
    void longListShowsOnlyCompleteRecords_data();
    void longListShowsOnlyCompleteRecords();
    void projectSavedByAnotherCopyAppears();
    void cardsOpenByClickAndKeyboard();
    void gridIsOneTabStopMovedByKeys();
    void screenReadersSeeEveryCardByItsTexts();
    void goingBackKeepsTheListAndItsPlace();
    void viewShowsTheRecordAsStored();
    void deleteAlwaysRefusesAndChangesNothing();
    void viewChartsTheTotalsAndTheirLoad();
    void sheetIsWrittenAgainAndNothingStored();
    void sheetFailureIsShown();
    void escapeGoesBack();
    void longNamesStayInsideTheWindow();

private:
    // The index goes into the first total and into both names, so a record found later tells which
    // one it is: record(7) has the total 7, "client 7" and "projet 7". The fixed date is a Monday,
    // which the date texts below rely on.
    static ProjetRecord record(int i, const QString& clim = QStringLiteral("climatiseur murale"))
    {
        return ProjetRecord::make({ double(i), 0, 0, 0, 0, 0, 0, 0 }, clim, QStringLiteral("client %1").arg(i),
                                  QStringLiteral("projet %1").arg(i), QDate(2023, 6, 5));
    }
    // Appends to what the store already holds and counts from 0 at each call, so a second call
    // adds another "projet 0". append() gives a value that tests false on success. A failed
    // QVERIFY leaves this helper but not the calling test, which still runs on, though marked as
    // failed.
    static void store(int count)
    {
        for (int i = 0; i < count; ++i)
            QVERIFY(!ProjetStore().append(record(i)));
    }
    [[nodiscard]] ProjetsSiulation* openList() const;
    // Gives empty bytes both for an empty file and for one that cannot be opened, so two
    // unreadable stores would compare as equal; a caller that needs a real comparison checks first
    // that the bytes are not empty.
    [[nodiscard]] static QByteArray storeBytes()
    {
        QFile file(ProjetStore::userFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Looks at the top page afresh at each call, and gives null when that page is not a
    // saved-project view. Tests therefore use it both to reach the view and to check that one
    // opened.
    [[nodiscard]] ChartHistorique* view() const
    {
        return qobject_cast<ChartHistorique*>(m_app->window().topPage());
    }

    // Declared before the app, so that it is destroyed after it: members go in reverse order, and
    // the folders must outlast the app that uses them.
    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

// The sandbox comes first, so that the app starts on renewed folders. Qt Test calls this before
// each test function, and a failure here skips that function. Waiting for exposure matters because
// the tests check visibility and geometry.
void TestSavedProjects::init()
{
    QVERIFY(m_sandbox.renew());
    m_app = startApp();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

// Runs after a failed test too, so the app is gone before the next init() renews the folders under
// it.
void TestSavedProjects::cleanup()
{
    m_app.reset();
}

// May give null, so callers check the result before they use it. They also count on the records
// being there on return, without waiting for loaded() themselves.
ProjetsSiulation* TestSavedProjects::openList() const
{
    return openProjectsPage(*m_app);
}

// Clicks the side bar itself instead of calling openList(), because the state to check lies
// between the click and the end of the reading.
void TestSavedProjects::busyUntilTheStoreIsRead()
{
    store(3);
    auto* shell = m_app->window().findChild<Application*>();
    QTest::mouseClick(shell->sideBar()->entry(2), Qt::LeftButton);
    auto* list = qobject_cast<ProjetsSiulation*>(shell->page());
    QVERIFY(list);
    QVERIFY(list->isLoading());
    QVERIFY(list->busyRing()->isVisible());
    QVERIFY(list->busyRing()->isTurning());
    QCOMPARE(list->busyRing()->strokeWidth(), 2.2);
    QVERIFY(!list->grid()->isVisible());

    // The spy is attached before wait() runs the event loop; the checks above it must not run that
    // loop, or the page could finish loading before they look.
    QSignalSpy loaded(list, &ProjetsSiulation::loaded);
    QVERIFY(loaded.wait());
    QVERIFY(!list->isLoading());
    QVERIFY(!list->busyRing()->isVisible());
    QVERIFY(!list->busyRing()->isTurning()); // a hidden ring costs nothing
    QVERIFY(list->grid()->isVisible());
    QCOMPARE(list->projets().size(), 3);
}

void TestSavedProjects::emptyStoreShowsNoCard()
{
    ProjetsSiulation* list = openList();
    QVERIFY(list && !list->isLoading());
    QVERIFY(list->projets().isEmpty());
    QCOMPARE(list->grid()->count(), 0);
    // With no row there is neither a card nor a gap, which leaves the padding above and below.
    QCOMPARE(list->grid()->height(), 2 * ProjetGrid::padding);
    // Under the header, only the title shows: no message.
    QStringList shown;
    // isVisibleTo(list) tells whether a label would show if the list did, so labels hidden on
    // purpose are left out whatever the state of the window around them.
    for (const QLabel* label : list->scrollArea()->widget()->findChildren<QLabel*>())
        if (label->isVisibleTo(list))
            shown.append(label->text());
    QCOMPARE(shown, QStringList { QStringLiteral("Historique des projets") });
}

void TestSavedProjects::cardsFillRowsOldestFirst()
{
    store(5);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    ProjetGrid* grid = list->grid();
    QCOMPARE(grid->count(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(list->projets()[i].projet, QStringLiteral("projet %1").arg(i));

    const int cell = grid->cellSize();
    QVERIFY(cell > 0);
    // Two margins of 10 and three gaps of 20 leave the rest to four square cards. A grid 1131 wide
    // gives (1131 - 20 - 60) / 4 = 262 in whole pixels; the tolerance of 1 allows for another
    // rounding.
    QVERIFY(qAbs(cell - (grid->width() - 2 * 10 - 3 * 20) / 4) <= 1);
    // The four oldest on the first row, the newest alone at the left of the second.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(grid->cellRect(i), QRect(10 + i * (cell + 20), 10, cell, cell));
    QCOMPARE(grid->cellRect(4), QRect(10, 10 + cell + 20, cell, cell));
    // Polled while the event loop runs, as the height may follow from a later layout pass. Five
    // cards make two rows: margin, card, gap, card, margin.
    QTRY_COMPARE(grid->height(), 10 + cell + 20 + cell + 10);

    // indexAt() wants viewport coordinates while cellRect() is in those of the grid, hence the
    // mapping. An invalid index has row -1, which stands for a point on no card.
    const auto rowAt = [grid](QPoint point) { return grid->indexAt(grid->viewport()->mapFrom(grid, point)).row(); };
    QCOMPARE(rowAt(grid->cellRect(4).center()), 4);
    QCOMPARE(rowAt(grid->cellRect(1).center()), 1);
    // Five pixels into the 20 wide gap after the first card, at a height inside the first row.
    QCOMPARE(rowAt(QPoint(10 + cell + 5, 20)), -1);                        // the gap between cards
    // One column to the right of card 4 is where a sixth card would be.
    QCOMPARE(rowAt(grid->cellRect(4).center() + QPoint(cell + 20, 0)), -1); // an empty cell

    // Every width keeps four columns; the grid stays as tall as its cards.
    for (const int width : { 700, 701, 702, 703, 1131 }) {
        // Less margins and gaps, 700 to 703 leave 620 to 623, which covers the four remainders of
        // a division by four.
        grid->resize(width, grid->heightForWidth(width));
        const int size = grid->cellSize();
        QCOMPARE(grid->cellRect(3), QRect(10 + 3 * (size + 20), 10, size, size));
        QCOMPARE(grid->cellRect(4).topLeft(), QPoint(10, 10 + size + 20));
        // QRect::right() is the last pixel inside, hence the strict comparison. At 703 a card of
        // 155 ends at 10 + 3 * 175 + 154 = 689, before 693; rounded up to 156 it would end at 693
        // and fail.
        QVERIFY(grid->cellRect(3).right() < width - 10);
    }
}

// By the grid's arithmetic the cards are about 262, 142 and 95 pixels wide, which takes the logo
// from its full height through a reduced one to none.
void TestSavedProjects::smallCardsKeepTheirTexts_data()
{
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("logoHeight"); // -1: smaller than the full height, but not gone
    QTest::newRow("wide") << 1131 << 130;
    QTest::newRow("960x540 window") << 650 << -1;
    QTest::newRow("narrower than any window") << 460 << 0;
}

void TestSavedProjects::smallCardsKeepTheirTexts()
{
    QFETCH(int, gridWidth);
    QFETCH(int, logoHeight);
    store(1);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    ProjetGrid* grid = list->grid();
    // The card size follows from the width, so the grid is resized by hand, with the height that
    // goes with it, instead of resizing the window.
    grid->resize(gridWidth, grid->heightForWidth(gridWidth));
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    const QRect content = cell.adjusted(8, 8, -8, -8);
    // The layout is computed from the cell and the font alone, so the rectangles can be checked
    // without painting a card.
    const ProjetCardDelegate::Layout parts = ProjetCardDelegate::layout(cell, grid->font());

    // The texts have priority over the logo: at all three widths they stay inside the card's inner
    // area, clear of the logo and at least 15 pixels high.
    const QRect texts[] = { parts.title, parts.name, parts.date };
    for (const QRect& text : texts) {
        QVERIFY(content.contains(text));
        QVERIFY(!text.intersects(parts.logo));
        QVERIFY(text.height() >= 15);
    }
    // bottom() is the last row of pixels inside the rectangle, so the name may start right under
    // the title but not overlap it.
    QVERIFY(parts.title.bottom() + 1 <= parts.name.top());
    QVERIFY(parts.name.bottom() < parts.date.top());
    QCOMPARE(parts.title.top(), content.top());
    if (logoHeight >= 0)
        QCOMPARE(parts.logo.height(), logoHeight);
    else
        QVERIFY(parts.logo.height() > 0 && parts.logo.height() < 130);
    if (parts.logo.height() > 0) {
        QCOMPARE(parts.logo.bottom(), content.bottom());
        QCOMPARE(parts.logo.width(), content.width());
    }
    // The full gap under the title as long as the logo is there.
    if (parts.logo.height() > 0)
        QCOMPARE(parts.name.top(), parts.title.bottom() + 1 + 15);
}

void TestSavedProjects::damagedElementsAreSkipped()
{
    store(2);
    {
        // The inner block ends the life of this QSettings, whose destructor writes pending changes
        // to the file; without it the list could be read before the damage is there.
        QSettings settings(ProjetStore::userFileName(), QSettings::IniFormat);
        QStringList texts = settings.value(QLatin1StringView(ProjetStore::key)).toStringList();
        // The stored list becomes record 0, a text cut off in mid-string, record 1, and an array
        // that is valid JSON but not a record. Two cards remain.
        texts.insert(1, QStringLiteral("{\"id\":1,\"projet\":\"half"));
        texts.append(QStringLiteral("[]"));
        settings.setValue(QLatin1StringView(ProjetStore::key), texts);
    }
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QCOMPARE(list->grid()->count(), 2);
    // The second card is record 1, although it is the third element: cards are numbered after the
    // skipping.
    QCOMPARE(list->projets()[1].projet, QStringLiteral("projet 1"));
}

// Row 3 would be among the first cards on screen, 90 lies well past them, and 2999 is the very
// last element.
void TestSavedProjects::longListShowsOnlyCompleteRecords_data()
{
    QTest::addColumn<QList<int>>("damaged");
    QTest::newRow("whole") << QList<int>();
    QTest::newRow("damage among the first cards") << QList<int> { 3 };
    QTest::newRow("damage further") << QList<int> { 90, 2999 };
}

void TestSavedProjects::longListShowsOnlyCompleteRecords()
{
    // Whatever the page shows while the list is read, no card stands for an element that is not
    // a complete record, and the rows are set once.
    QFETCH(QList<int>, damaged);
    constexpr int size = 3000;
    QStringList texts;
    QStringList expected;
    for (int i = 0; i < size; ++i) {
        // Damaged elements keep the start of a real record, including an id, so they are told
        // apart only by being incomplete.
        texts << (damaged.contains(i) ? QStringLiteral("{\"id\":%1,\"projet\":\"half").arg(i) : *record(i).toJson());
        if (!damaged.contains(i))
            expected << QStringLiteral("projet %1").arg(i);
    }
    // The app is closed while the file is filled directly, and the new one finds the long list in
    // place from its start.
    m_app.reset();
    // The temporary QSettings is destroyed at the end of this statement, which writes the file
    // before the app starts.
    QSettings(ProjetStore::userFileName(), QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);
    m_app = startApp();

    auto* shell = m_app->window().findChild<Application*>();
    QTest::mouseClick(shell->sideBar()->entry(2), Qt::LeftButton);
    auto* list = qobject_cast<ProjetsSiulation*>(shell->page());
    QVERIFY(list);
    ProjetListModel* model = list->model();
    // A card without a project name would stand for an element that could not be read, as the
    // records written here all have one.
    const auto everyCardWhole = [&] {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row).data(ProjetListModel::ProjetRole).toString().isEmpty())
                return false;
        return true;
    };
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    // Looked at right after the click, before the event loop has run, to catch what the page shows
    // while it may still be reading.
    QVERIFY(everyCardWhole());
    // The reading may already be over, and then loaded() would not come again and the wait would
    // fail.
    if (list->isLoading())
        QVERIFY(QSignalSpy(list, &ProjetsSiulation::loaded).wait());
    QVERIFY(everyCardWhole());
    // No reset is counted when the rows were set before the spy was attached, one when they came
    // later. A second would mean that the rows were replaced under the user.
    QVERIFY(resets.size() <= 1);
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row).data(ProjetListModel::ProjetRole).toString();
    // Names are compared in order, so a lost, doubled or moved record fails here; 3000, 2999 or
    // 2998 are expected, depending on the damage.
    QCOMPARE(shown, expected);
    QCOMPARE(list->grid()->count(), expected.size());
}

void TestSavedProjects::projectSavedByAnotherCopyAppears()
{
    // Read once, and kept decoded in this process: the next opening still reads the file.
    QStringList texts;
    for (int i = 0; i < 70; ++i)
        texts << *record(i).toJson();
    QSettings(ProjetStore::userFileName(), QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QCOMPARE(list->projets().size(), 70);

    auto* shell = m_app->window().findChild<Application*>();
    // Leaves the list page, so that the next openList() is a new opening and not a look at the
    // page already shown.
    QTest::mouseClick(shell->sideBar()->entry(0), Qt::LeftButton);
    QProcess other;
    // The helper program must lie beside the test's own executable. It appends in a separate
    // process, so nothing this process holds in memory can know of the new record.
    other.start(QCoreApplication::applicationDirPath() + QStringLiteral("/store_append_helper"),
                { ProjetStore::userFileName(), QStringLiteral("autre copie"), QStringLiteral("1") });
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitCode(), 0);

    list = openList();
    QVERIFY(list);
    QCOMPARE(list->grid()->count(), 71);
    QCOMPARE(list->projets().constLast().name, QStringLiteral("autre copie"));
    // The first 70 are compared with the store itself: the new record must come after the old ones
    // and leave them as they were.
    QCOMPARE(list->projets().mid(0, 70), StoredList::records(ProjetStore()).mid(0, 70));
}

void TestSavedProjects::cardsOpenByClickAndKeyboard()
{
    store(6);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    ProjetGrid* grid = list->grid();
    MainWindow& window = m_app->window();
    // view() is looked up when the lambda is called, since a new view may be opened each time; it
    // must not be called without one on top.
    const auto back = [this] { QTest::mouseClick(view()->findChild<PageHeader*>()->backButton(), Qt::LeftButton); };

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2).center());
    QVERIFY(view());
    QCOMPARE(view()->data(), list->projets()[2]);
    back();
    QCOMPARE(window.depth(), 1);
    QTRY_VERIFY(grid->hasFocus()); // the click gave the grid the focus, and the way back returns it
    QCOMPARE(grid->currentRow(), 2);

    // A click in a gap opens nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10 + grid->cellSize() + 10, 20));
    QCOMPARE(window.depth(), 1);

    // Each round moves one card on from where the last one returned, so from card 2 the three keys
    // open cards 3, 4 and 5. Six records are just enough.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space }) {
        QTest::keyClick(grid, Qt::Key_Right);
        const int row = grid->currentRow();
        QTest::keyClick(grid, key);
        QVERIFY(view());
        QCOMPARE(view()->data().projet, QStringLiteral("projet %1").arg(row));
        back();
        // The next round's arrow key needs both the focus and the current card to have survived
        // the way back.
        QTRY_VERIFY(grid->hasFocus());
        QCOMPARE(grid->currentRow(), row);
    }
}

void TestSavedProjects::gridIsOneTabStopMovedByKeys()
{
    store(40);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    ProjetGrid* grid = list->grid();
    QScrollArea* area = list->scrollArea();
    QScrollBar* bar = area->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Maps the card into the scrolled widget and asks for it whole inside the visible part, whose
    // top is the scroll bar's value. A card cut by an edge does not count.
    const auto inView = [grid, area](int row) {
        const QRect card(grid->mapTo(area->widget(), grid->cellRect(row).topLeft()), grid->cellRect(row).size());
        return QRect(QPoint(0, area->verticalScrollBar()->value()), area->viewport()->size()).contains(card);
    };

    // The first Tab into the grid, from the page scrolled to its end, lands on the first card and shows it.
    QWidget* before = grid->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    bar->setValue(bar->maximum());
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(grid->hasFocus());
    QCOMPARE(grid->currentRow(), 0);
    QVERIFY(inView(0));

    // Whole rows that fit in the viewport, each a card and its gap; a page key is expected to move
    // by that many rows of four cards.
    const int page = area->viewport()->height() / (grid->cellSize() + 20);
    QVERIFY(page >= 1);
    // The row is the one expected after the key. Each step starts from the card the step before it
    // left current, so their order matters.
    struct Step {
        Qt::Key key;
        int row;
    };
    // Left and Right run on across row ends, as from 4 to 3 and back, while Up and Down move by
    // four. A key that would leave the list keeps the card: Up on 3, Down and Right on 39, Page Up
    // on 0.
    const Step steps[] = {
        { Qt::Key_Right, 1 },           { Qt::Key_Down, 5 },  { Qt::Key_Left, 4 },
        { Qt::Key_Left, 3 },            { Qt::Key_Up, 3 },    { Qt::Key_Right, 4 },
        { Qt::Key_PageDown, 4 + 4 * page }, { Qt::Key_End, 39 }, { Qt::Key_Down, 39 },
        { Qt::Key_Right, 39 },          { Qt::Key_PageUp, 39 - 4 * page }, { Qt::Key_Home, 0 },
        { Qt::Key_PageUp, 0 },
    };
    for (const Step& step : steps) {
        QTest::keyClick(grid, step.key);
        QCOMPARE(grid->currentRow(), step.row);
        QVERIFY2(inView(step.row), qPrintable(QStringLiteral("row %1").arg(step.row)));
    }

    // One more Tab leaves the grid, whichever card is current.
    QTest::keyClick(grid, Qt::Key_End);
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(!grid->hasFocus());
    // Coming back finds card 39 still current, unlike the first Tab, which chose card 0. The key
    // goes to whichever widget took the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(grid->hasFocus());
    QCOMPARE(grid->currentRow(), 39);
}

void TestSavedProjects::screenReadersSeeEveryCardByItsTexts()
{
    store(6);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    ProjetGrid* grid = list->grid();

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(accessible->role(), QAccessible::List);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Projets enregistrés"));
    QCOMPARE(accessible->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface* card = accessible->child(i);
        QCOMPARE(card->role(), QAccessible::ListItem);
        // A single arg() fills both markers, as it replaces each occurrence of the lowest number:
        // card 3 reads "projet 3, client 3, Monday 05 Jun 2023".
        QCOMPARE(card->text(QAccessible::Name), QStringLiteral("projet %1, client %1, Monday 05 Jun 2023").arg(i));
        QCOMPARE(accessible->indexOfChild(card), i);
        // Accessible rectangles are in screen coordinates, so the cell's corner is mapped to
        // global before comparing.
        QCOMPARE(card->rect(), QRect(grid->mapToGlobal(grid->cellRect(i).topLeft()), grid->cellRect(i).size()));
    }
}

void TestSavedProjects::goingBackKeepsTheListAndItsPlace()
{
    store(40);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    ProjetGrid* grid = list->grid();
    // Card 16 cut by the bottom edge: neither the click nor the way back may scroll to show it whole.
    const int index = 16;
    const QPoint centre = grid->mapTo(list->scrollArea()->widget(), grid->cellRect(index).center());
    // Puts the viewport's lower edge 30 pixels below the card's centre: the click point is in
    // view, and the rest of the card below that edge is not.
    bar->setValue(centre.y() + 30 - list->scrollArea()->viewport()->height());
    const int place = bar->value();
    QVERIFY(place > 0 && place < bar->maximum());
    // Attached after the first loading, so a count of 0 at the end shows that going back did not
    // read the store again.
    QSignalSpy loaded(list, &ProjetsSiulation::loaded);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(index).center());
    QVERIFY(view());
    QCOMPARE(bar->value(), place); // a click does not scroll
    // Waits past the double-click interval, so that a scroll put off by a timer would show as
    // well.
    QTest::qWait(QApplication::doubleClickInterval() + 150); // nor a moment later
    QCOMPARE(bar->value(), place);
    QTest::mouseClick(view()->findChild<PageHeader*>()->backButton(), Qt::LeftButton);

    auto* shell = m_app->window().findChild<Application*>();
    // The very same page object must be back, not a new one filled with the same cards.
    QCOMPARE(shell->page(), list);
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(bar->value(), place);
    QVERIFY(!list->isLoading());
    QVERIFY(!list->busyRing()->isVisible());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(grid->count(), 40);
    QTRY_VERIFY(grid->hasFocus());
    QCOMPARE(grid->currentRow(), index);
    // Checked again once the focus is back, because giving a widget the focus can make a scroll
    // area move to show it.
    QCOMPARE(bar->value(), place);
}

void TestSavedProjects::viewShowsTheRecordAsStored()
{
    QVERIFY(!ProjetStore().append(record(7, QStringLiteral("climatiseur Gainable"))));
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    // Opens the record by its row directly, without a click, as the grid's input has its own
    // tests.
    list->openProjet(0);
    ChartHistorique* page = view();
    QVERIFY(page);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("projetLabel"))->text(), QStringLiteral("projet 7"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("nameLabel"))->text(), QStringLiteral("client 7"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("dateLabel"))->text(), QStringLiteral("Monday 05 Jun 2023"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("climLabel"))->text(),
             QStringLiteral("Type de climatiseur : climatiseur Gainable"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("offlineLabel"))->text(), QStringLiteral("Pas de connexion"));
    QVERIFY(page->busyRing()->isTurning());
    QCOMPARE(page->busyRing()->strokeWidth(), 5.2);
    QVERIFY(!m_app->window().findChild<Application*>()->isVisible()); // over the side bar too

    // Whatever can take the focus here must have a name for a screen reader; a failure reports the
    // class of the nameless widget.
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        QVERIFY2(!QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty(),
                 widget->metaObject()->className());
    }
}

void TestSavedProjects::deleteAlwaysRefusesAndChangesNothing()
{
    store(3);
    QFile file(ProjetStore::userFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    ProjetsSiulation* list = openList();
    QVERIFY(list);
    list->openProjet(1);
    ChartHistorique* page = view();
    NoticeBar& notices = m_app->window().notices();
    // Short enough that the wait for the notice to go, further down, ends soon.
    notices.setDisplayDuration(std::chrono::milliseconds(1));
    QSignalSpy shown(&notices, &NoticeBar::noticeShown);

    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    QCOMPARE(notices.text(), QStringLiteral("Impossible d effectuer la suppression "));
    QCOMPARE(notices.tone(), NoticeTone::Red);
    // Every press is answered: while the notice is up, by keeping it up; afterwards, by showing it again.
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    // Still one signal after two presses: the second found the notice up and kept it. The third
    // press, after it has gone, brings the count to 2.
    QCOMPARE(shown.count(), 1);
    QVERIFY(notices.isShowing());
    QTRY_VERIFY(!notices.isShowing());
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(QAccessible::queryAccessibleInterface(page->deleteButton())->text(QAccessible::Name),
             QStringLiteral("Supprimer le projet"));

    // The refusal leaves the user where they were, with the same view on top of the list.
    QCOMPARE(view(), page);
    QCOMPARE(m_app->window().depth(), 2);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(list->grid()->count(), 3);
}

void TestSavedProjects::viewChartsTheTotalsAndTheirLoad()
{
    // Added from the first total to the last, these come to 3303.3199999999997; added the other
    // way round, to 3303.32.
    const std::array<double, 8> totals { 270, 0.1 + 0.2, 0, 297, 336, 0.1 * 0.2, 2400, 0 };
    // Another record goes first, so that a view showing row 0 whatever it was asked for would
    // fail.
    store(1);
    const ProjetRecord stored = ProjetRecord::make(totals, QStringLiteral("climatiseur cassette"),
        QStringLiteral("Zoé"), QStringLiteral("Salle de réunion"), QDate(2023, 6, 5));
    QVERIFY(!ProjetStore().append(stored));
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    list->openProjet(1);
    ChartHistorique* page = view();
    QVERIFY(page);

    // The text pins down every digit, and so the order of adding.
    QCOMPARE(partOf<QLabel>(*page, "loadLabel")->text(),
        QStringLiteral("La charge thermique a vaincre est de : 3303.3199999999997"));
    QCOMPARE(partOf<QLabel>(*page, "loadLabel")->font().pixelSize(), 18);
    QCOMPARE(partOf<QLabel>(*page, "loadLabel")->font().weight(), QFont::ExtraBold);

    CategoryChart* chart = page->chart();
    QCOMPARE(chart->groups().size(), 8);
    for (int i = 0; i < 8; ++i) {
        const BarGroup& group = chart->groups()[i];
        QCOMPARE(group.x, i);
        QCOMPARE(group.data.value, totals[static_cast<std::size_t>(i)]);
        QCOMPARE(group.data.color, CategoryChart::categories[static_cast<std::size_t>(i)].color);
        QCOMPARE(group.data.shadowValue, CategoryChart::categories[static_cast<std::size_t>(i)].shadowValue);
        QVERIFY(!group.showsTooltip);
    }
    // QCOMPARE on doubles allows a tiny relative difference, so this would also accept 3303.32;
    // the exact sum is checked by the label's text above.
    QCOMPARE(chart->maxY(), 3303.3199999999997);
    QCOMPARE(chart->accessibleName(), QStringLiteral("Apports par catégorie"));
    // Whole totals are written with ".0" and the others with all the digits needed to read the
    // same double back.
    QCOMPARE(chart->accessibleDescription(),
        QStringLiteral("270.0, 0.30000000000000004, 0.0, 297.0, 336.0, 0.020000000000000004, 2400.0, 0.0"));

    // Under the type line, the chart, then the load, then the busy ring and its text.
    const auto top = [page](const QWidget* widget) { return widget->mapTo(page, QPoint(0, 0)).y(); };
    auto* clim = page->findChild<QLabel*>(QStringLiteral("climLabel"));
    QVERIFY(top(clim) + clim->height() <= top(chart));
    QVERIFY(top(chart) + chart->height() <= top(partOf<QLabel>(*page, "loadLabel")));
    QVERIFY(top(partOf<QLabel>(*page, "loadLabel")) + partOf<QLabel>(*page, "loadLabel")->height() <= top(page->busyRing()));
    QVERIFY(top(page->busyRing()) < top(page->findChild<QLabel*>(QStringLiteral("offlineLabel"))));
    QVERIFY(chart->isVisible());
    QVERIFY(chart->height() >= chart->minimumSizeHint().height());
    // Room for a highlighted marker, grown to 42 and turned, centred 22 under the plot.
    QVERIFY(chart->plotRect().bottom() + 22 + 42 * std::numbers::sqrt2 / 2 <= chart->height());

    // Hovering highlights a group and changes nothing else.
    QTest::mouseMove(chart, chart->groupRect(3).center().toPoint());
    QCOMPARE(chart->touchedGroupIndex(), 3);
    QVERIFY(chart->groups()[3].showsTooltip);
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->groupRect(3).center().toPoint());
    // The leave event is sent by hand, so the end of the highlight does not depend on where the
    // real pointer is.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QCOMPARE(chart->touchedGroupIndex(), -1);
    QCOMPARE(chart->totals(), totals);
    QCOMPARE(page->data(), StoredList::records(ProjetStore())[1]);
}

// The chosen record is row 2, after two plain ones and before another, so a sheet made from the
// first or the last record would lack its names.
void TestSavedProjects::sheetIsWrittenAgainAndNothingStored()
{
    store(2);
    QVERIFY(!ProjetStore().append(
        ProjetRecord::make({ 0.1, 0.2, 0.3, 0, 0, 0, 0, 0 }, QStringLiteral("climatiseur armoire"),
            QStringLiteral("Société Kéba"), QStringLiteral("Villa \"Océan\""), QDate(2031, 6, 5))));
    store(1);
    const QByteArray before = storeBytes();
    QVERIFY(!before.isEmpty());

    ProjetsSiulation* list = openList();
    QVERIFY(list);
    list->openProjet(2);
    ChartHistorique* page = view();
    QCOMPARE(page->sheetButton()->text(), QStringLiteral("Générer la fiche"));
    QVERIFY(page->sheetButton()->isVisible());
    QCOMPARE(drawnFill(page->sheetButton()), Theme::accent);
    QTest::mouseClick(page->sheetButton(), Qt::LeftButton);
    // The sandbox notes the address in its list, so the test can see what would have been opened.
    QTRY_COMPARE(m_sandbox.opened, QList<QUrl>({ QUrl::fromLocalFile(m_sandbox.sheetPath()) }));

    QProcess text;
    // Needs pdftotext on the path; without it the wait fails. The final dash sends the text to
    // standard output, and simplified() then folds the spacing that -layout adds.
    text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), m_sandbox.sheetPath(), QStringLiteral("-") });
    QVERIFY(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    // Each search starts where the previous text was found, so the texts must come in this order
    // in the sheet.
    qsizetype from = 0;
    for (const QString expected :
        { "Société Kéba", "Thursday 05 Jun 2031", "Villa \"Océan\"", "climatiseur armoire", "0.1", "0.2",
            "0.3", "Charge thermique totale 0.6000000000000001", "Page 1 of 1" }) {
        from = content.indexOf(expected, from);
        QVERIFY2(from >= 0, qPrintable(expected + QStringLiteral(" not in order in: ") + content));
    }

    // By keyboard too; each press writes the same sheet again and stores nothing.
    const QByteArray first = [this] {
        QFile sheet(m_sandbox.sheetPath());
        return sheet.open(QIODevice::ReadOnly) ? sheet.readAll() : QByteArray();
    }();
    // Waits for the first job to be over, since a press made while one is pending may start no new
    // sheet, as the double click below shows.
    QTRY_COMPARE(page->sheetButton()->pending(), 0);
    page->sheetButton()->setFocus();
    QTest::keyClick(page->sheetButton(), Qt::Key_Space);
    QTRY_COMPARE(m_sandbox.opened.size(), 2);
    QFile sheet(m_sandbox.sheetPath());
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // The bytes must match exactly, so nothing in the sheet may depend on when it was written.
    QCOMPARE(sheet.readAll(), first);
    sheet.close(); // Windows replaces no file held open
    QCOMPARE(storeBytes(), before);
    QCOMPARE(view(), page);

    // A double click writes and opens the sheet once.
    QTRY_COMPARE(page->sheetButton()->pending(), 0);
    // Sent to the native window, not to the button, so both presses take the way of real input
    // through Qt; the point is therefore mapped to window coordinates.
    QTest::mouseDClick(m_app->window().windowHandle(), Qt::LeftButton, {},
                       page->sheetButton()->mapTo(&m_app->window(), page->sheetButton()->rect().center()));
    // One job for two presses; after it the count of opened sheets goes from 2 to 3, not 4.
    QCOMPARE(page->sheetButton()->pending(), 1);
    QTRY_COMPARE(page->sheetButton()->pending(), 0);
    QTRY_COMPARE(m_sandbox.opened.size(), 3);
    QCOMPARE(storeBytes(), before);
}

void TestSavedProjects::sheetFailureIsShown()
{
    store(1);
    const QByteArray before = storeBytes();
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    list->openProjet(0);
    NoticeBar& notices = m_app->window().notices();
    QSignalSpy shown(&notices, &NoticeBar::noticeShown);

    // A documents folder that cannot be made, under a plain file.
    QFile blocker(m_sandbox.documentPath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PdfApi::setDocumentsDirectory([&] { return blocker.fileName() + QStringLiteral("/docs"); });
    QTest::mouseClick(view()->sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 1);
    // It stores nothing, and says nothing of the store.
    QCOMPARE(shown[0][0].toString(), QStringLiteral("La fiche n'a pas pu être générée : le dossier %1 ne peut pas être créé.")
                                         .arg(QDir::toNativeSeparators(blocker.fileName() + QStringLiteral("/docs"))));
    QCOMPARE(notices.tone(), NoticeTone::Red);
    QVERIFY(m_sandbox.opened.isEmpty());
    QCOMPARE(storeBytes(), before);
    QVERIFY(blocker.remove());
}

void TestSavedProjects::escapeGoesBack()
{
    store(2);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    list->openProjet(1);
    QVERIFY(view());
    // Widgets get the keyboard focus only in an active window, so the window is activated before
    // the button is given the focus.
    m_app->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_app->window()));
    view()->deleteButton()->setFocus();
    // Pressed on a button rather than on the page itself: Escape has to work wherever the focus is
    // in the view, and must not set off the button.
    QTest::keyClick(view()->deleteButton(), Qt::Key_Escape);
    QCOMPARE(m_app->window().depth(), 1);
    QCOMPARE(m_app->window().topPage(), m_app->window().findChild<Application*>());
}

void TestSavedProjects::longNamesStayInsideTheWindow()
{
    // Two kinds of long text: 300 letters with no place to break a line, and 360 characters that
    // can break at the spaces.
    const QString word(300, u'W');
    const QString words = QStringLiteral("Villa ").repeated(60);
    // Empty braces make all eight totals zero; only the texts matter here.
    QVERIFY(!ProjetStore().append(ProjetRecord::make({}, word, word, word, QDate(2023, 6, 5))));
    QVERIFY(!ProjetStore().append(ProjetRecord::make({}, words, words, words, QDate(2023, 6, 5))));
    MainWindow& window = m_app->window();
    // A maximized or full-screen window would not take the size asked for, so it is put back to
    // normal first.
    window.showNormal();
    window.resize(960, 540);
    QTRY_COMPARE(window.size(), QSize(960, 540));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    for (int index : { 0, 1 }) {
        ProjetsSiulation* list = openList();
        QVERIFY(list);
        list->openProjet(index);
        ChartHistorique* page = view();
        QVERIFY(page);
        auto* scroll = page->findChild<QScrollArea*>();
        // A maximum of 0 means that the content is no wider than the viewport, so there is nothing
        // to scroll to sideways.
        QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        auto* title = page->findChild<QLabel*>(QStringLiteral("projetLabel"));
        QCOMPARE(title->text(), index == 0 ? word : words);
        QVERIFY(title->height() > 2 * title->fontMetrics().height()); // it wraps
        const QList<QWidget*> inView { page->deleteButton(), page->findChild<QWidget*>(QStringLiteral("offlineLabel")),
                                       page->findChild<QWidget*>(QStringLiteral("nameLabel")) };
        for (QWidget* widget : inView) {
            // Only the left and right edges are checked, since a page with long names may well
            // grow downwards.
            const QRect inPage(widget->mapTo(page, QPoint(0, 0)), widget->size());
            QVERIFY2(inPage.left() >= 0 && inPage.right() < page->width(), qPrintable(widget->objectName()));
        }
        // Closes the view, so that the next round starts from the list with nothing on top.
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(window.depth(), 1);
    }
}

QTEST_MAIN(TestSavedProjects)
#include "test_saved_projects.moc"
