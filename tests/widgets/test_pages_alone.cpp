// Each page built alone, with only what it is handed, and what it asks for read from its signals:
// no application, no window of pages, no notice bar.
#include "fields/input2.h"
#include "stored_list.h"
#include "fields/form_field.h"
#include "buttons/icon_button.h"
#include "text/notice_tone.h"
#include "nouveau/date_picker_dialog.h"
#include "nouveau/heat_gain_step_view.h"
#include "nouveau/nouvell_simulation.h"
#include "pdf/pdf_api.h"
#include "projets/chart_historique.h"
#include "projets/projets_siulation.h"
#include "providers/accumulators.h"
#include "saved/drafts.h"
#include "saved/saved_projects.h"
#include "shell/page_header.h"
#include "sheet/sheet_button.h"
#include "simulations/simulation_page.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Puts i into the first figure, the client and the project's name, so that records made with
// different numbers can be told apart; the date and the type are the same for all.
ProjetRecord record(int i)
{
    return ProjetRecord::make({ double(i), 1, 2, 3, 4, 5, 6, 7 }, QStringLiteral("climatiseur armoire"),
                              QStringLiteral("client %1").arg(i), QStringLiteral("projet %1").arg(i), QDate(2024, 5, 6));
}

}

class TestPagesAlone : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wizardAsksForNoticesAndTheResult();
    void viewAsksForItsNoticeAndToClose();
    void viewPrintsThroughTheOwnerHandedIt();
    void projectsPageAsksForAProjectsView();
    void simulatorAsksForItsNotice();

private:
    // Only names the path: the file does not exist until something is stored, which two tests rely
    // on when they check that it is still absent.
    [[nodiscard]] QString storeFile() const { return m_folder->filePath(QStringLiteral("Brisaven.ini")); }

    // Replaced by init(), which deletes the folder of the test before along with its contents.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestPagesAlone::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Reads m_folder when it is called, not now, so it gives the folder of the test that is
    // running.
    PdfApi::setDocumentsDirectory([this] { return m_folder->path(); });
    // Reports success without opening anything, so a finished PDF starts no viewer during the
    // tests.
    PdfApi::setOpener([](const QUrl&) { return true; });
}

void TestPagesAlone::cleanup()
{
    // Takes back both functions set by init(), so that the one holding this does not stay behind
    // in PdfApi.
    PdfApi::setDocumentsDirectory({});
    PdfApi::setOpener({});
}

void TestPagesAlone::wizardAsksForNoticesAndTheResult()
{
    // The accumulators and the drafts are declared before the page, so they are destroyed after it
    // and outlast its use of them.
    Accumulators accumulators;
    Drafts drafts(m_folder->filePath(QStringLiteral("drafts")));
    NouvellSimulation wizard(accumulators, drafts);
    wizard.resize(1100, 700);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QSignalSpy notices(&wizard, &NouvellSimulation::noticeRequested);
    QSignalSpy results(&wizard, &NouvellSimulation::resultRequested);

    // A number reaches the accumulator handed to the page; a bad one asks for its notice.
    QLineEdit* oe = wizard.stepView(0)->inputs(0).at(0)->field();
    // Selecting first makes the typed digit replace whatever the field starts with instead of
    // being added to it.
    oe->selectAll();
    QTest::keyClicks(oe, QStringLiteral("4"));
    QCOMPARE(notices.size(), 0);
    QTest::keyClicks(oe, QStringLiteral(".."));
    // Two dots are typed but one notice is expected: "4." still reads as a number, and "4.." does
    // not.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0][0].toString(), QStringLiteral("the value must be a number "));
    QCOMPARE(notices[0][1].value<NoticeTone>(), NoticeTone::Plain);
    QLineEdit* h = wizard.stepView(0)->inputs(0).at(2)->field();
    QLineEdit* l = wizard.stepView(0)->inputs(0).at(3)->field();
    QLineEdit* k = wizard.stepView(0)->inputs(0).at(4)->field();
    for (QLineEdit* field : { h, l, k }) {
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("2"));
    }
    // The product is 32, which also shows that the rejected "4.." left the earlier 4 in the
    // accumulator. The input at index 1 was not touched.
    QCOMPARE(accumulators.read<DataProviderQ>().somme(), 4.0 * 2 * 2 * 2);

    // "Suivant" with an incomplete header asks for nothing; with a valid one, for the result page.
    QTest::mouseClick(wizard.suivantButton(), Qt::LeftButton);
    // The name, the project and the date are still missing here, so the numbers alone must not
    // bring up a result.
    QCOMPARE(results.size(), 0);
    QTest::keyClicks(wizard.nameField()->lineEdit(), QStringLiteral("Aissatou Balde"));
    QTest::keyClicks(wizard.projetField()->lineEdit(), QStringLiteral("Salle de classe"));
    // Must return while the dialog is still open, since the picker is looked up and operated by
    // the lines that follow.
    wizard.openDatePicker();
    auto* picker = wizard.window()->findChild<DatePickerDialog*>();
    QVERIFY(picker);
    // Counted from the page's own first date, so the test does not depend on the day it is run.
    const QDate date = NouvellSimulation::firstDate().addDays(3);
    picker->calendar()->setSelectedDate(date);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    QTest::mouseClick(wizard.suivantButton(), Qt::LeftButton);
    QCOMPARE(results.size(), 1);
    const ProjectEntry* entry = results[0][0].value<ProjectEntry*>();
    // Compares addresses: the signal carries the page's own entry and not a copy, so the pointer
    // is good only while the wizard lives.
    QCOMPARE(entry, &wizard.entry());
    QCOMPARE(entry->name(), QStringLiteral("Aissatou Balde"));
    QCOMPARE(entry->projet(), QStringLiteral("Salle de classe"));
    QCOMPARE(entry->date(), date);
}

void TestPagesAlone::viewAsksForItsNoticeAndToClose()
{
    SavedProjects owner { ProjetStore(storeFile()) };
    // The record is handed straight to the view and never stored, which is what makes its deletion
    // fail below.
    ChartHistorique view(owner, record(3));
    view.show();
    QSignalSpy notices(&view, &ChartHistorique::noticeRequested);
    QSignalSpy closes(&view, &ChartHistorique::closeRequested);

    QTest::mouseClick(view.deleteButton(), Qt::LeftButton);
    QTest::mouseClick(view.deleteButton(), Qt::LeftButton);
    // A failed deletion must leave the view usable: the second click is refused just like the
    // first, with a notice of its own.
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices[1][0].toString(), QStringLiteral("Impossible d effectuer la suppression "));
    QCOMPARE(notices[1][1].value<NoticeTone>(), NoticeTone::Red);
    QVERIFY(!QFile::exists(storeFile())); // nothing stored, nothing removed

    QTest::mouseClick(view.findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    // The view only asks to be closed; whoever listens to the signal has to do it.
    QCOMPARE(closes.size(), 1);
}

void TestPagesAlone::viewPrintsThroughTheOwnerHandedIt()
{
    SavedProjects owner { ProjetStore(storeFile()) };
    ChartHistorique view(owner, record(5));
    view.show();
    QTest::mouseClick(view.sheetButton(), Qt::LeftButton);
    // Checked straight after the click, before events are processed: the job must already be
    // counted when the click returns.
    QCOMPARE(view.sheetButton()->pending(), 1);
    // The count falls back to 0 when the job is over, and the PDF is looked for only then; the
    // long limit leaves room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(view.sheetButton()->pending(), 0, 30000);
    QVERIFY(QFile::exists(m_folder->filePath(QStringLiteral("Brisaven.pdf"))));
    QVERIFY(!QFile::exists(storeFile()));
}

void TestPagesAlone::projectsPageAsksForAProjectsView()
{
    // The records are written before the page is built, so that its loading finds them. append()
    // gives a value that tests as false on success.
    const ProjetStore store(storeFile());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!store.append(record(i)));
    SavedProjects owner(store);
    ProjetsSiulation list(owner);
    list.resize(1000, 700);
    list.show();
    QSignalSpy opened(&list, &ProjetsSiulation::projetOpened);
    // Waits only while loading is under way: if it had already ended, no further signal would come
    // and the wait would run out.
    if (list.isLoading())
        QVERIFY(QSignalSpy(&list, &ProjetsSiulation::loaded).wait(30000));
    QCOMPARE(list.projets().size(), 3);
    list.openProjet(1);
    QCOMPARE(opened.size(), 1);
    // The index counts from 0 in the order of storing, so this is "projet 1", compared with what
    // the store file gives back.
    QCOMPARE(opened[0][0].value<ProjetRecord>(), StoredList::records(store)[1]);
}

void TestPagesAlone::simulatorAsksForItsNotice()
{
    SimulationPage simulator;
    simulator.show();
    QSignalSpy notices(&simulator, &SimulationPage::noticeRequested);
    QTest::keyClicks(simulator.puissanceEdit(), QStringLiteral("1.2."));
    // "1", "1." and "1.2" pass as numbers; the second dot makes "1.2." the one keystroke that asks
    // for a notice.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0][0].toString(), QStringLiteral("the value must be a number "));
}

QTEST_MAIN(TestPagesAlone)
#include "test_pages_alone.moc"
