/*
 * Drives the result page with simulated clicks and keys and checks what it shows, stores and
 * opens. Before a test function, or one data row of it, init renews the temporary folders, starts
 * a new application and goes through the wizard until the result page is on top. Tests then set
 * the eight accumulator totals, pick a type in the dialog and press the sheet button. Saving a
 * project and closing a dialog both end after the call that began them, so checks on them wait
 * with the QTRY macros. One test builds a chart of its own, without the page.
 */
#include "chart/category_chart.h"
#include "sheet/sheet_button.h"
#include "app_sandbox.h"
#include "page_parts.h"
#include "stored_list.h"
#include "drawn_colour.h"
#include "fields/form_field.h"
#include "buttons/icon_button.h"
#include "display/busy_ring.h"
#include "shell/notice_bar.h"
#include "home/application.h"
#include "nouveau/date_picker_dialog.h"
#include "nouveau/nouvell_simulation.h"
#include "pdf/pdf_api.h"
#include "projects/projet_store.h"
#include "result/bar_chart_sample7.h"
#include "shell/main_window.h"
#include "shell/modal_overlay.h"
#include "my_app.h"
#include "shell/page_header.h"
#include "style/theme.h"
#include "wizard_typing.h"

#include <QCalendarWidget>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QDialog>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The everyday name of a colour, whatever its exact shade.
QString colourName(const QColor& colour)
{
    // hsvHue is -1 for a colour without hue, which would pass the brown and red tests below, so
    // dark and pale colours are named first.
    const int hue = colour.hsvHue();
    if (colour.valueF() < 0.2)
        return QStringLiteral("black");
    if (colour.hsvSaturationF() < 0.2)
        return QStringLiteral("grey");
    // Brown shares its hues with red, orange and part of yellow, so it is tried before them. Hue
    // 30 gives brown at value 0.5 and orange at value 0.9.
    if (hue < 50 && colour.valueF() < 0.6)
        return QStringLiteral("brown");
    // Red lies on both sides of zero on the hue circle. From here on the limits rise, so a hue of
    // 200 fails the tests up to 170 and is named blue.
    if (hue < 15 || hue >= 350)
        return QStringLiteral("red");
    if (hue < 40)
        return QStringLiteral("orange");
    if (hue < 70)
        return QStringLiteral("yellow");
    if (hue < 170)
        return QStringLiteral("green");
    if (hue < 260)
        return QStringLiteral("blue");
    if (hue < 290)
        return QStringLiteral("purple");
    return QStringLiteral("pink");
}

}

// The result page in the real window, over the real wizard, with the real store and sheet in
// temporary folders and the viewer replaced.
class TestResult : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadAndAxis_data();
    void loadAndAxis();
    void chartFollowsTheAccumulators();
    void categories_data();
    void categories();
    void drawsOddTotalsSafely_data();
    void drawsOddTotalsSafely();
    void hitTesting();
    void chartTakesAnyNumberOfGroups();
    void labelsFitTheirBand_data();
    void labelsFitTheirBand();
    void axisKeepsEveryBarInProportion_data();
    void axisKeepsEveryBarInProportion();
    void everyControlReachableOnASmallScreen();
    void typeDialogLook();
    void typeDialogRules();
    void sheetWithoutTypeStoresNothing();
    void dialogsFinishAndGiveTheFocusBack();
    void sheetStoresOneRecordPerPressAndWritesTheSheet();
    void aDoubleClickStoresOneProject();
    void failuresAreShown();
    void pressingAgainAfterAFailedSheetStoresNoSecondCopy();
    void backArrowShowsTheWizardAsItWas();
    void keysOfAKeyboardUser();

private:
    // Valid while the result page is on top: for another page the cast gives null, which is
    // dereferenced here. Tests that leave the page keep a QPointer to it first.
    [[nodiscard]] BarChartSample7& page() const
    {
        return *qobject_cast<BarChartSample7*>(m_app->window().topPage());
    }
    void openResult();
    void setTotals(const std::array<double, 8>& totals) const;
    // Null when no dialog is open. It is looked up anew at each call, so a QTRY check on it sees
    // the dialog go.
    [[nodiscard]] ModalOverlay* overlay() const { return WizardTyping::openDialog(m_app->window()); }
    void chooseType(const QString& type) const;

    AppSandbox m_sandbox;
    // Declared after the sandbox, so it is destroyed first, while the sandbox object still exists.
    std::unique_ptr<MyApp> m_app;
};

void TestResult::init()
{
    // The folders are renewed before the application starts, because the start already reads the
    // saved projects.
    QVERIFY(m_sandbox.renew());
    m_app = startApp();
    m_app->window().notices().setDisplayDuration(std::chrono::milliseconds(1));
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    openResult();
}

void TestResult::cleanup()
{
    // Qt Test runs this after each data row as well, so the old application is gone before init
    // renews the folders.
    m_app.reset();
}

// Fills the fields and picks the date through the dialog, then moves on to the result page. Later
// tests compare the stored record, the sheet and the wizard with the name, project and date given
// here.
void TestResult::openResult()
{
    auto* wizard = m_app->window().findChild<NouvellSimulation*>();
    wizard->nameField()->lineEdit()->insert(QStringLiteral("Société Kéba")); // keyClicks types ASCII only
    wizard->projetField()->lineEdit()->insert(QStringLiteral("Villa \"Océan\""));
    QTest::mouseClick(wizard->dateField()->lineEdit(), Qt::LeftButton);
    auto* picker = wizard->window()->findChild<DatePickerDialog*>();
    picker->calendar()->setSelectedDate(QDate(2031, 6, 5));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    QTest::mouseClick(wizard->suivantButton(), Qt::LeftButton);
    QVERIFY(qobject_cast<BarChartSample7*>(m_app->window().topPage()));
}

// Gives each category a record whose total is the number asked for: the free factors are set to 1
// and the fixed ones are divided out. A wished 40 in the fourth place becomes oe = 40 / 0.33,
// which its provider multiplies by 0.33 again. The order of the array is the order of the chart's
// groups.
void TestResult::setTotals(const std::array<double, 8>& totals) const
{
    // The total is delcN × spP, so a spP of 1 leaves the value itself.
    auto row = [](double value) { return std::make_shared<Trans6>(Trans6 { .delcN = value, .spP = 1 }); };
    // Category 6 is the simplest to drive; the others take a record whose item value is the total.
    m_app->accumulators().read<DataProviderQ>().changeTransA(std::make_shared<Trans>(Trans { .oe = totals[0], .h = 1, .l = 1, .k = 1 }));
    m_app->accumulators().read<Apport2Provider>().setTransA(std::make_shared<Trans2>(Trans2 { .f = totals[1], .s = 1, .rm = 1, .alpha = 1 }));
    m_app->accumulators().read<Apport3Provider>().setTransA(std::make_shared<Trans3>(Trans3 { .g = totals[2], .s = 1, .rm = 1, .alpha = 1 }));
    m_app->accumulators().read<Apport4Provider>().setTransA(std::make_shared<Trans4>(Trans4 { .oe = totals[3] / 0.33, .qv = 1 }));
    m_app->accumulators().read<Apport5Provider>().setTrans(std::make_shared<Trans5>(Trans5 { .we = totals[4] / 0.84, .qv = 1 }));
    m_app->accumulators().read<Apport6Provider>().setTransA(row(totals[5]));
    m_app->accumulators().read<Apport7Provider>().setTransA(std::make_shared<Trans7>(Trans7 { .n = totals[6], .cocc = 1, .cs = 1 }));
    m_app->accumulators().read<Apport8Provider>().setTransA(std::make_shared<Trans8>(Trans8 { .n = totals[7], .cu = 1, .cs = 1 }));
}

// Goes through the dialog as a user must, and waits until it is gone. The text has to match an
// entry exactly; with no match, no entry is clicked.
void TestResult::chooseType(const QString& type) const
{
    QTest::mouseClick(partOf<QPushButton>(page(), "typeButton"), Qt::LeftButton);
    QVERIFY(overlay());
    // The click lands near the left edge, on the round indicator: the middle of a wide entry can
    // lie beyond its text, where a QRadioButton takes no click.
    for (QRadioButton* choice : overlay()->findChildren<QRadioButton*>())
        if (choice->text() == type)
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(10, choice->height() / 2));
    QTest::mouseClick(overlay()->findChild<QPushButton*>(QStringLiteral("validerButton")), Qt::LeftButton);
    QTRY_VERIFY(!overlay());
}

void TestResult::loadAndAxis_data()
{
    // The load comes as text and as a number: the text fixes the last digits, while QCOMPARE on
    // doubles lets a tiny difference through.
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<QString>("load");
    QTest::addColumn<double>("maxY");

    QTest::newRow("100 and 50.5") << QList<double> { 100, 50.5, 0, 0, 0, 0, 0, 0 } << "150.5" << 150.5;
    QTest::newRow("all zero") << QList<double> { 0, 0, 0, 0, 0, 0, 0, 0 } << "0.0" << 0.0;
    // Added left to right, 1e16 swallows the ones; any other order keeps some of them.
    QTest::newRow("left to right") << QList<double> { 1e16, 1, 1, 0, 0, 0, 0, -1e16 } << "0.0" << 0.0;
    // From the right, or in pairs, these come to 0.6.
    QTest::newRow("tenths") << QList<double> { 0.1, 0.2, 0.3, 0, 0, 0, 0, 0 } << "0.6000000000000001"
                            << 0.6000000000000001;
}

void TestResult::loadAndAxis()
{
    QFETCH(QList<double>, totals);
    QFETCH(QString, load);
    QFETCH(double, maxY);
    std::array<double, 8> t {};
    // The array starts as zeros, so a short row would leave the remaining totals at 0. A row may
    // hold eight values at most, the size of the array.
    std::copy(totals.begin(), totals.end(), t.begin());
    setTotals(t);
    QCOMPARE(partOf<QLabel>(page(), "loadLabel")->text(), QStringLiteral("La charge thermique a vaincre est de : ") + load);
    QCOMPARE(page().chart()->maxY(), maxY);
}

void TestResult::chartFollowsTheAccumulators()
{
    BarChart* chart = page().chart();
    QCOMPARE(chart->groups().size(), 8);
    // 12 × 25 = 300. The other seven accumulators hold nothing yet and count as 0, so the load,
    // and with it maxY, is 300 as well.
    m_app->accumulators().read<Apport6Provider>().setTransA(std::make_shared<Trans6>(Trans6 { .delcN = 12, .spP = 25 }));
    // Checked without waiting: the group data changes within the setter, while the bars move to
    // their new heights afterwards.
    QCOMPARE(chart->groups()[5].data.value, 300.0);
    QCOMPARE(chart->groups()[5].data.shadowValue, 13.0);
    QCOMPARE(chart->groups()[4].data.shadowValue, 2.5);
    QCOMPARE(chart->maxY(), 300.0);
    QCOMPARE(chart->accessibleDescription(), QStringLiteral("0.0, 0.0, 0.0, 0.0, 0.0, 300.0, 0.0, 0.0"));
    QVERIFY(chart->isAnimating());
    QTRY_VERIFY(!chart->isAnimating());

    // The single positive total reaches the top of the plot.
    const std::vector<double> labels = chart->labelValues();
    QCOMPARE(labels.front(), 0.0);
    QCOMPARE(labels.back(), 300.0);
    QStringList texts;
    for (double value : labels)
        texts << BarChart::labelText(value);
    QCOMPARE(texts, QStringList({ "0", "100", "200", "300" }));
}

void TestResult::categories_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("background");
    QTest::addColumn<QString>("key");

    // The key is val followed by the index plus one. The grey height belongs to the category and
    // does not depend on its total.
    QTest::newRow("walls") << 0 << "yellow" << 18.0 << "val1";
    QTest::newRow("sun on walls") << 1 << "green" << 8.0 << "val2";
    QTest::newRow("sun on glazing") << 2 << "orange" << 15.0 << "val3";
    QTest::newRow("sensible air") << 3 << "pink" << 5.0 << "val4";
    QTest::newRow("latent air") << 4 << "blue" << 2.5 << "val5";
    QTest::newRow("lighting") << 5 << "red" << 13.0 << "val6";
    QTest::newRow("occupants") << 6 << "brown" << 13.0 << "val7";
    QTest::newRow("machines") << 7 << "black" << 13.0 << "val8";
}

// Each category's group shows its own accumulator's total in the category's colour beside a grey
// bar of the category's height, and the saved project keeps that total under the category's key.
void TestResult::categories()
{
    QFETCH(int, index);
    QFETCH(QString, colour);
    QFETCH(double, background);
    QFETCH(QString, key);

    const std::array<double, 8> totals { 110, 120, 130, 40, 50, 160, 170, 180 };
    setTotals(totals);
    const auto at = static_cast<std::size_t>(index);
    const BarGroup group = page().chart()->groups().at(index);
    QCOMPARE(group.x, index);
    QCOMPARE(group.data.value, totals[at]);
    QCOMPARE(colourName(group.data.color), colour);
    QCOMPARE(group.data.shadowValue, background);

    chooseType(QStringLiteral("climatiseur murale"));
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    // The save ends after the click returns, so the store is read once no press is pending.
    QTRY_COMPARE(page().pendingPresses(), 0);
    const QStringList stored = StoredList::texts(ProjetStore());
    QCOMPARE(stored.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(stored[0].toUtf8()).object().value(key).toDouble(), totals[at]);
}

void TestResult::drawsOddTotalsSafely_data()
{
    QTest::addColumn<QList<double>>("totals");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("negative") << QList<double> { -50, 20, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("NaN") << QList<double> { std::nan(""), 20, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("infinite") << QList<double> { inf, 20, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("huge") << QList<double> { 1e300, 1e300, 0, 0, 0, 0, 0, 0 };
}

void TestResult::drawsOddTotalsSafely()
{
    QFETCH(QList<double>, totals);
    std::array<double, 8> t {};
    std::copy(totals.begin(), totals.end(), t.begin());
    setTotals(t);
    // Checked before drawing: an axis cut into small fixed steps would give a huge list for the
    // 1e300 row.
    QVERIFY(page().chart()->labelValues().size() <= 64);
    QImage frame(page().chart()->size(), QImage::Format_ARGB32);
    page().chart()->render(&frame); // finishes, without dividing by zero or looping
}

void TestResult::hitTesting()
{
    BarChart* chart = page().chart();
    const QRectF fourth = chart->groupRect(3);
    QCOMPARE(chart->hitTest(fourth.center()), 3);
    const QRectF fifth = chart->groupRect(4);
    // Halfway between two neighbours lies in the gap, which belongs to no group.
    QCOMPARE(chart->hitTest(QPointF((fourth.right() + fifth.left()) / 2, fourth.center().y())), -1);
    QCOMPARE(chart->hitTest(QPointF(2, 2)), -1);

    setTotals({ 10, 20, 30, 40, 0, 0, 0, 0 });
    // Moving the pointer is enough to select the group, without a press. The index and the tooltip
    // change at once; the marker grows to 1 over time, hence the wait.
    QTest::mouseMove(chart, fourth.center().toPoint());
    QCOMPARE(page().chart()->touchedGroupIndex(), 3);
    QVERIFY(chart->groups()[3].showsTooltip);
    QVERIFY(!chart->groups()[2].showsTooltip);
    QTRY_COMPARE(chart->markerProgress(3), 1.0);

    // sendEvent returns after the chart has handled the event, so the index can be read on the
    // next line. The marker again takes time, this time to shrink to 0.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QCOMPARE(page().chart()->touchedGroupIndex(), -1);
    QTRY_COMPARE(chart->markerProgress(3), 0.0);
    QVERIFY(!chart->isAnimating());
}

void TestResult::chartTakesAnyNumberOfGroups()
{
    // Each change of count comes while the bars of the previous one are still moving.
    BarChart chart;
    chart.resize(900, 450);
    QImage frame(chart.size(), QImage::Format_ARGB32);
    // Bar i is (i + 1) × scale high: 10, 20 and 30 for three groups at scale 10. The shadow value
    // is 5 throughout.
    const auto groups = [](int count, double scale) {
        QList<BarGroup> list;
        for (int i = 0; i < count; ++i)
            list.append({ i, { Qt::red, (i + 1) * scale, 5 }, false });
        return list;
    };
    for (const int count : { 8, 3, 12, 0, 1, 8 }) {
        chart.setGroups(groups(count, 10), 200);
        chart.setGroups(groups(count, 15), 200);
        QCOMPARE(chart.isAnimating(), count > 0);
        chart.setSelectedGroup(count - 1);
        QCOMPARE(chart.groups().size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(chart.hitTest(chart.groupRect(i).center()), i);
        // The index count is one past the last group; it must read as 0 rather than reach outside
        // the list.
        QCOMPARE(chart.markerProgress(count), 0.0);
        chart.render(&frame);
        if (count > 0)
            QTRY_COMPARE(chart.markerProgress(count - 1), 1.0);
    }
    QTRY_VERIFY(!chart.isAnimating());
    chart.render(&frame);
}

void TestResult::labelsFitTheirBand_data()
{
    QTest::addColumn<double>("load");
    QTest::addColumn<QString>("topLabel");
    // The top label is a step value, not the load itself: 150.5 ends at 150 and 9e20 at 8e20,
    // because the next step would pass the end of the axis.
    QTest::newRow("small") << 150.5 << "150";
    QTest::newRow("250000000") << 250000000.0 << "250000000";
    QTest::newRow("just under 1e21") << 9e20 << "800000000000000000000";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("1e300") << 1e300 << "1e+300";
    QTest::newRow("negative") << -2.5e8 << "0";
}

void TestResult::labelsFitTheirBand()
{
    QFETCH(double, load);
    QFETCH(QString, topLabel);
    setTotals({ load, 0, 0, 0, 0, 0, 0, 0 });
    const BarChart* chart = page().chart();
    QFont font = chart->font();
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const std::vector<double> values = chart->labelValues();
    QCOMPARE(BarChart::labelText(values.back()), topLabel);
    for (const double value : values) {
        const QString text = BarChart::labelText(value);
        QVERIFY2(metrics.horizontalAdvance(text) + 6 <= chart->leftBandWidth(), qPrintable(text));
        QVERIFY2(text.size() <= 21, qPrintable(text)); // from 1e21 on, the exponent form
    }
    QVERIFY(chart->leftBandWidth() >= BarChart::leftBand);
    // Band and plot together are centred. Were the chart 900 wide, the plot 700 and the band 60,
    // then 140 would remain, 70 on either side; the plot would start at 130, and 130 - 70 is the
    // band again.
    QCOMPARE(chart->plotRect().left() - (chart->width() - chart->plotRect().width() - chart->leftBandWidth()) / 2,
             chart->leftBandWidth());
}

void TestResult::axisKeepsEveryBarInProportion_data()
{
    // Rows with a finite load above zero end the axis at the load. The others end it at the
    // tallest finite bar, counting the grey ones, of which 18 is the tallest. So -50 and 20, with
    // a load of -30, give 20, while NaN and 10 give 18.
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<double>("axisMax");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("positive: the load") << QList<double> { 100, 50.5, 0, 0, 0, 0, 0, 0 } << 150.5;
    QTest::newRow("small load: grey bars cut") << QList<double> { 5, 0, 0, 0, 0, 0, 0, 0 } << 5.0;
    QTest::newRow("negative total: the tallest bar") << QList<double> { -50, 20, 0, 0, 0, 0, 0, 0 } << 20.0;
    QTest::newRow("all zero: the tallest grey bar") << QList<double> { 0, 0, 0, 0, 0, 0, 0, 0 } << 18.0;
    QTest::newRow("all negative") << QList<double> { -50, -1, 0, 0, 0, 0, 0, 0 } << 18.0;
    QTest::newRow("NaN load") << QList<double> { std::nan(""), 10, 0, 0, 0, 0, 0, 0 } << 18.0;
    QTest::newRow("infinite load") << QList<double> { inf, 20, 0, 0, 0, 0, 0, 0 } << 20.0;
}

void TestResult::axisKeepsEveryBarInProportion()
{
    QFETCH(QList<double>, totals);
    QFETCH(double, axisMax);
    std::array<double, 8> t {};
    std::copy(totals.begin(), totals.end(), t.begin());
    setTotals(t);
    BarChart* chart = page().chart();
    QCOMPARE(chart->axisMax(), axisMax);
    // NaN and infinite totals have no height to compare, so they are left out.
    for (const BarGroup& group : chart->groups())
        if (std::isfinite(group.data.value))
            QVERIFY(group.data.value <= chart->axisMax());

    // Halfway up the plot, the grey bar of the second group (8 high) shows only when the axis,
    // from zero, is shorter than 16.
    QTRY_VERIFY(!chart->isAnimating());
    QImage frame(chart->size(), QImage::Format_ARGB32);
    frame.fill(Qt::white);
    chart->render(&frame);
    // The grey bar stands to the right of the value bar: moving the left edge by one bar width and
    // the gap leaves the grey bar's own place.
    const QRectF grey = chart->groupRect(1).adjusted(BarChart::rodWidth + BarChart::rodGap, 0, 0, 0);
    const QPoint middle(static_cast<int>(grey.left() + BarChart::rodWidth / 2.0),
                        static_cast<int>(chart->plotRect().center().y()));
    const QColor halfway = frame.pixelColor(middle);
    // With an axis of 5 the bar is cut at the top, so the pixel at half height is grey. With 18
    // the bar ends at 8 / 18, about 0.44 of the plot, and the pixel is not grey. Of the rows
    // above, only the one with 5 expects grey.
    QCOMPARE(halfway == QColor(0xCC, 0xCC, 0xCC), axisMax < 16);
}

void TestResult::everyControlReachableOnASmallScreen()
{
    MainWindow& window = m_app->window();
    // A maximised window might not take the new size, so it is made normal first. The size is
    // waited for because the window system applies it.
    window.showNormal();
    window.resize(960, 540);
    QTRY_COMPARE(window.size(), QSize(960, 540));
    // The smaller totals vanish in the sum, which leaves a load of -1.7976931348623157e308 and so
    // a very long text in the load label.
    setTotals({ 196.83000000000004, -1.7976931348623157e308, 1e-7, 0, 0, 0, 0, 0 });
    chooseType(QStringLiteral("climatiseur cassette"));
    auto* scroll = page().findChild<QScrollArea*>();
    QVERIFY(scroll);
    // A maximum of 0 means that the content is no wider than the view, so the user scrolls up and
    // down only.
    QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    for (QWidget* control : std::initializer_list<QWidget*> { partOf<QLabel>(page(), "loadLabel"), partOf<QLabel>(page(), "typeLabel"),
                                                              partOf<QPushButton>(page(), "typeButton"), page().sheetButton() }) {
        // With margins of 0 the view moves no further than needed. The contains check then asks
        // for the whole control: one cut at the edge fails.
        scroll->ensureWidgetVisible(control, 0, 0);
        const QRect inView(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(scroll->viewport()->rect().contains(inView), qPrintable(control->objectName()));
    }
    QVERIFY(page().chart()->height() >= page().chart()->minimumSizeHint().height());
}

void TestResult::typeDialogLook()
{
    chooseType(QStringLiteral("climatiseur armoire"));
    QTest::mouseClick(partOf<QPushButton>(page(), "typeButton"), Qt::LeftButton);
    for (const char* name : { "annulerButton", "validerButton" }) {
        const QFont font = overlay()->findChild<QPushButton*>(QLatin1String(name))->font();
        QCOMPARE(font.pixelSize(), 18);
        QCOMPARE(font.weight(), QFont::ExtraBold);
    }
    // The chosen entry's ring and dot in the accent colour; the others grey.
    QTRY_VERIFY(overlay()->findChildren<QRadioButton*>().constLast()->isVisible());
    for (QRadioButton* choice : overlay()->findChildren<QRadioButton*>()) {
        choice->clearFocus();
        const QImage picture = choice->grab().toImage();
        const QColor dot = picture.pixelColor(20, choice->height() / 2);
        // One comparison covers both cases: the accent colour for the checked entry, and some
        // other colour for the rest.
        QCOMPARE(dot == Theme::accent, choice->isChecked());
    }
}

void TestResult::typeDialogRules()
{
    QTest::mouseClick(partOf<QPushButton>(page(), "typeButton"), Qt::LeftButton);
    QVERIFY(overlay());
    auto* valider = overlay()->findChild<QPushButton*>(QStringLiteral("validerButton"));
    // Valider stays hidden until an entry is chosen, so the dialog offers no way to confirm an
    // empty choice.
    QVERIFY(!valider->isVisible());
    QStringList offered;
    for (QRadioButton* choice : overlay()->findChildren<QRadioButton*>())
        offered << choice->text();
    QCOMPARE(offered, BarChartSample7::climTypes);

    // Neither a click outside nor Escape closes it.
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(3, 3));
    // Escape goes to the overlay itself and then to the focused widget, since a key reaches the
    // widget with the focus first and may be passed up to its parents.
    QTest::keyClick(overlay(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(overlay() && overlay()->isVisible());

    QRadioButton* cassette = overlay()->findChildren<QRadioButton*>()[1];
    QTest::mouseClick(cassette, Qt::LeftButton, {}, QPoint(10, cassette->height() / 2));
    // The choice reaches the page at the click, before Valider is pressed, so Annuler has to take
    // it back, as checked below.
    QCOMPARE(page().clim(), QStringLiteral("climatiseur cassette"));
    QVERIFY(valider->isVisible());
    QTest::mouseClick(overlay()->findChild<QPushButton*>(QStringLiteral("annulerButton")), Qt::LeftButton);
    QTRY_VERIFY(!overlay());
    QCOMPARE(page().clim(), QString());
    QCOMPARE(partOf<QLabel>(page(), "typeLabel")->text(), QStringLiteral("Type de climatisuer :  "));
    QVERIFY(isGrey(drawnFill(page().sheetButton())));

    chooseType(QStringLiteral("climatiseur armoire"));
    QCOMPARE(partOf<QLabel>(page(), "typeLabel")->text(), QStringLiteral("Type de climatisuer : climatiseur armoire "));
    QCOMPARE(drawnFill(page().sheetButton()), Theme::accent);
}

void TestResult::sheetWithoutTypeStoresNothing()
{
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QVERIFY(overlay());
    QStringList texts;
    for (QLabel* label : overlay()->findChildren<QLabel*>())
        texts << label->text();
    QCOMPARE(texts, QStringList({ "brisaven_soft", "Veillez choisir un type de climatiseur" }));
    QVERIFY(overlay()->findChildren<QPushButton*>().isEmpty());
    QCOMPARE(StoredList::texts(ProjetStore()).size(), 0);
    QVERIFY(!page().savedRecord());

    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(3, 3)); // a click outside closes it
    QTRY_VERIFY(!overlay());
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTest::keyClick(overlay(), Qt::Key_Escape);
    QTRY_VERIFY(!overlay());
    QVERIFY(m_sandbox.opened.isEmpty());
}

// Both dialogs finish as a QDialog does and give the focus back to the button that opened them,
// so that a keyboard user goes on from there.
void TestResult::dialogsFinishAndGiveTheFocusBack()
{
    partOf<QPushButton>(page(), "typeButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(partOf<QPushButton>(page(), "typeButton"), Qt::Key_Space);
    QVERIFY(overlay());
    // The spies are made while the overlay exists and keep their counts after it is gone.
    QSignalSpy accepted(overlay(), &ModalOverlay::accepted);
    QSignalSpy finished(overlay(), &ModalOverlay::finished);
    QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget())); // the first type, nothing chosen yet
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(page().clim(), QStringLiteral("climatiseur murale"));
    auto* valider = overlay()->findChild<QPushButton*>(QStringLiteral("validerButton"));
    valider->setFocus(Qt::TabFocusReason);
    QTest::keyClick(valider, Qt::Key_Space);
    QTRY_VERIFY(!overlay());
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    // The window's focusWidget gives the widget the window remembers, even if the window is not
    // the active one. The wait allows for a focus that returns after the overlay has gone.
    QTRY_COMPARE(m_app->window().focusWidget(), partOf<QPushButton>(page(), "typeButton"));

    // Annuler rejects.
    m_app->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_app->window()));
    QTest::keyClick(partOf<QPushButton>(page(), "typeButton"), Qt::Key_Space);
    QSignalSpy rejected(overlay(), &ModalOverlay::rejected);
    QTest::mouseClick(overlay()->findChild<QPushButton*>(QStringLiteral("annulerButton")), Qt::LeftButton);
    QTRY_VERIFY(!overlay());
    QCOMPARE(rejected.size(), 1);
    QTRY_COMPARE(m_app->window().focusWidget(), partOf<QPushButton>(page(), "typeButton"));

    // The notice is rejected by Escape or by a click outside.
    page().sheetButton()->setFocus(Qt::TabFocusReason);
    for (const bool byClick : { false, true }) {
        m_app->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_app->window()));
        QTest::keyClick(page().sheetButton(), Qt::Key_Space);
        QVERIFY(overlay());
        QVERIFY(m_app->window().focusWidget() != page().sheetButton());
        QSignalSpy noticeRejected(overlay(), &ModalOverlay::rejected);
        if (byClick)
            QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(3, 3));
        else
            QTest::keyClick(overlay(), Qt::Key_Escape);
        QTRY_VERIFY(!overlay());
        QCOMPARE(noticeRejected.size(), 1);
        QTRY_COMPARE(m_app->window().focusWidget(), page().sheetButton());
    }
}

void TestResult::sheetStoresOneRecordPerPressAndWritesTheSheet()
{
    setTotals({ 270, 30, 0.30000000000000004, 297, 336, 300, 2400, 200 });
    chooseType(QStringLiteral("climatiseur Gainable"));
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    // The totals change right after the press and before its end is waited for, so the first
    // record must hold what was there at the press.
    setTotals({ 1, 0, 0, 0, 0, 0, 0, 0 });
    QTRY_COMPARE(page().pendingPresses(), 0); // a press while the last is carried out is not taken
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(page().pendingPresses(), 0);

    const QList<ProjetRecord> stored = StoredList::records(ProjetStore());
    QCOMPARE(stored.size(), 2);
    // std::array compares exactly, so 0.30000000000000004 must come back from the store with all
    // its digits. The outer parentheses keep the commas of the braces within one macro argument.
    QCOMPARE(stored[0].values, (std::array<double, 8> { 270, 30, 0.30000000000000004, 297, 336, 300, 2400, 200 }));
    QCOMPARE(stored[1].values[0], 1.0);
    QCOMPARE(stored[0].clim, QStringLiteral("climatiseur Gainable"));
    QCOMPARE(stored[0].name, QStringLiteral("Société Kéba"));
    QCOMPARE(stored[0].projet, QStringLiteral("Villa \"Océan\""));
    QCOMPARE(stored[0].date, QStringLiteral("Thursday 05 Jun 2031"));
    QVERIFY(stored[1].id >= stored[0].id);
    QCOMPARE(*page().savedRecord(), stored[1]);

    const QString sheet = m_sandbox.sheetPath();
    // Both presses use the same path, so the text read below is that of the second sheet.
    QCOMPARE(m_sandbox.opened, QList<QUrl>({ QUrl::fromLocalFile(sheet), QUrl::fromLocalFile(sheet) }));
    QProcess text;
    // Needs the pdftotext program on the path; waitForFinished also fails when the program could
    // not be started. The dash sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), { sheet, QStringLiteral("-") });
    QVERIFY(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(content.contains(QStringLiteral("Villa \"Océan\"")), qPrintable(content));
    QVERIFY(content.contains(QStringLiteral("1.0")));
}

void TestResult::aDoubleClickStoresOneProject()
{
    chooseType(QStringLiteral("climatiseur murale"));
    setTotals({ 270, 30, 0, 0, 0, 0, 0, 0 });
    SheetButton* const button = page().sheetButton();
    QSignalSpy done(&page(), &BarChartSample7::pressCompleted);
    // Through the window system, as the pointer gives it: the click finds the button under it,
    // and the second press comes as a double click.
    QTest::mouseDClick(m_app->window().windowHandle(), Qt::LeftButton, {},
                       button->mapTo(&m_app->window(), button->rect().center()));
    QTest::keyClick(button, Qt::Key_Space); // and the keyboard's press meanwhile
    // No event has been handled since the first press: its save cannot have been told done yet.
    QCOMPARE(page().pendingPresses(), 1);
    QVERIFY(button->busyRing()->isVisible());
    QTRY_COMPARE(page().pendingPresses(), 0);
    // The presses made meanwhile are dropped, not queued: one completion, one record, one sheet
    // opened.
    QCOMPARE(done.size(), 1);
    QCOMPARE(StoredList::records(ProjetStore()).size(), 1);
    QCOMPARE(m_sandbox.opened.size(), 1);

    // Once it is carried out, a press stores a new project.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(done.size(), 2);
    QCOMPARE(StoredList::records(ProjetStore()).size(), 2);
}

void TestResult::failuresAreShown()
{
    NoticeBar& notices = m_app->window().notices();
    QSignalSpy shown(&notices, &NoticeBar::noticeShown);
    chooseType(QStringLiteral("climatiseur murale"));

    // A total that is not finite cannot be stored: nothing is written, nothing opened.
    setTotals({ std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 0, 0, 0 });
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(shown[0][0].toString().startsWith(QStringLiteral("Le projet n'a pas été enregistré : ")));
    QCOMPARE(notices.tone(), NoticeTone::Red);
    QCOMPARE(StoredList::texts(ProjetStore()).size(), 0);

    // A documents folder that cannot be made: the record stays stored, the sheet is not opened.
    setTotals({ 5, 0, 0, 0, 0, 0, 0, 0 });
    // An ordinary file stands where the parent folder would have to be, so making the docs folder
    // under it fails whatever rights the user has.
    QFile blocker(m_sandbox.documentPath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PdfApi::setDocumentsDirectory([&] { return blocker.fileName() + QStringLiteral("/docs"); });
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown[1][0].toString(), QStringLiteral("La fiche n'a pas pu être générée : le dossier %1 ne peut pas être créé."
                                                    " Le projet est bien enregistré.")
                                         .arg(QDir::toNativeSeparators(blocker.fileName() + QStringLiteral("/docs"))));
    // One record from two presses: the infinite total left none, and the failed sheet did not take
    // the second press's record back.
    QCOMPARE(StoredList::texts(ProjetStore()).size(), 1);
    QVERIFY(m_sandbox.opened.isEmpty());
}

// The notice of a sheet not written asks to press again: doing so writes that project's sheet and
// stores nothing, until something it holds changes.
void TestResult::pressingAgainAfterAFailedSheetStoresNoSecondCopy()
{
    NoticeBar& notices = m_app->window().notices();
    QSignalSpy shown(&notices, &NoticeBar::noticeShown);
    // pressCompleted comes for a press whose sheet failed as well, so its count tells the test
    // when to look at the store.
    QSignalSpy done(&page(), &BarChartSample7::pressCompleted);
    chooseType(QStringLiteral("climatiseur murale"));
    setTotals({ 5, 0, 0, 0, 0, 0, 0, 0 });
    QFile blocker(m_sandbox.documentPath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = blocker.fileName() + QStringLiteral("/docs");
    PdfApi::setDocumentsDirectory([&] { return blocked; });
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 1);
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(shown[0][0].toString().endsWith(QStringLiteral(" Le projet est bien enregistré.")));
    const QList<ProjetRecord> first = StoredList::records(ProjetStore());
    QCOMPARE(first.size(), 1);

    // Pressed again as the notice says, still failing: nothing stored, and the notice says nothing
    // of the store this time.
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 2);
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown[1][0].toString(), QStringLiteral("La fiche n'a pas pu être générée : le dossier %1 ne peut pas être créé.")
                                         .arg(QDir::toNativeSeparators(blocked)));
    QCOMPARE(StoredList::records(ProjetStore()), first);

    // The cause gone, the next press writes and opens the sheet of the project stored, alone.
    QVERIFY(blocker.remove());
    PdfApi::setDocumentsDirectory([this] { return m_sandbox.documentsPath(); });
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 3);
    QCOMPARE(StoredList::records(ProjetStore()), first);
    QCOMPARE(m_sandbox.opened, QList<QUrl>({ QUrl::fromLocalFile(m_sandbox.sheetPath()) }));
    QCOMPARE(*page().savedRecord(), first[0]);

    // Once the sheet is written, a press stores the project again, as every press does.
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 4);
    QCOMPARE(StoredList::records(ProjetStore()).size(), 2);

    // And a failure followed by a change (another total, or another type) stores the change.
    PdfApi::setDocumentsDirectory([&] { return blocked; });
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 5);
    // The sheet before this one was written, so this press counted as a new one: it stored a third
    // record although its sheet failed.
    QCOMPARE(StoredList::records(ProjetStore()).size(), 3);
    setTotals({ 6, 0, 0, 0, 0, 0, 0, 0 });
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 6);
    // The total went from 5 to 6, so this press is no repeat of the failed one: a fourth record,
    // its sheet failing too. Below, the type alone differs, which gives the fifth.
    QCOMPARE(StoredList::records(ProjetStore()).size(), 4);
    chooseType(QStringLiteral("climatiseur cassette"));
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 7);
    QCOMPARE(StoredList::records(ProjetStore()).size(), 5);
}

void TestResult::backArrowShowsTheWizardAsItWas()
{
    // A QPointer, because the page is deleted on the way back, some time after the click returns;
    // page() cannot be used after that.
    QPointer<BarChartSample7> result = &page();
    QTest::mouseClick(result->findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    auto* wizard = m_app->window().findChild<NouvellSimulation*>();
    QTRY_VERIFY(!result);
    QCOMPARE(m_app->window().depth(), 1);
    QVERIFY(wizard->isVisible());
    // The wizard stayed beneath the result page, so its fields still hold what openResult entered.
    QCOMPARE(wizard->nameField()->text(), QStringLiteral("Société Kéba"));
    QCOMPARE(wizard->selectedDate(), QDate(2031, 6, 5));
}

void TestResult::keysOfAKeyboardUser()
{
    MainWindow& window = m_app->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPointer<BarChartSample7> result = &page();

    // Enter opens the type dialog; Escape there belongs to it, and it takes no Escape.
    partOf<QPushButton>(page(), "typeButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(partOf<QPushButton>(page(), "typeButton"), Qt::Key_Return);
    QVERIFY(overlay());
    // Sent to the focused widget, as a real key would be. If the dialog let it through, the page
    // would go back and the depth would fall from 2 to 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(overlay());
    QCOMPARE(window.depth(), 2);
    auto* annuler = overlay()->findChild<QPushButton*>(QStringLiteral("annulerButton"));
    annuler->setFocus(Qt::TabFocusReason);
    // Qt gives the keypad's Enter a key code of its own, apart from Return, so this test uses
    // both.
    QTest::keyClick(annuler, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_VERIFY(!overlay());
    QCOMPARE(window.depth(), 2);

    // The notice of a missing type closes on Escape, the page stays.
    QTRY_COMPARE(window.focusWidget(), partOf<QPushButton>(page(), "typeButton"));
    page().sheetButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page().sheetButton(), Qt::Key_Return);
    QVERIFY(overlay());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!overlay());
    QCOMPARE(window.depth(), 2);

    // Escape on the page itself goes back like the arrow.
    QTRY_COMPARE(window.focusWidget(), page().sheetButton());
    // With no overlay open, the same key gets from the button to the page. The depth drops at
    // once, while the page object goes a little later, hence the wait.
    QTest::keyClick(page().sheetButton(), Qt::Key_Escape);
    QCOMPARE(window.depth(), 1);
    QTRY_VERIFY(!result);
    QCOMPARE(window.findChild<NouvellSimulation*>()->nameField()->text(), QStringLiteral("Société Kéba"));
}

QTEST_MAIN(TestResult)
#include "test_result.moc"
