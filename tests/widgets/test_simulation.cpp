/*
 * Types hours and power into the simulator and checks the two figures it shows, the cost for those
 * hours and for thirty times as much. Each test starts the application anew and opens the page
 * from the side bar; page() and shell() look the widgets up again on every call, so they follow a
 * page that has been replaced. The figures are compared as text, down to the last digit, and the
 * notices for refused input are counted. The remaining tests cover the widgets' names and how the
 * page's columns adapt to the window.
 */
#include "app_sandbox.h"
#include "fields/form_field.h"
#include "shell/notice_bar.h"
#include "home/application.h"
#include "shell/main_window.h"
#include "my_app.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"
#include "simulations/simulation_page.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The energy-cost simulator in the real window, typed into as a user would.
class TestSimulation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void figures_data();
    void figures();
    void monthIsTheHoursCostTimesThirty();
    void leavingThePageDropsTheValues();
    void fieldsAndFiguresAreNamed();
    void fitsWithoutHorizontalScrolling_data();
    void fitsWithoutHorizontalScrolling();
    void leftColumnTakesAThirdOfThePage();

private:
    [[nodiscard]] Application& shell() const { return *m_app->window().findChild<Application*>(); }
    // Valid only while the simulator is the current page: on another page the cast gives null,
    // which is dereferenced here.
    [[nodiscard]] SimulationPage& page() const { return *qobject_cast<SimulationPage*>(shell().page()); }
    void openSimulator() const { QTest::mouseClick(shell().sideBar()->entry(1), Qt::LeftButton); }

    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

// Ends with the simulator open, so a test can use page() from its first line.
void TestSimulation::init()
{
    // No draft of an earlier test is offered above the form.
    QVERIFY(m_sandbox.renew());
    m_app = startApp();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    openSimulator();
}

void TestSimulation::cleanup()
{
    // Destroyed here and not by the next assignment, which would start the new application before
    // releasing the old one.
    m_app.reset();
}

void TestSimulation::figures_data()
{
    // Each step types into one field: "h" for hours, "p" for power; an empty text clears it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("hoursText");
    QTest::addColumn<int>("notices");

    QTest::newRow("at first") << QStringList {} << "0.0 Fcfa" << "0.0 Fcfa" << "" << 0;
    // The rows imply power x hours x 75, then x 30 for the month: 1.5 x 8 x 75 = 900, and 900 x 30
    // = 27000.
    QTest::newRow("1.5 kW, 8 h") << QStringList { "p1.5", "h8" } << "900.0 Fcfa" << "27000.0 Fcfa" << "8" << 0;
    QTest::newRow("1.2 kW, 3 h") << QStringList { "p1.2", "h3" } << "270.0 Fcfa" << "8100.0 Fcfa" << "3" << 0;
    // 0.1 has no exact binary form, so the product is a little over 22.5; the labels show that
    // digit instead of rounding it away.
    QTest::newRow("no rounding") << QStringList { "p0.1", "h3" } << "22.500000000000004 Fcfa"
                                 << "675.0000000000001 Fcfa" << "3" << 0;
    // The hours take digits only: "1.5" becomes 15, and 2 x 15 x 75 = 2250.
    QTest::newRow("full stop dropped from hours") << QStringList { "p2", "h1.5" } << "2250.0 Fcfa" << "67500.0 Fcfa"
                                                  << "15" << 0;
    // An emptied field is no new value: the text goes, but the figures still use the last number
    // read.
    QTest::newRow("cleared hours keep 8") << QStringList { "p1.5", "h8", "h" } << "900.0 Fcfa" << "27000.0 Fcfa" << ""
                                          << 0;
    QTest::newRow("cleared power keeps 1.5") << QStringList { "h8", "p1.5", "p" } << "900.0 Fcfa" << "27000.0 Fcfa"
                                             << "8" << 0;
    // The hours have not been typed yet and count as 0, so the cost stays at 0.0.
    QTest::newRow("one field only") << QStringList { "p5" } << "0.0 Fcfa" << "0.0 Fcfa" << "" << 0;
    QTest::newRow("lone full stop") << QStringList { "h8", "p." } << "0.0 Fcfa" << "0.0 Fcfa" << "8" << 1;
    // "1.2." and "1.2.3" are refused, with one notice for both; 1.2 stays in force.
    QTest::newRow("1.2.3") << QStringList { "h3", "p1.2.3" } << "270.0 Fcfa" << "8100.0 Fcfa" << "3" << 1;
    // "2." reads as 2; typing ".5" goes through a lone full stop first.
    QTest::newRow("stop after and before digits") << QStringList { "h4", "p2.", "p.5" } << "150.0 Fcfa"
                                                  << "4500.0 Fcfa" << "4" << 1;
    // A French keyboard's decimal comma is the full stop; in the hours, dropped as the stop is.
    QTest::newRow("1,2 kW, 3 h") << QStringList { "p1,2", "h3" } << "270.0 Fcfa" << "8100.0 Fcfa" << "3" << 0;
    QTest::newRow("comma dropped from hours") << QStringList { "p2", "h1,5" } << "2250.0 Fcfa" << "67500.0 Fcfa"
                                              << "15" << 0;
    QTest::newRow("1,2,3") << QStringList { "h3", "p1,2,3" } << "270.0 Fcfa" << "8100.0 Fcfa" << "3" << 1;
    // 400 nines exceed the largest double, about 1.8 x 10^308, so the value becomes infinite. The
    // field keeps its digits and no notice is raised.
    QTest::newRow("hours too long for a double") << QStringList { "p1", "h" + QString(400, u'9') } << "Infinity Fcfa"
                                                 << "Infinity Fcfa" << QString(400, u'9') << 0;
}

void TestSimulation::figures()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, cost);
    QFETCH(QString, month);
    QFETCH(QString, hoursText);
    QFETCH(int, notices);

    NoticeBar& bar = m_app->window().notices();
    // Notices are counted through the signal and not looked for on screen, where they may already
    // be gone after 1 ms.
    bar.setDisplayDuration(std::chrono::milliseconds(1));
    QSignalSpy shown(&bar, &NoticeBar::noticeShown);
    for (const QString& step : steps) {
        // The first character picks the field and the rest is the text, so "p1.5" types 1.5 into
        // the power.
        QLineEdit* field = (step[0] == u'h' ? page().heuresField() : page().puissanceField())->lineEdit();
        field->setFocus();
        // Selecting everything and deleting it makes each step replace the text. The new one then
        // comes key by key, so every text on the way is read as well: "1", "1.", "1.2".
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, step.mid(1));
    }

    QCOMPARE(page().costLabel()->text(), cost);
    QCOMPARE(page().monthLabel()->text(), "Soit pour le meme temps\n de fonctionnement par mois  " + month);
    QCOMPARE(page().heuresField()->text(), hoursText);
    // Polled, as a notice may be announced after the last key.
    QTRY_COMPARE(shown.count(), notices);
    for (const QList<QVariant>& notice : shown)
        QCOMPARE(notice.at(0).toString(), QStringLiteral("the value must be a number "));
}

void TestSimulation::monthIsTheHoursCostTimesThirty()
{
    // The month is 30 times the cost already computed, not power x hours x 2250: in doubles the
    // two can differ in the last digits, and the labels show those. figures() compares them as
    // text.
    QCOMPARE(SimulationPage::monthCost(1.2, 3), 8100.0);
    QVERIFY(1.2 * 3 * 2250 != 8100.0); // a single factor would not give it
    QCOMPARE(SimulationPage::hoursCost(0.1, 3), 22.500000000000004);
}

void TestSimulation::leavingThePageDropsTheValues()
{
    QTest::keyClicks(page().puissanceField()->lineEdit(), QStringLiteral("2"));
    QTest::keyClicks(page().heuresField()->lineEdit(), QStringLiteral("10"));
    QCOMPARE(page().puissance(), 2.0);
    QCOMPARE(page().heures(), 10.0);

    QTest::mouseClick(shell().sideBar()->entry(3), Qt::LeftButton);
    // Opens a new page. The calls to page() below find that one, so no pointer to the old page is
    // kept across the click.
    openSimulator();
    QCOMPARE(page().puissance(), 0.0);
    QCOMPARE(page().heures(), 0.0);
    QCOMPARE(page().puissanceField()->text(), QString());
    QCOMPARE(page().costLabel()->text(), QStringLiteral("0.0 Fcfa"));
}

void TestSimulation::fieldsAndFiguresAreNamed()
{
    // Reads the name through the accessibility interface, as a screen reader gets it, and not from
    // the widget's property.
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(page().heuresField()->lineEdit()), QStringLiteral("Nombre d'heures"));
    QCOMPARE(name(page().puissanceField()->lineEdit()), QStringLiteral("Puissance de l'appareil"));
    QCOMPARE(page().heuresField()->lineEdit()->placeholderText(), QStringLiteral("Entrer le nombre d'heure"));
    QCOMPARE(page().puissanceField()->lineEdit()->placeholderText(), QStringLiteral("Entrer la puissance de l'appareil"));

    QTest::keyClicks(page().puissanceField()->lineEdit(), QStringLiteral("1.5"));
    QTest::keyClicks(page().heuresField()->lineEdit(), QStringLiteral("8"));
    // The name follows the figure: it is the label's current text and not a fixed description.
    QCOMPARE(name(page().costLabel()), QStringLiteral("900.0 Fcfa"));
    QVERIFY(name(page().monthLabel()).endsWith(QStringLiteral("27000.0 Fcfa")));
}

void TestSimulation::fitsWithoutHorizontalScrolling_data()
{
    // fullWidth tells whether the fields still have their 500 at that window size.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fullWidth");
    QTest::newRow("960 x 540 (1920 x 1080 at 200 %)") << QSize(960, 540) << false;
    QTest::newRow("1024 x 600") << QSize(1024, 600) << false;
    QTest::newRow("1280 x 720 (1920 x 1080 at 150 %)") << QSize(1280, 720) << true;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << true;
}

// The fields keep their 500 while the row fits, and narrow on a small window; the monthly
// sentence wraps within the column rather than widen it, whatever figure it holds.
void TestSimulation::fitsWithoutHorizontalScrolling()
{
    QFETCH(QSize, size);
    QFETCH(bool, fullWidth);
    MainWindow& window = m_app->window();
    // A maximized window would not keep the size asked for, so it is restored first.
    window.showNormal();
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
    auto* scroll = page().findChild<QScrollArea*>();
    QVERIFY(scroll);

    // Layouts settle on later turns of the event loop: wait for them.
    const auto fits = [&] {
        if (scroll->horizontalScrollBar()->maximum() != 0)
            return false;
        for (QWidget* widget : std::initializer_list<QWidget*> { page().heuresField(), page().puissanceField(),
                                                                  page().costLabel(), page().monthLabel() }) {
            // Positions are taken in the viewport. QRect::right() is the last column inside, so a
            // widget 500 wide at 0 ends at 499 and fits a viewport of 500.
            const QRect shown(widget->mapTo(scroll->viewport(), QPoint()), widget->size());
            if (shown.left() < 0 || shown.right() >= scroll->viewport()->width())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(fits());
    // Holds both ways: exactly 500 where the row fits, and some other width where it does not.
    QCOMPARE(page().heuresField()->width() == 500, fullWidth);
    QVERIFY(page().heuresField()->width() >= 240);
    QCOMPARE(page().puissanceField()->width(), page().heuresField()->width());
    const int oneLine = page().monthLabel()->fontMetrics().lineSpacing();
    // Under three line heights, so the sentence takes at most two lines while its figure is short.
    QVERIFY(page().monthLabel()->height() < 3 * oneLine);

    // 24 hours of 99999.5 W: the monthly sentence wraps on a narrow window.
    QTest::keyClicks(page().heuresField()->lineEdit(), QStringLiteral("24"));
    QTest::keyClicks(page().puissanceField()->lineEdit(), QStringLiteral("99999.5"));
    // 24 x 99999.5 x 75 = 179999100, and thirty times that is 5399973000: a figure long enough to
    // try the wrapping.
    QCOMPARE(page().costLabel()->text(), QStringLiteral("179999100.0 Fcfa"));
    QVERIFY(page().monthLabel()->text().endsWith(QStringLiteral("5399973000.0 Fcfa")));
    QTRY_VERIFY(fits());
    // The wrapped sentence is whole: the label is as tall as its lines.
    QTRY_COMPARE(page().monthLabel()->height(), page().monthLabel()->heightForWidth(page().monthLabel()->width()));
}

// Measured from the page, whatever the side bar takes; the picture fills the column.
void TestSimulation::leftColumnTakesAThirdOfThePage()
{
    MainWindow& window = m_app->window();
    window.showNormal();
    window.resize(QSize(1366, 768));
    QTRY_COMPARE(window.size(), QSize(1366, 768));
    auto* scroll = page().findChild<QScrollArea*>();
    auto* column = page().findChild<QWidget*>(QStringLiteral("leftColumn"));
    QVERIFY(column);
    // Worked out again at each poll, since the content's width changes too: with 1166, a third is
    // 388.67 and rounds to 389.
    const auto third = [scroll] { return qRound(scroll->widget()->width() / 3.0); };
    QTRY_COMPARE(column->width(), third());
    const int extended = column->width();

    shell().sideBar()->toggle();
    // The column is compared only once the bar has reached its collapsed width; before that, both
    // widths are still moving.
    QTRY_COMPARE(shell().sideBar()->width(), SideBar::collapsedWidth);
    QTRY_COMPARE(column->width(), third());
    // Guards against a fixed column width: the room given up by the side bar has to reach the
    // column.
    QVERIFY(column->width() > extended);
    for (QWidget* picture : column->findChildren<QWidget*>())
        if (picture->accessibleName() == QStringLiteral("Simulation"))
            QCOMPARE(picture->width(), column->width());
    // The width gained does not go to the fields, which are already at their full 500.
    QCOMPARE(page().heuresField()->width(), 500);
}

QTEST_MAIN(TestSimulation)
#include "test_simulation.moc"
