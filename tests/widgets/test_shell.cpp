#include "about/about_us.h"
#include "nouveau/nouvell_simulation.h"
#include "projets/projets_siulation.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/my_app.h"
#include "shell/page_header.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"
#include "simulations/simulation_page.h"

#include "fields/icon_button.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnTheWizard();
    void entriesShowTheirPages_data();
    void entriesShowTheirPages();
    void switchingAwayDiscardsThePage();
    void sameEntryKeepsThePage();
    void sideBarCollapsesAndComesBackExtended();
    void pageHeaders();
    void aboutPage();
    void pagesOpenOnTopAndCloseWithTheBackArrow();
    void everyReachableWidgetHasAName();
    void windowOpensInsideTheScreen_data();
    void windowOpensInsideTheScreen();
    void everyFocusIsVisible();

private:
    [[nodiscard]] Application& shell() const { return *m_app->window().findChild<Application*>(); }
    void click(int entry) const { QTest::mouseClick(shell().sideBar()->entry(entry), Qt::LeftButton); }

    std::unique_ptr<MyApp> m_app;
};

void TestShell::init()
{
    m_app = std::make_unique<MyApp>();
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestShell::cleanup()
{
    m_app.reset();
}

void TestShell::startsOnTheWizard()
{
    QCOMPARE(m_app->window().windowTitle(), QStringLiteral("Brisaven"));
    const QList<QSize> iconSizes = m_app->window().windowIcon().availableSizes();
    QVERIFY2(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(256, 256)), "the window has no application icon");
    QCOMPARE(shell().pageIndex(), 0);
    QVERIFY(qobject_cast<NouvellSimulation*>(shell().page()));
    QCOMPARE(shell().sideBar()->selectedIndex(), 0);
    QVERIFY(shell().sideBar()->entry(0)->isChecked());
    QVERIFY(shell().sideBar()->isExtended());
    QCOMPARE(shell().sideBar()->width(), 200);

    QStringList labels;
    for (int i = 0; i < 4; ++i)
        labels << shell().sideBar()->entry(i)->text();
    QCOMPARE(labels, QStringList({ "Nouveau", "Simulation", "Projets", "Apropos" }));
}

void TestShell::entriesShowTheirPages_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("pageClass");
    QTest::newRow("Simulation") << 1 << "SimulationPage";
    QTest::newRow("Projets") << 2 << "ProjetsSiulation";
    QTest::newRow("Apropos") << 3 << "AboutUs";
    QTest::newRow("Nouveau again") << 0 << "NouvellSimulation";
}

void TestShell::entriesShowTheirPages()
{
    QFETCH(int, entry);
    QFETCH(QString, pageClass);
    if (entry == 0)
        click(3);
    click(entry);
    QCOMPARE(shell().pageIndex(), entry);
    QCOMPARE(shell().sideBar()->selectedIndex(), entry);
    QCOMPARE(QString::fromLatin1(shell().page()->metaObject()->className()), pageClass);
    QVERIFY(shell().page()->isVisible());
}

void TestShell::switchingAwayDiscardsThePage()
{
    QPointer<QWidget> wizard = shell().page();
    click(2);
    QVERIFY(!wizard);
    click(0);
    QVERIFY(qobject_cast<NouvellSimulation*>(shell().page()));
    QCOMPARE(shell().findChildren<NouvellSimulation*>().size(), 1);
    QCOMPARE(shell().findChildren<ProjetsSiulation*>().size(), 0);
}

void TestShell::sameEntryKeepsThePage()
{
    QPointer<QWidget> wizard = shell().page();
    click(0);
    QVERIFY(wizard);
    QCOMPARE(shell().page(), wizard.data());
}

void TestShell::sideBarCollapsesAndComesBackExtended()
{
    SideBar* bar = shell().sideBar();
    QTest::mouseClick(bar->toggleButton(), Qt::LeftButton);
    QVERIFY(!bar->isExtended());
    QTRY_COMPARE_WITH_TIMEOUT(bar->width(), 70, 2000);
    QCOMPARE(bar->toggleButton()->accessibleName(), QStringLiteral("Agrandir le menu"));

    click(1);
    QVERIFY(bar->isExtended());
    QCOMPARE(bar->width(), 200);

    // Collapsing and choosing the entry already shown also gives the extended form back.
    QTest::mouseClick(bar->toggleButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(bar->width(), 70, 2000);
    click(1);
    QCOMPARE(bar->width(), 200);
}

void TestShell::pageHeaders()
{
    for (int entry : { 0, 1, 2 }) {
        click(entry);
        auto* header = shell().page()->findChild<PageHeader*>();
        QVERIFY2(header, shell().page()->metaObject()->className());
        QTRY_COMPARE(header->width(), shell().page()->width()); // spans the page area, not the side bar
        QCOMPARE(header->height(), 100);
        QVERIFY(!header->backButton());
        QVERIFY(header->findChild<QLabel*>()->text() == QStringLiteral("A D M I N"));
        QCOMPARE(header->geometry().left(), 0);
        QCOMPARE(shell().page()->mapTo(&shell(), QPoint(0, 0)).x(), shell().sideBar()->width());
    }
}

void TestShell::aboutPage()
{
    click(3);
    QWidget* about = shell().page();
    QVERIFY(qobject_cast<AboutUs*>(about));
    QVERIFY(!about->findChild<PageHeader*>());
    QStringList texts;
    for (const QLabel* label : about->findChildren<QLabel*>())
        texts << label->text();
    QCOMPARE(texts, QStringList({ "Pojets de master Brisaven", "Version 1.0.1" }));
    QCOMPARE(about->findChildren<QLabel*>().first()->font().pixelSize(), 25);
    QCOMPARE(about->findChildren<QLabel*>().first()->font().weight(), QFont::Thin);
}

void TestShell::pagesOpenOnTopAndCloseWithTheBackArrow()
{
    MainWindow& window = m_app->window();
    auto* page = new QWidget;
    auto* header = new PageHeader(PageHeader::Back::Arrow, page);
    connect(header, &PageHeader::backRequested, &window, &MainWindow::pop);
    QPointer<QWidget> opened = page;

    window.push(page);
    QCOMPARE(window.depth(), 2);
    QCOMPARE(window.topPage(), page);
    QVERIFY(!shell().isVisible()); // covers the side bar too
    QVERIFY(header->backButton());

    QTest::mouseClick(header->backButton(), Qt::LeftButton);
    QCOMPARE(window.depth(), 1);
    QVERIFY(shell().isVisible());
    QTRY_VERIFY(!opened);

    window.pop(); // the root page stays
    QCOMPARE(window.depth(), 1);
}

void TestShell::everyReachableWidgetHasAName()
{
    for (int entry : { 0, 1, 2, 3 }) {
        click(entry);
        for (QWidget* widget : m_app->window().findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), widget->metaObject()->className());
        }
    }
}

void TestShell::windowOpensInsideTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("1366 x 768 laptop, task bar below") << QRect(0, 0, 1366, 728) << true;
    QTest::newRow("1920 x 1080 at 200 %") << QRect(0, 0, 960, 540) << true;
    QTest::newRow("1920 x 1080 at 200 %, task bar") << QRect(0, 0, 960, 516) << true;
    QTest::newRow("1024 x 600 netbook") << QRect(0, 0, 1024, 600) << true;
    QTest::newRow("1920 x 1080 at 125 %, task bar") << QRect(0, 0, 1536, 824) << true;
    QTest::newRow("1920 x 1080 at 125 %, second screen") << QRect(1920, 0, 1536, 864) << false;
    QTest::newRow("1920 x 1080, task bar at the left") << QRect(48, 0, 1872, 1080) << false;
}

void TestShell::windowOpensInsideTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, maximized);
    MainWindow& window = m_app->window();
    // The window that the application opened fits its own screen.
    QVERIFY(window.screen()->availableGeometry().contains(window.geometry()));
    QVERIFY(window.minimumWidth() <= 960 && window.minimumHeight() <= 540);

    QCOMPARE(window.fitInto(available), maximized);
    QVERIFY(available.contains(window.geometry().marginsAdded(MainWindow::frameAllowance)));
    QVERIFY(window.minimumWidth() <= 960 && window.minimumHeight() <= 540);
    QVERIFY(window.minimumWidth() <= window.width() && window.minimumHeight() <= window.height());
    if (!maximized)
        QCOMPARE(window.size(), QSize(1366, 800));
    else
        QVERIFY(window.width() < 1366 || window.height() < 800);
}

// Every widget that Tab reaches looks different with the focus, pages opened on top included.
void TestShell::everyFocusIsVisible()
{
    MainWindow& window = m_app->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto check = [&](const QString& where) {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            widget->clearFocus();
            const QImage without = widget->grab().toImage();
            widget->setFocus(Qt::TabFocusReason);
            QVERIFY(widget->hasFocus());
            const QImage with = widget->grab().toImage();
            const QString what = where + QLatin1Char(' ') + QLatin1String(widget->metaObject()->className());
            QVERIFY2(with != without, qPrintable(what + QLatin1Char(' ') + widget->accessibleName()));
        }
    };
    for (int entry : { 0, 1, 2, 3 }) {
        click(entry);
        check(shell().sideBar()->entry(entry)->text());
    }
}

QTEST_MAIN(TestShell)
#include "test_shell.moc"
