/*
 * Runs the real application window under Qt Test and drives it with synthetic clicks and keys. A
 * new application is started before each test and destroyed after it, so pages, selection and
 * focus carry nothing over. A test usually picks a side bar entry with click(), then reads the
 * page back through shell(); openResult() goes further and fills the wizard to reach the result
 * page. Pages pushed on the window cover the shell and go away with pop(). Geometry and focus are
 * settled partly by the event loop, which is why many checks poll with the QTRY macros instead of
 * comparing once.
 */
#include "chart/category_chart.h"
#include "sheet/sheet_button.h"
#include "about/about_us.h"
#include "app_sandbox.h"
#include "home/application.h"
#include "fields/form_field.h"
#include "nouveau/date_picker_dialog.h"
#include "nouveau/heat_gain_step_view.h"
#include "fields/input2.h"
#include "nouveau/step_list.h"
#include "result/bar_chart_sample7.h"
#include "nouveau/nouvell_simulation.h"
#include "projets/projets_siulation.h"
#include "shell/main_window.h"
#include "my_app.h"
#include "shell/page_header.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"
#include "simulations/simulation_page.h"

#include "buttons/icon_button.h"
#include "buttons/push_button.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QScreen>
#include <QTest>

#include <algorithm>

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each one and around each data row. A slot ending in _data feeds the slot of the same name, so
// the two are renamed together.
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
    void sideBarArrowsMoveTheFocusOnly();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void escapeClosesAPageOpenedOnTop();
    void theKeyboardStartsInTheClientsName();
    void aPageThatDoesNotScrollIsNoTabStop();
    void aNoticeCoversNoControl_data();
    void aNoticeCoversNoControl();
    void theFieldTypedInStaysInViewOverANotice();

private:
    // Searched anew on each call, so no pointer outlives a restart. The result is dereferenced
    // unchecked: m_app must hold a started application.
    [[nodiscard]] Application& shell() const { return *m_app->window().findChild<Application*>(); }
    // A real mouse click on the entry, numbered 0 to 3 from "Nouveau" to "Apropos", so the entry's
    // own signal path is tested and not a setter.
    void click(int entry) const { QTest::mouseClick(shell().sideBar()->entry(entry), Qt::LeftButton); }
    // The result page, over a wizard whose header is filled.
    [[nodiscard]] BarChartSample7* openResult() const;

    // Declared before m_app and therefore destroyed after it: the sandbox outlives the application
    // that runs in it.
    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

// The sandbox is renewed before the application starts, since a draft left in it would be found at
// start-up. A failed check here keeps the test function from running.
void TestShell::init()
{
    // No draft of an earlier test is offered above the form.
    QVERIFY(m_sandbox.renew());
    m_app = startApp();
    // Sizes and visibility mean little until the window is on screen, and the tests read both
    // straight away.
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestShell::cleanup()
{
    // Without this, the assignment in the next init() would run startApp() while the old
    // application still exists, because a unique_ptr releases its old object last.
    m_app.reset();
}

void TestShell::startsOnTheWizard()
{
    QCOMPARE(m_app->window().windowTitle(), QStringLiteral("Brisaven"));
    // The icon comes right after the first frame.
    const auto hasIcon = [this] {
        // Both ends of the range are asked for, 16 for a title bar and 256 for large views, so an
        // icon that holds a single size fails.
        const QList<QSize> iconSizes = m_app->window().windowIcon().availableSizes();
        return iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(256, 256));
    };
    QTRY_VERIFY2(hasIcon(), "the window has no application icon");
    // The page index and the bar's selected index are read separately: they come from two objects
    // and have to agree.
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
    // Entry 0 is the page shown at start, so this row alone needs another page opened first.
    QTest::newRow("Nouveau again") << 0 << "NouvellSimulation";
}

void TestShell::entriesShowTheirPages()
{
    QFETCH(int, entry);
    QFETCH(QString, pageClass);
    // Leaves the wizard before coming back to it; otherwise the click on entry 0 would change
    // nothing and the row would pass by itself.
    if (entry == 0)
        click(3);
    click(entry);
    QCOMPARE(shell().pageIndex(), entry);
    QCOMPARE(shell().sideBar()->selectedIndex(), entry);
    // Compares the name of the object's own class, where a qobject_cast would also accept a
    // subclass.
    QCOMPARE(QString::fromLatin1(shell().page()->metaObject()->className()), pageClass);
    QVERIFY(shell().page()->isVisible());
}

void TestShell::switchingAwayDiscardsThePage()
{
    // A QPointer turns null when its widget is destroyed, which tells a deleted page from one that
    // is merely hidden.
    QPointer<QWidget> wizard = shell().page();
    click(2);
    // Checked once, without polling: the old page has to be gone by the time the click returns,
    // not at a later turn of the event loop.
    QVERIFY(!wizard);
    click(0);
    QVERIFY(qobject_cast<NouvellSimulation*>(shell().page()));
    // One wizard and no projects page: coming back builds a single new page, and the page left
    // behind does not stay as a hidden child.
    QCOMPARE(shell().findChildren<NouvellSimulation*>().size(), 1);
    QCOMPARE(shell().findChildren<ProjetsSiulation*>().size(), 0);
}

void TestShell::sameEntryKeepsThePage()
{
    QPointer<QWidget> wizard = shell().page();
    click(0);
    // Comes before the pointer comparison, since a new page could be allocated at the address of a
    // deleted one and compare equal.
    QVERIFY(wizard);
    QCOMPARE(shell().page(), wizard.data());
}

void TestShell::sideBarCollapsesAndComesBackExtended()
{
    SideBar* bar = shell().sideBar();
    QTest::mouseClick(bar->toggleButton(), Qt::LeftButton);
    QVERIFY(!bar->isExtended());
    // The width is polled for up to two seconds, as the bar does not have to reach 70 at once when
    // it collapses.
    QTRY_COMPARE_WITH_TIMEOUT(bar->width(), 70, 2000);
    QCOMPARE(bar->toggleButton()->accessibleName(), QStringLiteral("Agrandir le menu"));

    click(1);
    // Choosing an entry extends the bar again with no click on the toggle. The full 200 is
    // compared without waiting, so it has to be there when the click returns.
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
    // Entry 3 is left out: its page has no header, which aboutPage() checks.
    for (int entry : { 0, 1, 2 }) {
        click(entry);
        auto* header = shell().page()->findChild<PageHeader*>();
        QVERIFY2(header, shell().page()->metaObject()->className());
        QTRY_COMPARE(header->width(), shell().page()->width()); // spans the page area, not the side bar
        QCOMPARE(header->height(), 100);
        // These pages belong to the side bar and are left through it, so their header is built
        // without a back arrow.
        QVERIFY(!header->backButton());
        QVERIFY(header->findChild<QLabel*>()->text() == QStringLiteral("A D M I N"));
        QCOMPARE(header->geometry().left(), 0);
        // The page's left edge, in the shell's coordinates, falls exactly where the side bar ends:
        // no gap and no overlap.
        QCOMPARE(shell().page()->mapTo(&shell(), QPoint(0, 0)).x(), shell().sideBar()->width());
    }
}

void TestShell::aboutPage()
{
    click(3);
    QWidget* about = shell().page();
    QVERIFY(qobject_cast<AboutUs*>(about));
    QVERIFY(!about->findChild<PageHeader*>());
    // The whole list is compared, so a third label or a change of order fails as well as a changed
    // text.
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
    // Created without a parent: the window takes the page in push() and destroys it after pop(),
    // as the QPointer shows below.
    auto* page = new QWidget;
    auto* header = new PageHeader(PageHeader::Back::Arrow, page);
    // The header only announces the request. Whoever opens the page connects it to pop(), or the
    // arrow does nothing.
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
    // Polled because pop() runs inside the click of a button that belongs to this very page, so
    // the deletion may have to wait until the click has been handled.
    QTRY_VERIFY(!opened);

    window.pop(); // the root page stays
    QCOMPARE(window.depth(), 1);
}

void TestShell::everyReachableWidgetHasAName()
{
    for (int entry : { 0, 1, 2, 3 }) {
        click(entry);
        // Searches the window and not just the page, so the side bar is checked again with each
        // entry, in each of its states.
        for (QWidget* widget : m_app->window().findChildren<QWidget*>()) {
            // Widgets that take focus by click alone are kept here, unlike in
            // everyFocusIsVisible(), which looks at Tab stops only.
            if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            // The class name goes into the message because a widget without a name has nothing
            // else to be found by.
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), widget->metaObject()->className());
        }
    }
}

void TestShell::windowOpensInsideTheScreen_data()
{
    // Areas are in logical pixels, what remains after scaling: 1920 x 1080 at 200 % gives 960 x
    // 540, and at 125 % 1536 x 864. A task bar takes its share off one side.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("1366 x 768 laptop, task bar below") << QRect(0, 0, 1366, 728) << true;
    QTest::newRow("1920 x 1080 at 200 %") << QRect(0, 0, 960, 540) << true;
    QTest::newRow("1920 x 1080 at 200 %, task bar") << QRect(0, 0, 960, 516) << true;
    QTest::newRow("1024 x 600 netbook") << QRect(0, 0, 1024, 600) << true;
    // The height decides here: 824 leaves 24 beside the preferred 800, too little for the window's
    // frame. The next row has 864, which leaves 64, and the window opens at its normal size.
    QTest::newRow("1920 x 1080 at 125 %, task bar") << QRect(0, 0, 1536, 824) << true;
    // An origin other than 0, 0 shows that the window is placed relative to the available area and
    // not just sized to it.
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
    // 960 x 540 is the smallest full screen among the rows. A larger minimum would make the window
    // impossible to fit there, so the limit is checked before and after fitInto().
    QVERIFY(window.minimumWidth() <= 960 && window.minimumHeight() <= 540);

    QCOMPARE(window.fitInto(available), maximized);
    // The geometry excludes the title bar and borders, so the allowance is added around it before
    // it is compared with the area.
    QVERIFY(available.contains(window.geometry().marginsAdded(MainWindow::frameAllowance)));
    QVERIFY(window.minimumWidth() <= 960 && window.minimumHeight() <= 540);
    QVERIFY(window.minimumWidth() <= window.width() && window.minimumHeight() <= window.height());
    // An area with enough room gives exactly 1366 x 800. Otherwise at least one side is smaller;
    // with 1536 x 824 only the height has to give way.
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
    // In a window that is not active, hasFocus() stays false and styles may draw no focus, so
    // nothing below would hold.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto check = [&](const QString& where) {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // Tab passes over hidden and disabled widgets, so these have no focus to show.
            if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            // A focus the style frames stands over the widget, in the window: what is seen there
            // is compared.
            const auto framed = [&] {
                const auto frames = window.findChildren<QFocusFrame*>();
                return std::any_of(frames.begin(), frames.end(), [&](QFocusFrame* frame) {
                    return frame->isVisible() && frame->widget() == widget;
                });
            };
            // A QFocusFrame is a separate widget laid over the focused one, so grabbing the widget
            // alone would miss it. In that case the same rectangle is cut out of a picture of the
            // window.
            const auto seen = [&](bool inWindow) {
                return inWindow ? window.grab(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())).toImage()
                                : widget->grab().toImage();
            };
            // Focus is given once just to learn whether a frame appears. Both pictures are then
            // taken the same way, since a window grab and a widget grab could differ for reasons
            // other than focus.
            widget->setFocus(Qt::TabFocusReason);
            const bool inWindow = framed();
            widget->clearFocus();
            const QImage without = seen(inWindow);
            widget->setFocus(Qt::TabFocusReason);
            // If the focus was refused, the two pictures would say nothing about how it is drawn.
            QVERIFY(widget->hasFocus());
            const QImage with = seen(inWindow);
            const QString what = where + QLatin1Char(' ') + QLatin1String(widget->metaObject()->className());
            QVERIFY2(with != without, qPrintable(what + QLatin1Char(' ') + widget->accessibleName()));
            // A field's caret alone is too little to find, and the text that Tab selects is no
            // focus of the field's own: with neither, the focus still shows.
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                // Tab selects a field's text, and the highlight alone would make the pictures
                // differ. With the selection gone and the caret at the start, a new picture is
                // taken.
                edit->deselect();
                edit->setCursorPosition(0);
                const QImage with = seen(inWindow);
                // Widened by 2 pixels on each side, so that the caret's blurred edges do not count
                // as a change beyond it.
                const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-2, -2, 2, 2);
                bool beyond = false;
                // Both loops stop at the first pixel that differs outside the caret; one is
                // enough.
                for (int y = 0; y < with.height() && !beyond; ++y)
                    for (int x = 0; x < with.width() && !beyond; ++x)
                        beyond = with.pixel(x, y) != without.pixel(x, y) && !caret.contains(x, y);
                QVERIFY2(beyond, qPrintable(what + QLatin1String(" shows its focus by the caret alone: ") + edit->accessibleName()));
            }
        }
    };
    for (int entry : { 0, 1, 2, 3 }) {
        click(entry);
        check(shell().sideBar()->entry(entry)->text());
    }
    // Every step's fields, open one after the other.
    click(0);
    // The loop above ended on "Apropos", so the click has just built a new wizard.
    auto* wizard = qobject_cast<NouvellSimulation*>(shell().page());
    for (int step = 0; step < 8; ++step) {
        // Steps are opened directly by index, 0 to 7, with nothing filled in; the messages count
        // them from 1.
        wizard->stepList()->setCurrentStep(step);
        check(QStringLiteral("step %1").arg(step + 1));
    }
    // The result page before a type is chosen: "Générer la fiche" is grey.
    QVERIFY(openResult());
    check(QStringLiteral("result page"));
}

void TestShell::sideBarArrowsMoveTheFocusOnly()
{
    m_app->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_app->window()));
    SideBar& bar = *shell().sideBar();
    const QPointer<QWidget> wizard = shell().page();
    // Gives the index of the focused entry, or -1 when the focus has left the bar. As -1 is never
    // expected, losing the focus fails too.
    const auto focused = [&bar] {
        for (int i = 0; i < 4; ++i)
            if (bar.entry(i)->hasFocus())
                return i;
        return -1;
    };
    bar.entry(0)->setFocus(Qt::TabFocusReason);

    // Through "Simulation" to "Projets" and past the last entry: the wizard stays.
    for (const auto& [key, expected] :
        { std::pair { Qt::Key_Down, 1 }, { Qt::Key_Down, 2 }, { Qt::Key_Right, 3 }, { Qt::Key_Down, 3 },
            { Qt::Key_Up, 2 }, { Qt::Key_Left, 1 }, { Qt::Key_Up, 0 }, { Qt::Key_Up, 0 }, { Qt::Key_Tab, 1 },
            { Qt::Key_Tab, 2 }, { Qt::Key_Backtab, 1 } }) {
        // The key goes to whatever has the focus now, so each row starts where the one before
        // ended: Down goes 0, 1, 2, Right gives 3, and a further Down stays at 3 instead of
        // wrapping to 0.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(focused(), expected);
        QVERIFY(wizard);
        QCOMPARE(bar.selectedIndex(), 0);
    }

    // The last Backtab left the focus on entry 1. Space chooses it, and only now is the wizard
    // discarded.
    QTest::keyClick(bar.entry(1), Qt::Key_Space);
    QVERIFY(!wizard);
    QVERIFY(qobject_cast<SimulationPage*>(shell().page()));
    QCOMPARE(bar.selectedIndex(), 1);
    // Down moves the focus to entry 2 and changes no page; Return on that entry then opens it.
    QTest::keyClick(bar.entry(1), Qt::Key_Down);
    QTest::keyClick(bar.entry(2), Qt::Key_Return);
    QVERIFY(qobject_cast<ProjetsSiulation*>(shell().page()));
    QCOMPARE(bar.selectedIndex(), 2);
    QCOMPARE(focused(), 2);
}

void TestShell::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    // The keypad's Enter arrives with KeypadModifier set, so a button that insisted on no modifier
    // at all would miss it, while Ctrl has to be refused.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("Space, as before") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
}

void TestShell::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    MainWindow& window = m_app->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto* page = new QWidget;
    auto* button = new PushButton(QStringLiteral("Suivant"), Theme::Look::FilledButton, page);
    // A second button on the same page, to show that the key does not press a neighbour of the
    // focused one.
    auto* other = new PushButton(QStringLiteral("Autre"), Theme::Look::TextButton, page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(button);
    layout->addWidget(other);
    window.push(page);
    QSignalSpy pressed(button, &QPushButton::clicked);
    QSignalSpy otherPressed(other, &QPushButton::clicked);
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // One key press gives exactly one click, not one for the press and another for the release.
    QCOMPARE(pressed.size(), presses);
    QCOMPARE(otherPressed.size(), 0);

    // A disabled button, and one without the focus, are not pressed.
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The spy keeps counting from before: after Return it still holds 1, where a press on the
    // disabled button would make it 2.
    QCOMPARE(pressed.size(), presses);
    // The shell is hidden under the page, and its toggle could not take the focus until the page
    // is gone.
    window.pop();

    // The shell's own icon buttons too.
    IconButton* toggle = shell().sideBar()->toggleButton();
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The bar starts extended, so a single press collapses it and no press leaves it as it was.
    QCOMPARE(!shell().sideBar()->isExtended(), presses == 1);
}

void TestShell::escapeClosesAPageOpenedOnTop()
{
    MainWindow& window = m_app->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* page = new QWidget;
    auto* header = new PageHeader(PageHeader::Back::Arrow, page);
    auto* button = new QPushButton(QStringLiteral("Générer la fiche"), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(header);
    layout->addWidget(button);
    connect(header, &PageHeader::backRequested, &window, &MainWindow::pop);

    // Escape outside the page (here in a widget over the window, as a dialog is) is not its.
    window.push(page);
    // Its parent is the window and not the page, so a key it leaves unhandled goes up past the
    // page.
    auto* dialog = new QPushButton(QStringLiteral("Annuler"), &window);
    dialog->show();
    dialog->setFocus();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(window.depth(), 2);
    // Removed before the second half, where the focus has to be inside the page.
    delete dialog;

    // The focus is on an ordinary button and not on the back arrow: Escape works from anywhere in
    // the page.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Escape);
    QCOMPARE(window.depth(), 1);
}

// Starts from the wizard as the current page and gives null when a stage fails: another page
// shown, no date picker, or no result page on top after "Suivant". Callers check it before going
// on.
BarChartSample7* TestShell::openResult() const
{
    auto* wizard = qobject_cast<NouvellSimulation*>(shell().page());
    if (!wizard)
        return nullptr;
    // insert() writes into the field directly, so the window needs neither to be active nor to
    // have its focus here.
    wizard->nameField()->lineEdit()->insert(QStringLiteral("Diallo"));
    wizard->projetField()->lineEdit()->insert(QStringLiteral("Villa"));
    wizard->openDatePicker();
    auto* picker = m_app->window().findChild<DatePickerDialog*>();
    if (!picker)
        return nullptr;
    // Accepts the date the picker proposes; the tests that use this page do not depend on which
    // day it is.
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    QTest::mouseClick(wizard->suivantButton(), Qt::LeftButton);
    return qobject_cast<BarChartSample7*>(m_app->window().topPage());
}

void TestShell::theKeyboardStartsInTheClientsName()
{
    MainWindow& window = m_app->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* wizard = qobject_cast<NouvellSimulation*>(shell().page());
    QVERIFY(wizard);
    // Nothing has been clicked since the start: the focus is there of itself, and the typing below
    // goes to whatever holds it.
    QCOMPARE(QApplication::focusWidget(), wizard->nameField()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Diallo"));
    QCOMPARE(wizard->nameField()->text(), QStringLiteral("Diallo"));
}

void TestShell::aPageThatDoesNotScrollIsNoTabStop()
{
    MainWindow& window = m_app->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A size with ample room and the smallest one allowed, so that the same page can be met both
    // without and with scrolling.
    for (const QSize size : { QSize(1920, 1200), MainWindow::smallestSize }) {
        window.resize(size);
        for (int entry : { 0, 1, 2, 3 }) {
            click(entry);
            // Scroll bar ranges are updated when the layout runs, so the pending events are
            // handled before they are read.
            QApplication::processEvents();
            for (QScrollArea* area : shell().page()->findChildren<QScrollArea*>()) {
                const bool scrolls = area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0;
                const QString what = QStringLiteral("%1 at %2x%3").arg(shell().sideBar()->entry(entry)->text()).arg(size.width()).arg(size.height());
                // Holds both ways: an area that scrolls has to be a Tab stop, so the keyboard can
                // move it, and one that does not scroll must not be.
                QVERIFY2(bool(area->focusPolicy() & Qt::TabFocus) == scrolls, qPrintable(what));
            }
        }
    }
    // The simulator does not scroll in a large window: Tab from its last field goes on to the side
    // bar, not to the page itself.
    window.resize(1920, 1200);
    click(1);
    QApplication::processEvents();
    auto* area = shell().page()->findChild<QScrollArea*>();
    QVERIFY(area);
    QVERIFY(area->verticalScrollBar()->maximum() == 0);
    // The focus chain is a ring that leads back to the window. It also links widgets Tab never
    // stops at, so meeting the area is allowed as long as its policy leaves out Tab.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        QVERIFY(w != area || !(w->focusPolicy() & Qt::TabFocus));
}

void TestShell::aNoticeCoversNoControl_data()
{
    // 960 x 540 is also what a 1920 x 1080 screen shows at 200 %.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("page");
    // Two sizes by three pages give six rows, each named after its page and size.
    for (const QSize size : { MainWindow::preferredSize, MainWindow::smallestSize }) {
        for (const char* page : { "wizard", "result", "simulator" })
            QTest::addRow("%s at %dx%d", page, size.width(), size.height()) << size << QString::fromLatin1(page);
    }
}

// Whatever the page and wherever it is scrolled, a notice stands below every control, and a click
// on a control reaches it.
void TestShell::aNoticeCoversNoControl()
{
    QFETCH(QSize, size);
    QFETCH(QString, page);
    MainWindow& window = m_app->window();
    window.resize(size);
    QWidget* shown = nullptr;
    // The result page is reached by filling the wizard; the two others are side bar entries.
    if (page == QLatin1StringView("result")) {
        shown = openResult();
    } else {
        click(page == QLatin1StringView("wizard") ? 0 : 1);
        shown = shell().page();
    }
    QVERIFY(shown);
    auto* area = shown->findChild<QScrollArea*>();
    QVERIFY(area);
    QApplication::processEvents();
    // Measured with the layout settled, as the height the page has to return to when the notice
    // leaves.
    const int withoutNotice = area->height();
    // A long notice, on two lines in a small window.
    window.notify(QStringLiteral("Le projet n'a pas été enregistré : le fichier C:\\Users\\Aïssatou\\AppData\\Roaming\\Brisaven\\Brisaven.ini"
                                 " ne peut pas être écrit."),
                  NoticeTone::Red);
    NoticeBar& notice = window.notices();
    QVERIFY(notice.isShowing());
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: with a window 540
    // high and a gap of 16, it is 523.
    QTRY_COMPARE(notice.geometry().bottom(), window.height() - 16 - 1); // slid up in full
    QVERIFY(area->height() < withoutNotice);
    // Scroll areas are Tab stops as well when they scroll, but they fill the page and would stand
    // for no single control.
    const QList<QWidget*> controls = [&] {
        QList<QWidget*> found;
        for (QWidget* widget : shown->findChildren<QWidget*>())
            if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<QScrollArea*>(widget))
                found << widget;
        return found;
    }();
    // Keeps the loop below from passing on an empty list.
    QVERIFY(controls.size() >= 2);
    for (QWidget* control : controls) {
        // Zero margins ask for the least scrolling that shows the control, which leaves it right
        // at the edge of the view, next to the notice. A control outside the area is not moved.
        area->ensureWidgetVisible(control, 0, 0);
        // What is seen of it: its rect, clipped by every parent up to the window.
        QRect seen(control->mapTo(&window, QPoint(0, 0)), control->size());
        // Clipping matters because a control scrolled half out of the view keeps its full
        // geometry; only what remains can be seen or clicked.
        for (QWidget* parent = control->parentWidget(); parent != &window; parent = parent->parentWidget())
            seen &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
        const QString what = QLatin1String(control->metaObject()->className()) + QLatin1Char(' ') + control->accessibleName();
        QVERIFY2(!seen.isEmpty(), qPrintable(what + QLatin1String(" cannot be brought into view")));
        QVERIFY2(!seen.intersects(notice.geometry()), qPrintable(what + QLatin1String(" is under the notice")));
        // childAt() gives the innermost widget, which may be a part of the control, so a
        // descendant counts as a hit too.
        QWidget* const hit = window.childAt(seen.center());
        QVERIFY2(hit == control || control->isAncestorOf(hit), qPrintable(what + QLatin1String(" does not get the click")));
    }

    // Once it is gone, the page has its room back.
    notice.dismiss();
    QTRY_VERIFY(!notice.isShowing());
    // The area gets its height back exactly, not just some of it.
    QTRY_COMPARE(area->height(), withoutNotice);
}

void TestShell::theFieldTypedInStaysInViewOverANotice()
{
    MainWindow& window = m_app->window();
    window.notices().setDisplayDuration(std::chrono::seconds(60)); // there while it is checked
    window.resize(MainWindow::smallestSize);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* wizard = qobject_cast<NouvellSimulation*>(shell().page());
    QVERIFY(wizard);
    auto* area = wizard->findChild<QScrollArea*>();
    // A field of the first step far enough down to be out of view at first, which the check below
    // confirms.
    QLineEdit* const field = wizard->stepView(0)->inputs(1).at(1)->field();
    // The resize takes effect in later events; scrolling before that would place the field for the
    // old height.
    QTRY_VERIFY(window.height() == MainWindow::smallestSize.height() && area->height() < window.height());
    // Where the typing shows, as Qt keeps it in view.
    const auto inView = [&] {
        const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The caret is mapped from the field to the viewport and has to lie in it whole, so a
        // caret cut at the edge counts as out of view.
        return area->viewport()->rect().contains(QRect(field->mapTo(area->viewport(), caret.topLeft()), caret.size()));
    };
    // At the very bottom of the page as it stands, where the notice's band comes.
    area->verticalScrollBar()->setValue(0);
    // If the field were in view from the start, scrolling to it would not put it at the lower
    // edge, and the notice would take nothing from it.
    QVERIFY(!inView());
    area->ensureWidgetVisible(field, 0, 0);
    QVERIFY(inView());
    // Focus is given as a click would give it, after the scrolling and without selecting the text
    // as Tab does.
    field->setFocus(Qt::MouseFocusReason);
    const int before = area->height();
    QTest::keyClicks(field, QStringLiteral("1,2,3")); // not a number: a notice says so
    QVERIFY(window.notices().isShowing());
    // The page has to shrink first: the caret was already in view, so checking it earlier would
    // prove nothing.
    QTRY_VERIFY(area->height() < before);
    QTRY_VERIFY(inView());
}

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code is included below it in
// this same file.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
