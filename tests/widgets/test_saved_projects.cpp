#include "fields/busy_ring.h"
#include "fields/icon_button.h"
#include "projects/projet_store.h"
#include "projets/chart_historique.h"
#include "projets/projet_grid.h"
#include "projets/projets_siulation.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/my_app.h"
#include "shell/notice_bar.h"
#include "shell/page_header.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The projects list and the saved-project view in the real window, over a real store file in a
// temporary configuration folder.
class TestSavedProjects : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void busyUntilTheStoreIsRead();
    void emptyStoreShowsNoCard();
    void cardsFillRowsOldestFirst();
    void damagedElementsAreSkipped();
    void cardsOpenTheirProjectByClickKeyboardAndScreenReader();
    void goingBackKeepsTheListAndItsPlace();
    void viewShowsTheRecordAsStored();
    void deleteAlwaysRefusesAndChangesNothing();
    void escapeGoesBack();
    void longNamesStayInsideTheWindow();

private:
    static ProjetRecord record(int i, const QString& clim = QStringLiteral("climatiseur murale"))
    {
        return ProjetRecord::make({ double(i), 0, 0, 0, 0, 0, 0, 0 }, clim, QStringLiteral("client %1").arg(i),
                                  QStringLiteral("projet %1").arg(i), QDate(2023, 6, 5));
    }
    static void store(int count)
    {
        for (int i = 0; i < count; ++i)
            QVERIFY(!ProjetStore().append(record(i)));
    }
    [[nodiscard]] ProjetsSiulation* openList() const;
    [[nodiscard]] ChartHistorique* view() const
    {
        return qobject_cast<ChartHistorique*>(m_app->window().topPage());
    }

    QTemporaryDir m_config;
    std::unique_ptr<MyApp> m_app;
};

void TestSavedProjects::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void TestSavedProjects::init()
{
    QFile::remove(ProjetStore::userFileName());
    QVERIFY(ProjetStore::userFileName().startsWith(m_config.path()));
    m_app = std::make_unique<MyApp>();
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestSavedProjects::cleanup()
{
    m_app.reset();
}

ProjetsSiulation* TestSavedProjects::openList() const
{
    auto* shell = m_app->window().findChild<Application*>();
    QTest::mouseClick(shell->sideBar()->entry(2), Qt::LeftButton);
    auto* list = qobject_cast<ProjetsSiulation*>(shell->page());
    if (list && list->isLoading())
        QSignalSpy(list, &ProjetsSiulation::loaded).wait();
    return list;
}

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
    QCOMPARE(list->grid()->height(), 2 * ProjetGrid::padding);
    // Under the header, only the title and the search icon: no message.
    QCOMPARE(list->scrollArea()->widget()->findChildren<QLabel*>().size(), 2);
}

void TestSavedProjects::cardsFillRowsOldestFirst()
{
    store(5);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    ProjetGrid* grid = list->grid();
    QCOMPARE(grid->count(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(grid->records()[i].projet, QStringLiteral("projet %1").arg(i));

    const int cell = grid->cellSize();
    QVERIFY(cell > 0);
    QCOMPARE(cell, (grid->width() - 2 * 10 - 3 * 20) / 4);
    // The four oldest on the first row, the newest alone at the left of the second.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(grid->cellRect(i), QRect(10 + i * (cell + 20), 10, cell, cell));
    QCOMPARE(grid->cellRect(4), QRect(10, 10 + cell + 20, cell, cell));
    QCOMPARE(grid->height(), 10 + cell + 20 + cell + 10);

    QCOMPARE(grid->indexAt(grid->cellRect(4).center()), 4);
    QCOMPARE(grid->indexAt(grid->cellRect(1).center()), 1);
    QCOMPARE(grid->indexAt(QPoint(10 + cell + 5, 20)), -1);                  // the gap between cards
    QCOMPARE(grid->indexAt(grid->cellRect(4).center() + QPoint(cell + 20, 0)), -1); // an empty cell
}

void TestSavedProjects::damagedElementsAreSkipped()
{
    store(2);
    {
        QSettings settings(ProjetStore::userFileName(), QSettings::IniFormat);
        QStringList texts = settings.value(QLatin1StringView(ProjetStore::key)).toStringList();
        texts.insert(1, QStringLiteral("{\"id\":1,\"projet\":\"half"));
        texts.append(QStringLiteral("[]"));
        settings.setValue(QLatin1StringView(ProjetStore::key), texts);
    }
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QCOMPARE(list->grid()->count(), 2);
    QCOMPARE(list->projets()[1].projet, QStringLiteral("projet 1"));
}

void TestSavedProjects::cardsOpenTheirProjectByClickKeyboardAndScreenReader()
{
    store(6);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    ProjetGrid* grid = list->grid();
    MainWindow& window = m_app->window();

    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(2).center());
    QVERIFY(view());
    QCOMPARE(view()->data(), list->projets()[2]);
    QTest::mouseClick(view()->findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    QCOMPARE(window.depth(), 1);

    // Each card is a tab stop; Enter opens the current one.
    grid->clearFocus();
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->currentIndex(), 0);
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(grid->currentIndex(), 2);
    QTest::keyClick(grid, Qt::Key_Backtab);
    QCOMPARE(grid->currentIndex(), 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex(), 5);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(view()->data().projet, QStringLiteral("projet 5"));
    QTest::mouseClick(view()->findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    QTRY_VERIFY(grid->hasFocus()); // the focus comes back to the card that opened the view
    QCOMPARE(grid->currentIndex(), 5);
    QTest::keyClick(grid, Qt::Key_Tab); // past the last card, the focus leaves the grid
    QVERIFY(!grid->hasFocus());

    // Screen readers see one named button per card, and can press it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(accessible->childCount(), 6);
    QAccessibleInterface* card = accessible->child(3);
    QCOMPARE(card->role(), QAccessible::Button);
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("projet 3, client 3, Monday 05 Jun 2023"));
    QCOMPARE(accessible->indexOfChild(card), 3);
    QCOMPARE(card->parent(), accessible);
    QCOMPARE(card->rect(), QRect(grid->mapToGlobal(grid->cellRect(3).topLeft()), grid->cellRect(3).size()));
    QCOMPARE(accessible->childAt(card->rect().center().x(), card->rect().center().y()), card);
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(view()->data().projet, QStringLiteral("projet 3"));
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
    bar->setValue(centre.y() + 30 - list->scrollArea()->viewport()->height());
    const int place = bar->value();
    QVERIFY(place > 0 && place < bar->maximum());
    QSignalSpy loaded(list, &ProjetsSiulation::loaded);

    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(index).center());
    QVERIFY(view());
    QCOMPARE(bar->value(), place); // a click does not scroll
    QTest::mouseClick(view()->findChild<PageHeader*>()->backButton(), Qt::LeftButton);

    auto* shell = m_app->window().findChild<Application*>();
    QCOMPARE(shell->page(), list);
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(bar->value(), place);
    QVERIFY(!list->isLoading());
    QVERIFY(!list->busyRing()->isVisible());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(grid->count(), 40);
}

void TestSavedProjects::viewShowsTheRecordAsStored()
{
    QVERIFY(!ProjetStore().append(record(7, QStringLiteral("climatiseur Gainable"))));
    ProjetsSiulation* list = openList();
    QVERIFY(list);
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
    notices.setDisplayDuration(std::chrono::milliseconds(1));
    QSignalSpy shown(&notices, &NoticeBar::noticeShown);

    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    QCOMPARE(notices.text(), QStringLiteral("Impossible d effectuer la suppression "));
    QCOMPARE(notices.tone(), NoticeBar::Tone::Red);
    // Every press is answered: while the notice is up, by keeping it up; afterwards, by showing it again.
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    QCOMPARE(shown.count(), 1);
    QVERIFY(notices.isShowing());
    QTRY_VERIFY(!notices.isShowing());
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(QAccessible::queryAccessibleInterface(page->deleteButton())->text(QAccessible::Name),
             QStringLiteral("Supprimer le projet"));

    QCOMPARE(view(), page);
    QCOMPARE(m_app->window().depth(), 2);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(list->grid()->count(), 3);
}

void TestSavedProjects::escapeGoesBack()
{
    store(2);
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    list->openProjet(1);
    QVERIFY(view());
    m_app->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_app->window()));
    view()->deleteButton()->setFocus();
    QTest::keyClick(view()->deleteButton(), Qt::Key_Escape);
    QCOMPARE(m_app->window().depth(), 1);
    QCOMPARE(m_app->window().topPage(), m_app->window().findChild<Application*>());
}

void TestSavedProjects::longNamesStayInsideTheWindow()
{
    const QString word(300, u'W');
    const QString words = QStringLiteral("Villa ").repeated(60);
    QVERIFY(!ProjetStore().append(ProjetRecord::make({}, word, word, word, QDate(2023, 6, 5))));
    QVERIFY(!ProjetStore().append(ProjetRecord::make({}, words, words, words, QDate(2023, 6, 5))));
    MainWindow& window = m_app->window();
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
        QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        auto* title = page->findChild<QLabel*>(QStringLiteral("projetLabel"));
        QCOMPARE(title->text(), index == 0 ? word : words);
        QVERIFY(title->height() > 2 * title->fontMetrics().height()); // it wraps
        const QList<QWidget*> inView { page->deleteButton(), page->findChild<QWidget*>(QStringLiteral("offlineLabel")),
                                       page->findChild<QWidget*>(QStringLiteral("nameLabel")) };
        for (QWidget* widget : inView) {
            const QRect inPage(widget->mapTo(page, QPoint(0, 0)), widget->size());
            QVERIFY2(inPage.left() >= 0 && inPage.right() < page->width(), qPrintable(widget->objectName()));
        }
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(window.depth(), 1);
    }
}

QTEST_MAIN(TestSavedProjects)
#include "test_saved_projects.moc"
