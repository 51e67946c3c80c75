#include "chart/category_chart.h"
#include "entry/project_entry.h"
#include "sheet/sheet_button.h"
#include "app_sandbox.h"
#include "stored_list.h"
#include "disk_faults.h"
#include "fields/form_field.h"
#include "shell/notice_bar.h"
#include "home/application.h"
#include "nouveau/nouvell_simulation.h"
#include "open_projects_page.h"
#include "pdf/pdf_api.h"
#include "projects/projet_store.h"
#include "projets/chart_historique.h"
#include "projets/projet_grid.h"
#include "projets/projets_siulation.h"
#include "display/busy_ring.h"
#include "projets/chart_historique.h"
#include "result/bar_chart_sample7.h"
#include "saved/later_notices.h"
#include "saved/saved_projects.h"
#include "shell/main_window.h"
#include "shell/modal_overlay.h"
#include "my_app.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSessionManager>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// One more save of the page's project, asked for as a press asks for it, without waiting for the
// ones asked before: the button takes one press at a time, but several pages can have saves
// under way together.
void askForSave(BarChartSample7& page)
{
    page.generateSheet();
}

}

// What the user is told when the store, the sheet or the viewer fail, and a store of ten
// thousand projects saved to by fast presses: the real window, the real store and sheet in
// temporary folders, the viewer replaced.
class TestFailures : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fastPressesOnALargeStoreKeepTheirOrder();
    void failedSheetSaysWhyAndThatTheProjectIsKept_data();
    void failedSheetSaysWhyAndThatTheProjectIsKept();
    void noViewerSaysWhereTheSheetIs();
    void unprintedCharactersAreToldAfterTheSheet_data();
    void unprintedCharactersAreToldAfterTheSheet();
    void damagedStoreIsToldOncePerOpeningAndOnTheSaveThatKeptIt();
    void unreadableStoreSaysWhyInsteadOfAnEmptyList();
    void longHeaderTextIsNotCutInSilence();
    void longNoticeWrapsAndStaysLonger();
    void reprintWaitsItsTurn();
    void closingWaitsForSaves_data();
    void closingWaitsForSaves();
    void failureWhileClosingKeepsTheWindowOpen_data();
    void failureWhileClosingKeepsTheWindowOpen();
    void failureAfterTheWindowIsToldAtNextStart();
    void unreadNoticesAreToldAtNextStart();
    void logoutMakesThePendingSavesFirst();
    void damagedStoreIsToldAtStart();

private:
    // A store of this many projects, written as another copy of the application would.
    static void writeStore(int count);
    // The text of a PDF file, as pdftotext reads it.
    static QString pdfText(const QString& file);
    // The dialog that says that saves are under way, once the window was asked to close.
    [[nodiscard]] ModalOverlay* savingDialog() const;
    // The result page over the window, with a type chosen and every total but the first zero.
    BarChartSample7& openResult(const QString& name = QStringLiteral("Société Kéba"));
    void setFirstTotal(double value) const;
    ProjetsSiulation* openList() const;
    [[nodiscard]] NoticeBar& notices() const { return m_app->window().notices(); }
    [[nodiscard]] static QStringList copies()
    {
        const QFileInfo store(ProjetStore::userFileName());
        return store.dir().entryList({ store.fileName() + QStringLiteral(".damaged-*") });
    }

    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

void TestFailures::init()
{
    QVERIFY(m_sandbox.renew());
    m_app = startApp();
    notices().setDisplayDuration(std::chrono::milliseconds(1));
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestFailures::cleanup()
{
    m_app.reset();
}

BarChartSample7& TestFailures::openResult(const QString& name)
{
    // An entry of the test's own, kept by the window as long as the page.
    auto* entry = new ProjectEntry(m_app->accumulators(), &m_app->window());
    entry->setName(name);
    entry->setProjet(QStringLiteral("Villa"));
    entry->pickDate(QDate(2031, 6, 5));
    auto* page = new BarChartSample7(*entry, m_app->projects());
    m_app->window().push(page);
    page->openTypeDialog();
    auto* dialog = m_app->window().findChild<ModalOverlay*>();
    for (QRadioButton* choice : dialog->findChildren<QRadioButton*>())
        if (choice->text() == QStringLiteral("climatiseur murale"))
            choice->click();
    dialog->findChild<QPushButton*>(QStringLiteral("validerButton"))->click();
    return *page;
}

void TestFailures::setFirstTotal(double value) const
{
    m_app->accumulators().read<DataProviderQ>().changeTransA(std::make_shared<Trans>(Trans { .oe = value, .h = 1, .l = 1, .k = 1 }));
}

ProjetsSiulation* TestFailures::openList() const
{
    return openProjectsPage(*m_app);
}

void TestFailures::fastPressesOnALargeStoreKeepTheirOrder()
{
    // A thousand, not ten thousand: under AddressSanitizer the INI writer of QSettings takes
    // time in the square of the file's size (a minute per save of ten thousand). The benchmark
    // presses with ten thousand.
    constexpr int stored = 1'000;
    constexpr int presses = 20;
    QStringList texts;
    for (int i = 0; i < stored; ++i)
        texts << *ProjetRecord::make({ 1200.5 + i, 830, 412.25, 96, 40, 650, 1040, 300 }, QStringLiteral("climatiseur cassette"),
                                     QStringLiteral("client %1").arg(i), QStringLiteral("projet %1").arg(i), QDate(2026, 1, 1))
                      .toJson();
    QSettings(ProjetStore::userFileName(), QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);

    BarChartSample7& page = openResult();
    QSignalSpy completed(&page, &BarChartSample7::pressCompleted);
    for (int i = 0; i < presses; ++i) {
        setFirstTotal(i); // read at the press, whatever the totals are when the save runs
        askForSave(page);
        QCOMPARE(page.savedRecord()->values[0], double(i));
    }
    QCOMPARE(page.pendingPresses(), presses); // no press waited for the files
    setFirstTotal(-1);
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), presses, 120'000);
    QCOMPARE(page.pendingPresses(), 0);

    const QList<ProjetRecord> records = StoredList::records(ProjetStore());
    QCOMPARE(records.size(), stored + presses);
    for (int i = 0; i < presses; ++i) {
        const ProjetRecord& record = records[stored + i];
        QCOMPARE(record.values[0], double(i));
        QCOMPARE(record.name, QStringLiteral("Société Kéba"));
        if (i > 0)
            QVERIFY(record.id >= records[stored + i - 1].id);
    }
    QCOMPARE(records[stored - 1].name, QStringLiteral("client %1").arg(stored - 1));
    QCOMPARE(m_sandbox.opened.size(), presses);

    // One valid sheet, the last press's.
    const QString sheet = m_sandbox.sheetPath();
    QProcess check;
    check.start(QStringLiteral("qpdf"), { QStringLiteral("--check"), sheet });
    QVERIFY(check.waitForFinished());
    QCOMPARE(check.exitCode(), 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { sheet, QStringLiteral("-") });
    QVERIFY(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(content.contains(QStringLiteral("19.0")), qPrintable(content));
    QCOMPARE(QDir(m_sandbox.documentsPath()).entryList(QDir::Files), QStringList({ "Brisaven.pdf" }));
}

void TestFailures::failedSheetSaysWhyAndThatTheProjectIsKept_data()
{
    QTest::addColumn<QString>("documents"); // under the temporary folder; "-" for none known
    QTest::addColumn<QString>("reason");
    QTest::newRow("no documents folder") << "-" << "le dossier des documents n'est pas connu.";
    QTest::newRow("folder under a file") << "plain/docs" << "le dossier %1/plain/docs ne peut pas être créé.";
    QTest::newRow("sheet is a folder") << "taken" << "le fichier %1/taken/Brisaven.pdf ne peut pas être écrit.";
}

void TestFailures::failedSheetSaysWhyAndThatTheProjectIsKept()
{
    QFETCH(QString, documents);
    QFETCH(QString, reason);
    const QString root = m_sandbox.documentsPath();
    QFile plain(root + QStringLiteral("/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(root).mkpath(QStringLiteral("taken/Brisaven.pdf")));
    PdfApi::setDocumentsDirectory([=] { return documents == QStringLiteral("-") ? QString() : root + u'/' + documents; });

    BarChartSample7& page = openResult();
    QSignalSpy shown(&notices(), &NoticeBar::noticeShown);
    QTest::mouseClick(page.sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown[0][0].toString(), QStringLiteral("La fiche n'a pas pu être générée : ")
                                         + QDir::toNativeSeparators(QString(reason).replace(QStringLiteral("%1"), root))
                                         + QStringLiteral(" Le projet est bien enregistré."));
    QCOMPARE(notices().tone(), NoticeTone::Red);
    QCOMPARE(StoredList::records(ProjetStore()), QList<ProjetRecord>({ *page.savedRecord() }));
    QVERIFY(m_sandbox.opened.isEmpty());
}

void TestFailures::noViewerSaysWhereTheSheetIs()
{
    m_sandbox.viewerStarts = false;
    BarChartSample7& page = openResult();
    QSignalSpy shown(&notices(), &NoticeBar::noticeShown);
    QTest::mouseClick(page.sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 1);
    const QString sheet = m_sandbox.sheetPath();
    QCOMPARE(shown[0][0].toString(), QStringLiteral("La fiche est enregistrée dans : ") + QDir::toNativeSeparators(sheet));
    QCOMPARE(notices().tone(), NoticeTone::Plain); // not a failure
    QCOMPARE(m_sandbox.opened, QList<QUrl>({ QUrl::fromLocalFile(sheet) }));
    QVERIFY(QFile::exists(sheet));
}

void TestFailures::unprintedCharactersAreToldAfterTheSheet_data()
{
    QTest::addColumn<bool>("saved"); // from a saved project's view rather than the result page
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("told");
    const QString unprinted = QStringLiteral("Certains caractères n'ont pas pu être imprimés sur la fiche.");
    for (const bool saved : { false, true }) {
        const char* page = saved ? "saved project: " : "result page: ";
        QTest::addRow("%sAfrican letters", page) << saved << true << "Aïssatou Ɓaldé" << QStringList();
        QTest::addRow("%sArabic", page) << saved << true << "Zoé مرحبا" << QStringList { unprinted };
        QTest::addRow("%sChinese, no viewer", page) << saved << false << "李小龍" << QStringList { QString(), unprinted };
    }
}

void TestFailures::unprintedCharactersAreToldAfterTheSheet()
{
    QFETCH(bool, saved);
    QFETCH(bool, viewer);
    QFETCH(QString, name);
    QFETCH(QStringList, told);
    m_sandbox.viewerStarts = viewer;
    QSignalSpy shown(&notices(), &NoticeBar::noticeShown);
    if (saved) {
        const ProjetRecord record = ProjetRecord::make({ 1, 2, 3, 4, 5, 6, 7, 8 }, QStringLiteral("climatiseur murale"),
                                                       name, QStringLiteral("Villa"), QDate(2031, 6, 5));
        auto* view = new ChartHistorique(m_app->projects(), record);
        m_app->window().push(view);
        QTest::mouseClick(view->sheetButton(), Qt::LeftButton);
    } else {
        BarChartSample7& page = openResult(name);
        QSignalSpy completed(&page, &BarChartSample7::pressCompleted);
        QTest::mouseClick(page.sheetButton(), Qt::LeftButton);
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(StoredList::records(ProjetStore()).value(0).name, name); // stored as typed
    }

    // The sheet is written and handed to the viewer whatever it lacks; what it lacks is told
    // after where it is, when that is told.
    const QString sheet = m_sandbox.sheetPath();
    QTRY_COMPARE(m_sandbox.opened, QList<QUrl>({ QUrl::fromLocalFile(sheet) }));
    if (!told.isEmpty() && told.first().isEmpty())
        told.first() = QStringLiteral("La fiche est enregistrée dans : ") + QDir::toNativeSeparators(sheet);
    // Every notice of the press is posted once its request is done, and shown once none waits.
    QTRY_VERIFY(m_app->projects().pending() == 0 && notices().pendingCount() == 0);
    QTRY_COMPARE(shown.size(), told.size());
    QStringList texts;
    for (const QList<QVariant>& notice : shown)
        texts << notice.first().toString();
    QCOMPARE(texts, told);
    if (!told.isEmpty())
        QCOMPARE(notices().tone(), NoticeTone::Plain); // the sheet is there: no failure
}

void TestFailures::damagedStoreIsToldOncePerOpeningAndOnTheSaveThatKeptIt()
{
    // Ten records cut short in the middle of the seventh, as after a full disk.
    for (int i = 0; i < 10; ++i)
        QVERIFY(!ProjetStore().append(ProjetRecord::make({ double(i), 0, 0, 0, 0, 0, 0, 0 }, QStringLiteral("climatiseur murale"),
                                                         QStringLiteral("client %1").arg(i), QString(), QDate(2023, 6, 5))));
    QFile file(ProjetStore::userFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    bytes.truncate(bytes.indexOf("client 6"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    const QString told = QStringLiteral("Certains projets n'ont pas pu être lus. Une copie du fichier est gardée dans : ");
    QSignalSpy shown(&notices(), &NoticeBar::noticeShown);

    // The first save keeps the file aside and says where.
    BarChartSample7& page = openResult();
    QSignalSpy completed(&page, &BarChartSample7::pressCompleted);
    QTest::mouseClick(page.sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(completed.size(), 1);
    QCOMPARE(copies().size(), 1);
    const QString copy = QFileInfo(ProjetStore::userFileName()).dir().filePath(copies().constFirst());
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown[0][0].toString(), told + QDir::toNativeSeparators(copy));
    QCOMPARE(notices().tone(), NoticeTone::Red);

    // The next saves meet the same damage: no copy, no word.
    askForSave(page);
    askForSave(page);
    QTRY_COMPARE(completed.size(), 3);
    QCOMPARE(copies().size(), 1);
    // Whatever the saves had to tell is posted by now, and shown once none waits.
    QTRY_VERIFY(m_app->projects().pending() == 0 && notices().pendingCount() == 0);
    QCOMPARE(shown.size(), 1);
    m_app->window().pop();

    // Each opening of "Projets" tells it once, with the same copy, and shows what could be read.
    for (int opening = 1; opening <= 2; ++opening) {
        ProjetsSiulation* list = openList();
        QVERIFY(list && !list->isLoading());
        QCOMPARE(list->projets().size(), 6 + 3);
        QCOMPARE(list->grid()->count(), 6 + 3);
        QTRY_COMPARE(shown.size(), 1 + opening);
        QCOMPARE(shown.last()[0].toString(), told + QDir::toNativeSeparators(copy));
        // A notice equal to the one on the screen is not shown twice: the user reads it first.
        notices().dismiss();
        QTRY_VERIFY(!notices().isShowing());
        m_app->window().findChild<Application*>()->select(0);
    }
    QCOMPARE(copies().size(), 1);
}

void TestFailures::unreadableStoreSaysWhyInsteadOfAnEmptyList()
{
    QVERIFY(QDir().mkpath(ProjetStore::userFileName()));
    QSignalSpy shown(&notices(), &NoticeBar::noticeShown);
    ProjetsSiulation* list = openList();
    QVERIFY(list && !list->isLoading());
    QVERIFY(list->failureLabel());
    QVERIFY(list->failureLabel()->isVisible());
    QCOMPARE(list->failureLabel()->text(), QStringLiteral("Les projets enregistrés n'ont pas pu être lus : %1 est un dossier, pas un fichier.")
                                               .arg(QDir::toNativeSeparators(ProjetStore::userFileName())));
    QVERIFY(!list->grid()->isVisible());
    QCOMPARE(shown.size(), 0);
    QVERIFY(copies().isEmpty());
}

void TestFailures::longHeaderTextIsNotCutInSilence()
{
    auto* wizard = m_app->window().findChild<NouvellSimulation*>();
    QSignalSpy shown(&notices(), &NoticeBar::noticeShown);
    for (FormField* field : { wizard->nameField(), wizard->projetField() }) {
        QLineEdit* edit = field->lineEdit();
        edit->setFocus();
        edit->insert(QString(40'000, u'é')); // as a paste would
        QCOMPARE(edit->text().size(), edit->maxLength());
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(notices().tone(), NoticeTone::Red);
        // Each field tells on its own: the first notice is closed before the second field is tried.
        if (field == wizard->nameField()) {
            notices().dismiss();
            QTRY_VERIFY(!notices().isShowing());
            shown.clear();
        }
    }
    QCOMPARE(shown[0][0].toString(),
             QStringLiteral("Ce champ garde au plus 32767 caractères : le reste du texte n'a pas été pris."));

    // A text that fits says nothing (the shown notice is closed, so that an equal one would show).
    notices().dismiss();
    QTRY_VERIFY(!notices().isShowing());
    wizard->nameField()->lineEdit()->clear();
    wizard->nameField()->lineEdit()->insert(QStringLiteral("Société Kéba"));
    QTest::qWait(20);
    QCOMPARE(shown.size(), 1);

    // A full field: a character deleted and one typed loses nothing and says nothing; a paste
    // that is dropped whole is told.
    QLineEdit* full = wizard->projetField()->lineEdit();
    QCOMPARE(full->text().size(), full->maxLength());
    full->setFocus();
    full->end(false);
    QTest::keyClick(full, Qt::Key_Backspace);
    QTest::keyClicks(full, QStringLiteral("x"));
    QCOMPARE(full->text().size(), full->maxLength());
    QTest::qWait(20);
    QCOMPARE(shown.size(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
    QTest::keySequence(full, QKeySequence::Paste);
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown[1][0].toString(),
             QStringLiteral("Ce champ garde au plus 32767 caractères : le reste du texte n'a pas été pris."));
}

void TestFailures::longNoticeWrapsAndStaysLonger()
{
    NoticeBar& bar = notices();
    bar.setDisplayDuration(std::chrono::milliseconds(100));
    bar.setSlideDuration(std::chrono::milliseconds(1));
    QSignalSpy hidden(&bar, &NoticeBar::noticeHidden);

    bar.post(QStringLiteral("Court."));
    QTRY_VERIFY(bar.isShowing());
    const int oneLine = bar.height();
    QTRY_COMPARE(hidden.size(), 1);

    // Ten times 60 characters: ten times as long, on several lines within the window.
    const QString text = QStringLiteral("La fiche est enregistrée dans : ") + QStringLiteral("/dossier").repeated(71);
    QCOMPARE(text.size(), 600);
    QElapsedTimer clock;
    clock.start();
    bar.post(text);
    QVERIFY(bar.isShowing());
    QVERIFY(bar.height() > 2 * oneLine);
    QTRY_VERIFY(m_app->window().rect().contains(bar.geometry())); // once slid in
    QTRY_COMPARE_WITH_TIMEOUT(hidden.size(), 2, 10'000);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed()))); // timers may fire 5 % early
}

void TestFailures::writeStore(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << *ProjetRecord::make({ 1200.5 + i, 830, 412.25, 96, 40, 650, 1040, 300 }, QStringLiteral("climatiseur cassette"),
                                     QStringLiteral("client %1").arg(i), QStringLiteral("projet %1").arg(i), QDate(2026, 1, 1))
                      .toJson();
    QSettings(ProjetStore::userFileName(), QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);
}

QString TestFailures::pdfText(const QString& file)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

ModalOverlay* TestFailures::savingDialog() const
{
    for (ModalOverlay* overlay : m_app->window().findChildren<ModalOverlay*>())
        if (overlay->accessibleName() == QStringLiteral("Enregistrement en cours") && overlay->isVisible())
            return overlay;
    return nullptr;
}

void TestFailures::reprintWaitsItsTurn()
{
    // Saves queued on the result page, then a saved project printed again from its view: its
    // sheet comes after theirs, each viewer finds its own press's sheet, and the file ends with
    // the last one's.
    writeStore(300);
    QStringList seen;
    m_sandbox.onOpen = [&](const QUrl& url) { seen << pdfText(url.toLocalFile()); };
    BarChartSample7& page = openResult();
    for (int i = 0; i < 4; ++i)
        askForSave(page);
    // Busy: it keeps its focus and its look, and a press meanwhile is not taken.
    QVERIFY(page.sheetButton()->busyRing()->isVisible());
    QCOMPARE(page.sheetButton()->accessibleDescription(), QStringLiteral("Enregistrement en cours"));
    QVERIFY(page.sheetButton()->isEnabled());
    QTest::mouseClick(page.sheetButton(), Qt::LeftButton);
    QCOMPARE(page.pendingPresses(), 4);

    const ProjetRecord old = ProjetRecord::make({ 1, 2, 3, 4, 5, 6, 7, 8 }, QStringLiteral("climatiseur Gainable"),
                                                QStringLiteral("Ancien client"), QStringLiteral("Ancien projet"), QDate(2024, 2, 1));
    auto* view = new ChartHistorique(m_app->projects(), old);
    m_app->window().push(view);
    QTest::mouseClick(view->sheetButton(), Qt::LeftButton);
    QVERIFY(view->sheetButton()->busyRing()->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 5, 60'000);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(seen[i].contains(QStringLiteral("Villa")) && !seen[i].contains(QStringLiteral("Ancien projet")), qPrintable(seen[i]));
    QVERIFY2(seen[4].contains(QStringLiteral("Ancien projet")), qPrintable(seen[4]));
    QVERIFY(pdfText(m_sandbox.sheetPath()).contains(QStringLiteral("Ancien projet")));
    QTRY_VERIFY(!view->sheetButton()->busyRing()->isVisible());
    QVERIFY(!page.sheetButton()->busyRing()->isVisible());
    QCOMPARE(page.sheetButton()->accessibleDescription(), QString());
    QCOMPARE(StoredList::records(ProjetStore()).size(), 300 + 4);
}

void TestFailures::closingWaitsForSaves_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("no answer: closes once saved") << "";
    QTest::newRow("Attendre: closes once saved") << "waitButton";
    QTest::newRow("quits without the saves not started") << "quitAnywayButton";
}

void TestFailures::closingWaitsForSaves()
{
    QFETCH(QString, answer);
    writeStore(300);
    BarChartSample7& page = openResult();
    // The store's first reading done, the first save is the one under way: no event is handled
    // from the first press to the dialog, so none of the saves is done before it.
    QTRY_COMPARE(m_app->projects().pending(), 0);
    for (int i = 0; i < 3; ++i)
        askForSave(page);
    QCOMPARE(m_app->projects().pendingSaves(), 3);
    QCOMPARE(m_app->projects().waitingSaves(), 2);
    QVERIFY(!m_app->window().close());
    QVERIFY(m_app->window().isVisible());
    ModalOverlay* dialog = savingDialog();
    QVERIFY(dialog);
    auto* loss = dialog->findChild<QLabel*>(QStringLiteral("quitLoss"));
    QVERIFY(loss);

    if (answer != QLatin1StringView("quitAnywayButton")) {
        if (!answer.isEmpty()) {
            dialog->findChild<QPushButton*>(answer)->click();
            QVERIFY(!savingDialog());
        }
        // As the dialog said: the window closes by itself once every save is made.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->window().isVisible(), 60'000);
        QCOMPARE(StoredList::records(ProjetStore()).size(), 300 + 3);
        return;
    }
    // No event is handled between what the dialog says and the press: it says what is lost.
    const int lost = m_app->projects().waitingSaves();
    QCOMPARE(lost, 2);
    QCOMPARE(loss->text(), QStringLiteral("Quitter sans attendre : 2 projets ne seront pas enregistrés."));
    dialog->findChild<QPushButton*>(answer)->click();
    QVERIFY(!m_app->window().isVisible());
    m_app.reset(); // the save under way is finished
    QCOMPARE(StoredList::records(ProjetStore()).size(), 300 + 3 - lost);
}

void TestFailures::failureWhileClosingKeepsTheWindowOpen_data()
{
    QTest::addColumn<int>("presses");
    // One press: its failure is the first red notice while the window waits, and alone tells.
    QTest::newRow("one press") << 1;
    QTest::newRow("twenty presses") << 20;
}

void TestFailures::failureWhileClosingKeepsTheWindowOpen()
{
    // The disk fills while the window waits for its saves: the window stays open and says why,
    // rather than closing over a failure no one reads.
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    QFETCH(int, presses);
    // Shown until it is read, however long the saves take.
    notices().setDisplayDuration(std::chrono::seconds(60));
    QSignalSpy shown(&notices(), &NoticeBar::noticeShown);
    writeStore(300);
    const QByteArray before = [] {
        QFile file(ProjetStore::userFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    BarChartSample7& page = openResult();
    {
        const DiskFaults::FileSizeLimit full(before.size() / 2);
        QVERIFY(full.active());
        for (int i = 0; i < presses; ++i)
            askForSave(page);
        QVERIFY(!m_app->window().close());
        QVERIFY(savingDialog());
        QCOMPARE(shown.size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->projects().pending() == 0, 60'000);
    }
    QTest::qWait(50); // a close that would follow the saves
    QVERIFY(m_app->window().isVisible());
    QVERIFY(!savingDialog());
    QVERIFY(notices().isShowing());
    QCOMPARE(notices().tone(), NoticeTone::Red);
    QVERIFY2(notices().text().startsWith(QStringLiteral("Le projet n'a pas été enregistré : ")), qPrintable(notices().text()));
    // The first failure is the one on the screen; a single press has no other to tell it.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown[0][0].toString(), notices().text());
    if (presses == 1)
        QCOMPARE(shown.size(), 1);
    QFile store(ProjetStore::userFileName());
    QVERIFY(store.open(QIODevice::ReadOnly));
    QCOMPARE(store.readAll(), before);

    // Closed now, the window goes at once.
    QVERIFY(m_app->window().close());
}

void TestFailures::failureAfterTheWindowIsToldAtNextStart()
{
    writeStore(300);
    QFile blocker(m_sandbox.documentPath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = blocker.fileName() + QStringLiteral("/docs");
    PdfApi::setDocumentsDirectory([&] { return folder; });
    BarChartSample7& page = openResult();
    // The store's first reading done, the save is under way when the window closes: quitting
    // without waiting finishes it rather than dropping it.
    QTRY_COMPARE(m_app->projects().pending(), 0);
    QTest::mouseClick(page.sheetButton(), Qt::LeftButton);
    QCOMPARE(m_app->projects().waitingSaves(), 0);
    QVERIFY(!m_app->window().close());
    ModalOverlay* dialog = savingDialog();
    QVERIFY(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("quitAnywayButton"))->click();
    m_app.reset();
    QVERIFY(QFile::exists(LaterNotices::fileName()));

    const QString told = QStringLiteral("La fiche n'a pas pu être générée : le dossier %1 ne peut pas être créé. Le projet est bien enregistré.")
                             .arg(QDir::toNativeSeparators(folder));
    m_app = startApp();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    QTRY_VERIFY(notices().isShowing());
    QCOMPARE(notices().text(), told);
    QCOMPARE(notices().tone(), NoticeTone::Red);
    QVERIFY(!QFile::exists(LaterNotices::fileName()));
    QCOMPARE(StoredList::records(ProjetStore()).size(), 301);
}

void TestFailures::unreadNoticesAreToldAtNextStart()
{
    // Closed while red notices wait their turn: they are told at the next start; the one shown
    // has been seen.
    notices().setDisplayDuration(std::chrono::seconds(60));
    m_app->window().notices().post(QStringLiteral("shown"), NoticeTone::Red);
    m_app->window().notices().post(QStringLiteral("plain, waiting"), NoticeTone::Plain);
    m_app->window().notices().post(QStringLiteral("red, waiting"), NoticeTone::Red);
    QVERIFY(m_app->window().close());
    m_app.reset();

    m_app = startApp();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    QTRY_VERIFY(notices().isShowing());
    QCOMPARE(notices().text(), QStringLiteral("red, waiting"));
    QCOMPARE(notices().pendingCount(), 0u);
}

void TestFailures::logoutMakesThePendingSavesFirst()
{
    // A session that ends asks the application to commit its data, and may end it right after
    // the answer, without an event loop: every save asked for is on the disk by then.
    writeStore(300);
    BarChartSample7& page = openResult();
    for (int i = 0; i < 3; ++i)
        askForSave(page);
    QVERIFY(m_app->projects().pendingSaves() > 0);
    auto* session = qApp->findChild<QSessionManager*>();
    QVERIFY(session);
    emit qGuiApp->commitDataRequest(*session);
    QCOMPARE(m_app->projects().pending(), 0);
    QCOMPARE(StoredList::records(ProjetStore()).size(), 300 + 3);
}

void TestFailures::damagedStoreIsToldAtStart()
{
    m_app.reset();
    writeStore(20);
    QFile file(ProjetStore::userFileName());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() / 2));
    file.close();
    m_app = startApp();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    QTRY_VERIFY(notices().isShowing());
    QVERIFY2(notices().text().startsWith(QStringLiteral("Certains projets n'ont pas pu être lus. Une copie du fichier est gardée dans : ")),
             qPrintable(notices().text()));
    QCOMPARE(notices().tone(), NoticeTone::Red);
}

QTEST_MAIN(TestFailures)
#include "test_failures.moc"
