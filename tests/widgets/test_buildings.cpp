#include "app_sandbox.h"
#include "building/building_rooms_model.h"
#include "building/building_rooms_table.h"
#include "building/building_summary.h"
#include "building/buildings_file.h"
#include "home/application.h"
#include "my_app.h"
#include "open_projects_page.h"
#include "page_parts.h"
#include "projects/projet_store.h"
#include "projets/projet_grid.h"
#include "projets/projet_list_model.h"
#include "projets/projets_siulation.h"
#include "saved/saved_projects.h"
#include "shell/main_window.h"
#include "nouveau/nouvell_simulation.h"
#include "projets/take_up_button.h"
#include "result/bar_chart_sample7.h"
#include "sheet/sheet_button.h"
#include "shell/modal_overlay.h"
#include "wizard_typing.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Rooms gathered into a building on "Projets", through the real window over a real store and
// buildings' file in a temporary configuration folder.
class TestBuildings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theRoomsOfOneClientMakeABuilding();
    void aClickTicksAndEscapeLeaves();
    void aBuildingOpensItsSummaryAndIsDeletedAlone();
    void aRoomTakenUpAndSavedAgainReplacesItself();

private:
    // Oldest first: three rooms of one client among others.
    static void storeRooms()
    {
        const char* names[] = { "Diallo", "Ndiaye", "Diallo", "Kéba", "Diallo" };
        int i = 0;
        for (const char* name : names) {
            const double load = ++i;
            QVERIFY(!ProjetStore().append(ProjetRecord::make({ load, 0, 0, 0, 0, 0, 0, 0 }, QStringLiteral("climatiseur murale"),
                                                             QString::fromUtf8(name), QStringLiteral("Pièce %1").arg(i),
                                                             QDate(2030, 1, i))));
        }
    }
    [[nodiscard]] static QPushButton* button(const ProjetsSiulation& list, const char* name)
    {
        return partOf<QPushButton>(list, name);
    }
    // The names of the buildings' buttons, in order.
    [[nodiscard]] static QStringList buildingButtons(const ProjetsSiulation& list)
    {
        QStringList texts;
        for (const QPushButton* open : list.findChildren<QPushButton*>(QStringLiteral("buildingButton")))
            texts.append(open->text());
        return texts;
    }
    // Names the building in the dialog that "Créer un bâtiment" opens.
    void nameBuilding(const QString& name) const;

    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

void TestBuildings::init()
{
    // The test answers Qt's own save dialog; Windows' would wait for a person.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(m_sandbox.renew());
    storeRooms();
    m_app = startApp();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestBuildings::cleanup()
{
    m_app.reset();
}

void TestBuildings::nameBuilding(const QString& name) const
{
    auto* dialog = m_app->window().findChild<QDialog*>(QStringLiteral("buildingNameDialog"));
    QVERIFY(dialog && dialog->isVisible());
    auto* edit = dialog->findChild<QLineEdit*>();
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    auto* valider = dialog->findChild<QPushButton*>(QStringLiteral("validerButton"));

    // A name is required: a blank one is said so, and the dialog stays.
    QTest::keyClicks(edit, QStringLiteral("   "));
    QTest::mouseClick(valider, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QCOMPARE(edit->accessibleDescription(), QStringLiteral("Le nom du bâtiment est requis"));

    edit->clear();
    edit->insert(name); // keyClicks types ASCII only
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

void TestBuildings::theRoomsOfOneClientMakeABuilding()
{
    ProjetsSiulation* list = openProjectsPage(*m_app);
    QVERIFY(list);
    QVERIFY(buildingButtons(*list).isEmpty());
    QTest::mouseClick(button(*list, "chooseButton"), Qt::LeftButton);
    QVERIFY(list->isChoosing());

    // The client's rooms, found by the search, ticked at once; the others stay unticked.
    list->openSearch();
    QTest::keyClicks(list->searchField(), QStringLiteral("diallo"));
    QTest::mouseClick(button(*list, "tickAllButton"), Qt::LeftButton);
    QCOMPARE(list->model()->ticked(), QList<int>({ 0, 2, 4 }));
    QCOMPARE(partOf<QLabel>(*list, "tickedLabel")->text(), QStringLiteral("3 projets sélectionnés"));
    // The tick is the card's check state, which screen readers read.
    QCOMPARE(list->model()->index(2).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QCOMPARE(list->model()->index(1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    QVERIFY(list->model()->flags(list->model()->index(1)).testFlag(Qt::ItemIsUserCheckable));

    QTest::mouseClick(button(*list, "gatherButton"), Qt::LeftButton);
    nameBuilding(QStringLiteral("Villa Ɓaldé – R+1"));
    QTRY_COMPARE(buildingButtons(*list), QStringList { QStringLiteral("Villa Ɓaldé – R+1 — 3 pièces") });
    QVERIFY(!list->isChoosing());
    QVERIFY(!list->model()->index(0).data(Qt::CheckStateRole).isValid());

    // Kept beside the store, its rooms in the list's order, and found again by the next start.
    const BuildingsFile::Reading kept = BuildingsFile(ProjetStore()).read();
    QCOMPARE(kept.buildings.size(), 1);
    QCOMPARE(kept.buildings[0].name(), QStringLiteral("Villa Ɓaldé – R+1"));
    QList<qsizetype> places;
    for (const RoomRef& room : kept.buildings[0].rooms())
        places.append(room.index);
    QCOMPARE(places, QList<qsizetype>({ 0, 2, 4 }));
    m_app.reset();
    m_app = startApp();
    list = openProjectsPage(*m_app);
    QTRY_COMPARE(buildingButtons(*list), QStringList { QStringLiteral("Villa Ɓaldé – R+1 — 3 pièces") });

    // A change that cannot be kept (the file's lock cannot be taken) is told, and the buildings
    // shown stay as they are.
    QVERIFY(QDir().mkpath(BuildingsFile(ProjetStore()).fileName() + QStringLiteral(".lock")));
    QSignalSpy told(&m_app->projects(), &SavedProjects::told);
    QTest::mouseClick(button(*list, "chooseButton"), Qt::LeftButton);
    list->model()->setTicked(1, true);
    QTest::mouseClick(button(*list, "gatherButton"), Qt::LeftButton);
    nameBuilding(QStringLiteral("Bureaux"));
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 60000); // after the lock's wait
    QCOMPARE(told[0][1].value<NoticeTone>(), NoticeTone::Red);
    QCOMPARE(buildingButtons(*list), QStringList { QStringLiteral("Villa Ɓaldé – R+1 — 3 pièces") });
}

void TestBuildings::aClickTicksAndEscapeLeaves()
{
    ProjetsSiulation* list = openProjectsPage(*m_app);
    QTest::mouseClick(button(*list, "chooseButton"), Qt::LeftButton);
    QVERIFY(!button(*list, "gatherButton")->isEnabled()); // nothing ticked yet
    const QPoint card = list->grid()->cellRect(3).center();
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, card);
    QCOMPARE(list->model()->ticked(), QList<int> { 3 });
    QCOMPARE(m_app->window().depth(), 1); // ticked, not opened: the home page alone
    QVERIFY(button(*list, "gatherButton")->isEnabled());
    // Space unticks the current card.
    QTest::keyClick(list->grid(), Qt::Key_Space);
    QCOMPARE(list->model()->ticked(), QList<int> {});

    QTest::keyClick(list->grid(), Qt::Key_Space);
    QTest::keyClick(list->grid(), Qt::Key_Escape);
    QVERIFY(!list->isChoosing());
    QVERIFY(list->model()->ticked().isEmpty());
    QVERIFY(!button(*list, "gatherButton")->isVisible());
    QVERIFY(button(*list, "chooseButton")->isVisible());
    // Out of the mode, a click opens the card again.
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, card);
    QTRY_COMPARE(m_app->window().depth(), 2);
}

void TestBuildings::aBuildingOpensItsSummaryAndIsDeletedAlone()
{
    ProjetsSiulation* list = openProjectsPage(*m_app);
    QTest::mouseClick(button(*list, "chooseButton"), Qt::LeftButton);
    list->model()->setTicked(1, true);
    list->model()->setTicked(3, true);
    QTest::mouseClick(button(*list, "gatherButton"), Qt::LeftButton);
    nameBuilding(QStringLiteral("Bureaux"));
    QTRY_COMPARE(buildingButtons(*list).size(), 1);

    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("buildingButton")), Qt::LeftButton);
    auto* summary = qobject_cast<BuildingSummary*>(m_app->window().topPage());
    QVERIFY(summary);
    QCOMPARE(summary->building().name(), QStringLiteral("Bureaux"));

    // "Ajouter des pièces" chooses on "Projets" for this building, whose rooms come after its own.
    QTest::mouseClick(partOf<QPushButton>(*summary, "addRoomsButton"), Qt::LeftButton);
    QTRY_COMPARE(m_app->window().depth(), 1);
    QVERIFY(list->isChoosing());
    QCOMPARE(button(*list, "gatherButton")->text(), QStringLiteral("Ajouter au bâtiment"));
    list->model()->setTicked(0, true);
    list->model()->setTicked(3, true); // in it already
    QTest::mouseClick(button(*list, "gatherButton"), Qt::LeftButton);
    QTRY_COMPARE(buildingButtons(*list), QStringList { QStringLiteral("Bureaux — 3 pièces") });
    const BuildingsFile::Reading added = BuildingsFile(ProjetStore()).read();
    QList<qsizetype> places;
    for (const RoomRef& room : added.buildings.constFirst().rooms())
        places.append(room.index);
    QCOMPARE(places, QList<qsizetype>({ 1, 3, 0 }));

    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("buildingButton")), Qt::LeftButton);
    summary = qobject_cast<BuildingSummary*>(m_app->window().topPage());
    QVERIFY(summary);

    // "Exporter pour tableur" asks where, in the documents folder under the building's name, and
    // writes the file there.
    QTest::mouseClick(partOf<QPushButton>(*summary, "exportButton"), Qt::LeftButton);
    auto* where = m_app->window().findChild<QFileDialog*>();
    QVERIFY(where);
    QTRY_VERIFY(where->isVisible());
    QCOMPARE(QDir(where->directory()).canonicalPath(), QDir(m_sandbox.documentsPath()).canonicalPath());
    QCOMPARE(where->selectedFiles().value(0).section(u'/', -1), QStringLiteral("Bureaux.csv"));
    QMetaObject::invokeMethod(where, &QDialog::accept);
    const QString csv = QDir(m_sandbox.documentsPath()).filePath(QStringLiteral("Bureaux.csv"));
    QTRY_VERIFY(QFile::exists(csv));
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("\xEF\xBB\xBFN\xC2\xB0;"));

    // "Générer la fiche récapitulative" writes the building's sheet beside it and opens it.
    QTest::mouseClick(summary->sheetButton(), Qt::LeftButton);
    const QString sheet = QDir(m_sandbox.documentsPath()).filePath(QStringLiteral("Bureaux.pdf"));
    QTRY_VERIFY(QFile::exists(sheet));
    QTRY_COMPARE(m_sandbox.opened.size(), 1);
    QCOMPARE(m_sandbox.opened[0], QUrl::fromLocalFile(sheet));

    emit summary->deleteRequested();
    auto* dialog = m_app->window().findChild<QDialog*>(QStringLiteral("deleteBuildingDialog"));
    QVERIFY(dialog && dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("supprimerButton")), Qt::LeftButton);
    QTRY_COMPARE(m_app->window().depth(), 1);
    QTRY_VERIFY(buildingButtons(*list).isEmpty());
    QVERIFY(BuildingsFile(ProjetStore()).read().buildings.isEmpty());
    QCOMPARE(ProjetStore().read().records.size(), 5); // every project stays
}

void TestBuildings::aRoomTakenUpAndSavedAgainReplacesItself()
{
    using namespace WizardTyping;
    // A room saved with its inputs, the store's sixth project, made a building of with the first.
    m_app->window().notices().setDisplayDuration(std::chrono::milliseconds(1));
    auto* shell = m_app->window().findChild<Application*>();
    auto* wizard = qobject_cast<NouvellSimulation*>(shell->page());
    typeProject(*wizard);
    BarChartSample7* result = generateSheet(*m_app, *wizard, QStringLiteral("climatiseur armoire"));
    QVERIFY(result);
    QTRY_COMPARE(result->pendingPresses(), 0);
    QVERIFY(!result->findChild<QPushButton*>(QStringLiteral("replaceButton"))); // no room taken up
    m_app->window().pop();
    ProjetsSiulation* list = openProjectsPage(*m_app);
    QTRY_COMPARE(list->model()->rowCount(), 6);
    QTest::mouseClick(button(*list, "chooseButton"), Qt::LeftButton);
    list->model()->setTicked(0, true);
    list->model()->setTicked(5, true);
    QTest::mouseClick(button(*list, "gatherButton"), Qt::LeftButton);
    nameBuilding(QStringLiteral("Villa"));
    QTRY_COMPARE(buildingButtons(*list).size(), 1);

    // From the summary, the room's view, and "Reprendre ce projet".
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("buildingButton")), Qt::LeftButton);
    auto* summary = qobject_cast<BuildingSummary*>(m_app->window().topPage());
    QVERIFY(summary);
    summary->table()->setCurrentIndex(summary->model()->index(1, 0));
    QTest::mouseClick(partOf<QPushButton>(*summary, "openRoomButton"), Qt::LeftButton);
    auto* offer = m_app->window().topPage()->findChild<TakeUpButton*>();
    QVERIFY(offer);
    QTRY_VERIFY(offer->isVisible());
    QTest::mouseClick(offer->button(), Qt::LeftButton);
    QTRY_COMPARE(m_app->window().depth(), 1); // the view and the summary are closed
    wizard = qobject_cast<NouvellSimulation*>(shell->page());
    QVERIFY(wizard);
    QTRY_VERIFY(!wizard->nameField()->text().isEmpty());

    // Saved again: a new project, which takes the room's place once asked.
    result = generateSheet(*m_app, *wizard, QStringLiteral("climatiseur murale"));
    QVERIFY(result);
    QTRY_COMPARE(result->pendingPresses(), 0);
    auto* replace = result->findChild<QPushButton*>(QStringLiteral("replaceButton"));
    QVERIFY(replace);
    QTRY_VERIFY(replace->isVisible());
    QTest::mouseClick(replace, Qt::LeftButton);
    QVERIFY(!replace->isVisible());
    QList<qsizetype> places;
    QTRY_VERIFY([&] {
        const BuildingsFile::Reading now = BuildingsFile(ProjetStore()).read();
        places.clear();
        for (const RoomRef& room : now.buildings.constFirst().rooms())
            places.append(room.index);
        return places == QList<qsizetype>({ 0, 6 });
    }());
    QCOMPARE(ProjetStore().read().records.size(), 7); // the room's old project stays saved
}

QTEST_MAIN(TestBuildings)
#include "test_buildings.moc"
