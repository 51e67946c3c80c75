#include "app_sandbox.h"
#include "stored_list.h"
#include "disk_faults.h"
#include "buttons/icon_button.h"
#include "shell/notice_bar.h"
#include "nouveau/draft_offer_bar.h"
#include "nouveau/step_header.h"
#include "saved/kept_entry.h"
#include "entry/entry_check.h"
#include "projects/saved_inputs.h"
#include "saved/drafts.h"
#include "saved/saved_projects.h"
#include "shell/page_header.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"
#include "wizard_typing.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QSessionManager>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace WizardTyping;

namespace {

// Every name in the window's accessibility tree, with its role.
void accessibleNames(QAccessibleInterface* node, QList<std::pair<QString, QAccessible::Role>>& names)
{
    if (!node || node->state().invisible)
        return;
    names.append({ node->text(QAccessible::Name), node->role() });
    for (int i = 0; i < node->childCount(); ++i)
        accessibleNames(node->child(i), names);
}

}

// The drafts of the real wizard in the real window: kept as the user types, offered when
// "Nouveau" opens, taken up or dropped by the user's choice only, settled by a save.
class TestWizardDrafts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anEditIsKeptApartFromTheStore();
    void restoredExactlyAfterAKill();
    void ignorerDropsTheDraft();
    void typingWithoutAnsweringKeepsBoth();
    void leavingTheWizardKeepsWhatWasTyped();
    void aSaveClearsTheDraft();
    void whatAFreshWizardShowsIsNeverOffered();
    void theBarIsInTheAccessibilityTree();
    void eachHeaderFieldAloneIsKept_data();
    void eachHeaderFieldAloneIsKept();
    void everyKeptEntryIsReachable();
    void aDamagedDraftIsToldOnce();
    void aKillWhileTypingFindsTheDraftWhole();
    void closingKeepsTheLastEdit_data();
    void closingKeepsTheLastEdit();
    void anEditThatCannotBeKeptHoldsTheWindowOnce();

private:
    [[nodiscard]] Application& shell() const { return *m_app->window().findChild<Application*>(); }
    [[nodiscard]] NouvellSimulation& wizard() const { return *qobject_cast<NouvellSimulation*>(shell().page()); }
    [[nodiscard]] DraftOfferBar* bar() const { return wizard().findChild<DraftOfferBar*>(); }
    [[nodiscard]] QStringList draftFiles() const
    {
        return QDir(Drafts::userFolder()).entryList({ QStringLiteral("*.json") }, QDir::Files);
    }
    void start();
    // Asks the entry to be kept now and waits until it is on disk.
    void keepAndWait() const;
    void select(int page) const { QTest::mouseClick(shell().sideBar()->entry(page), Qt::LeftButton); }

    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

void TestWizardDrafts::init()
{
    QVERIFY(m_sandbox.renew());
    start();
}

void TestWizardDrafts::cleanup()
{
    m_app.reset();
}

void TestWizardDrafts::start()
{
    m_app = startApp();
    m_app->window().notices().setDisplayDuration(std::chrono::milliseconds(1));
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    if (!m_app->drafts().isLoaded())
        QVERIFY(QSignalSpy(&m_app->drafts(), &Drafts::loaded).wait());
}

void TestWizardDrafts::keepAndWait() const
{
    wizard().kept().keepNow();
    m_app->drafts().finishNow();
}

void TestWizardDrafts::anEditIsKeptApartFromTheStore()
{
    QVERIFY(KeptEntry::keepDelay <= std::chrono::seconds(1));
    QVERIFY(Drafts::userFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QVERIFY(draftFiles().isEmpty());
    QVERIFY(!bar()); // nothing to offer: no bar is built
    const QString entry = wizard().kept().entry();

    QSignalSpy written(&m_app->drafts(), &Drafts::written);
    type(wizard(), 0, 0, 0, QStringLiteral("35"));
    wizard().nameField()->lineEdit()->insert(QStringLiteral("Kéba"));
    QVERIFY(wizard().kept().hasEditsToKeep());
    // Kept without the page being left or anything asked: by the delay alone.
    QVERIFY(written.wait());
    QCOMPARE(written[0][0].toString(), entry);
    QVERIFY(!wizard().kept().hasEditsToKeep());
    QCOMPARE(draftFiles(), QStringList({ entry + QStringLiteral(".json") }));

    QFile file(m_app->drafts().fileName(entry));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<EntryInputs> kept
        = EntryInputs::fromJsonObject(QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("inputs")].toObject());
    QVERIFY(kept);
    QCOMPARE(kept->name, QStringLiteral("Kéba"));
    QCOMPARE(kept->steps[0][0].texts, QStringList({ "35", "0.0", "0.0", "0.0", "0.0" }));
    QCOMPARE(kept->steps[0][0].values[0], 35.0);
    QCOMPARE(kept->steps[0][0].result, QStringLiteral("0.0"));
    QCOMPARE(*kept, wizard().entry().inputs());
    // The saved projects are not touched.
    QVERIFY(!QFileInfo::exists(ProjetStore::userFileName()));
    QVERIFY(!QFileInfo::exists(SavedInputs(ProjetStore()).folder()));
}

void TestWizardDrafts::restoredExactlyAfterAKill()
{
    m_app.reset(); // the helper runs the application meanwhile, in the same folders
    QProcess helper;
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/draft_typing_helper"));
    QVERIFY(helper.waitForStarted());
    while (!helper.canReadLine())
        QVERIFY2(helper.waitForReadyRead(120000), helper.readAllStandardError().constData());
    const QJsonObject typed = QJsonDocument::fromJson(helper.readLine()).object();
    helper.kill();
    QVERIFY(helper.waitForFinished());
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
    const QJsonObject shown = typed[QStringLiteral("state")].toObject();
    QCOMPARE(shown[QStringLiteral("name")].toString(), QStringLiteral("Société Kéba"));
    QCOMPARE(draftFiles(), QStringList({ typed[QStringLiteral("entry")].toString() + QStringLiteral(".json") }));

    start();
    // A fresh wizard, with the offer above its form.
    QVERIFY(bar());
    QVERIFY(bar() && bar()->isVisible());
    QVERIFY(bar()->y() < wizard().nameField()->mapTo(bar()->parentWidget(), QPoint()).y());
    QCOMPARE(bar()->message()->text(), QStringLiteral("Une saisie non enregistrée a été gardée."));
    QCOMPARE(bar()->reprendreButton()->text(), QStringLiteral("Reprendre"));
    QCOMPARE(bar()->ignorerButton()->text(), QStringLiteral("Ignorer"));
    QVERIFY2(bar()->detail()->text().startsWith(QStringLiteral("Société Kéba · Villa \"Océan\" · gardée le ")),
             qPrintable(bar()->detail()->text()));
    QCOMPARE(wizard().nameField()->text(), QString());
    QCOMPARE(wizard().currentStep(), 0);
    QCOMPARE(totals(*m_app), (std::array<double, 8> {}));

    QTest::mouseClick(bar()->reprendreButton(), Qt::LeftButton);
    QVERIFY(!bar() || !bar()->isVisible());
    // A step opened only now shows what was typed in it, not "0.0".
    QTest::mouseClick(wizard().stepList()->header(5), Qt::LeftButton);
    QCOMPARE(wizard().stepView(5)->inputs(0).at(0)->text(), QStringLiteral("79.25"));
    QCOMPARE(wizard().stepView(5)->inputs(0).at(1)->text(), QStringLiteral("80.25"));
    QCOMPARE(wizard().stepView(0)->inputs(1).at(0)->text(), QString()); // emptied, its 12 kept
    QCOMPARE(wizard().stepView(2)->inputs(3).at(2)->text(), QStringLiteral("1.5."));
    QCOMPARE(wizard().selectedDate(), std::optional<QDate>(projectDate));
    // Every text, every number and every total as they were, to the last bit.
    QCOMPARE(state(*m_app, wizard()), shown);

    // The entry goes on under a name of its own; the old one is gone.
    m_app->drafts().finishNow();
    QCOMPARE(draftFiles(), QStringList({ wizard().kept().entry() + QStringLiteral(".json") }));
    QVERIFY(wizard().kept().entry() != typed[QStringLiteral("entry")].toString());
}

void TestWizardDrafts::ignorerDropsTheDraft()
{
    type(wizard(), 1, 2, 3, QStringLiteral("7"));
    m_app.reset();
    QCOMPARE(draftFiles().size(), 1);

    start();
    QVERIFY(bar() && bar()->isVisible());
    QVERIFY(bar()->detail()->text().startsWith(QStringLiteral("gardée le "))); // no client, no title typed
    QTest::mouseClick(bar()->ignorerButton(), Qt::LeftButton);
    QVERIFY(!bar() || !bar()->isVisible());
    QCOMPARE(wizard().stepView(1)->inputs(2).at(3)->text(), QStringLiteral("0.0")); // nothing taken up
    m_app->drafts().finishNow();
    QVERIFY(draftFiles().isEmpty());

    m_app.reset();
    start();
    QVERIFY(!bar() || !bar()->isVisible());
}

void TestWizardDrafts::typingWithoutAnsweringKeepsBoth()
{
    type(wizard(), 0, 0, 0, QStringLiteral("35"));
    m_app.reset();
    const QStringList first = draftFiles();
    QCOMPARE(first.size(), 1);

    start();
    QVERIFY(bar() && bar()->isVisible());
    const QString older = first[0].chopped(5);
    QCOMPARE(wizard().offered()->entry, older);
    // Typed on without an answer: the offer stays, and the new entry is kept too.
    type(wizard(), 0, 0, 0, QStringLiteral("40"));
    keepAndWait();
    QVERIFY(bar() && bar()->isVisible());
    QCOMPARE(wizard().offered()->entry, older);
    QCOMPARE(draftFiles().size(), 2);

    // Taken up, the older entry replaces what the wizard shows; what was typed in its place is
    // kept, and offered in turn.
    QTest::mouseClick(bar()->reprendreButton(), Qt::LeftButton);
    QCOMPARE(wizard().stepView(0)->inputs(0).at(0)->text(), QStringLiteral("35"));
    QCOMPARE(m_app->accumulators().read<DataProviderQ>().transA()->oe, 35.0);
    QVERIFY(bar() && bar()->isVisible());
    const std::optional<Drafts::Draft> offered = wizard().offered();
    QVERIFY(offered);
    QCOMPARE(offered->inputs.steps[0][0].texts[0], QStringLiteral("40"));
    m_app->drafts().finishNow();
    QCOMPARE(draftFiles().size(), 2);

    QTest::mouseClick(bar()->reprendreButton(), Qt::LeftButton);
    QCOMPARE(wizard().stepView(0)->inputs(0).at(0)->text(), QStringLiteral("40"));
    QCOMPARE(wizard().offered()->inputs.steps[0][0].texts[0], QStringLiteral("35"));
}

void TestWizardDrafts::leavingTheWizardKeepsWhatWasTyped()
{
    type(wizard(), 3, 0, 2, QStringLiteral("100"));
    QVERIFY(wizard().kept().hasEditsToKeep());
    const QString entry = wizard().kept().entry();
    select(2); // "Projets", before the delay is over
    QVERIFY(m_app->drafts().draft(entry));
    m_app->drafts().finishNow();
    QCOMPARE(draftFiles(), QStringList({ entry + QStringLiteral(".json") }));

    select(0);
    QVERIFY(bar() && bar()->isVisible());
    QCOMPARE(wizard().stepView(3)->inputs(0).at(2)->text(), QStringLiteral("0.0"));
    QTest::mouseClick(bar()->reprendreButton(), Qt::LeftButton);
    QCOMPARE(wizard().stepView(3)->inputs(0).at(2)->text(), QStringLiteral("100"));
    QCOMPARE(wizard().stepView(3)->result(0)->text(), QStringLiteral("0.0"));
    QCOMPARE(m_app->accumulators().read<Apport4Provider>().transA()->qv, 100.0);
}

void TestWizardDrafts::aSaveClearsTheDraft()
{
    typeProject(wizard());
    keepAndWait();
    QCOMPARE(draftFiles().size(), 1);
    const EntryInputs typed = wizard().entry().inputs();

    BarChartSample7* page = generateSheet(*m_app, wizard(), QStringLiteral("climatiseur cassette"));
    QVERIFY(page);
    QTRY_COMPARE(page->pendingPresses(), 0);
    m_app->drafts().finishNow();
    QVERIFY(draftFiles().isEmpty());
    QVERIFY(m_app->drafts().drafts().isEmpty());
    // Its inputs are kept with the project instead.
    const QList<ProjetRecord> stored = StoredList::records(ProjetStore());
    QCOMPARE(stored.size(), 1);
    QCOMPARE(SavedInputs(ProjetStore()).read(stored[0]).inputs, typed);

    // Back on the wizard, an edit is a new entry to keep.
    QTest::mouseClick(page->findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    type(wizard(), 0, 0, 0, QStringLiteral("36"));
    keepAndWait();
    QCOMPARE(draftFiles().size(), 1);

    // A save that fails keeps the draft.
    QVERIFY(QFile::setPermissions(ProjetStore::userFileName(), QFile::ReadOwner));
    page = generateSheet(*m_app, wizard(), QStringLiteral("climatiseur cassette"));
    QVERIFY(page);
    QTRY_COMPARE(page->pendingPresses(), 0);
    m_app->drafts().finishNow();
    QCOMPARE(draftFiles().size(), 1);
    QCOMPARE(StoredList::records(ProjetStore()).size(), 1);
}

void TestWizardDrafts::whatAFreshWizardShowsIsNeverOffered()
{
    // The same texts typed again: nothing to keep.
    type(wizard(), 3, 0, 0, QStringLiteral("0.0"));
    QVERIFY(wizard().kept().hasEditsToKeep());
    keepAndWait();
    QVERIFY(draftFiles().isEmpty());
    // A kept entry brought back to a fresh wizard's texts and numbers is dropped.
    type(wizard(), 3, 0, 0, QStringLiteral("5"));
    keepAndWait();
    QCOMPARE(draftFiles().size(), 1);
    type(wizard(), 3, 0, 0, QStringLiteral("0.0"));
    keepAndWait();
    QVERIFY(draftFiles().isEmpty());

    // A draft that holds what a fresh wizard shows is not offered.
    m_app->drafts().keep(Drafts::newEntry(), ProjectEntry::fresh());
    m_app.reset();
    start();
    QCOMPARE(draftFiles().size(), 1);
    QVERIFY(!bar() || !bar()->isVisible());
}

void TestWizardDrafts::theBarIsInTheAccessibilityTree()
{
    wizard().projetField()->lineEdit()->insert(QStringLiteral("Villa"));
    m_app.reset();
    start();
    QVERIFY(bar() && bar()->isVisible());
    QList<std::pair<QString, QAccessible::Role>> names;
    accessibleNames(QAccessible::queryAccessibleInterface(&m_app->window()), names);
    const QString told = QStringLiteral("Une saisie non enregistrée a été gardée.");
    QVERIFY(names.contains(std::pair(told, QAccessible::StaticText)));
    QVERIFY(std::ranges::any_of(names, [](const auto& name) {
        return name.first.startsWith(QStringLiteral("Villa · gardée le ")) && name.second == QAccessible::StaticText;
    }));
    QVERIFY(names.contains(std::pair(QStringLiteral("Reprendre"), QAccessible::Button)));
    QVERIFY(names.contains(std::pair(QStringLiteral("Ignorer"), QAccessible::Button)));
    QAccessibleInterface* const reprendre = QAccessible::queryAccessibleInterface(bar()->reprendreButton());
    QCOMPARE(reprendre->text(QAccessible::Description), told);
    QCOMPARE(QAccessible::queryAccessibleInterface(bar())->text(QAccessible::Name), told);

    // The keyboard reaches both buttons, right before the form: with a bar built once the wizard
    // stands (the drafts read after it), and with a bar built with the wizard.
    for (const bool builtWithTheWizard : { false, true }) {
        if (builtWithTheWizard) {
            select(2);
            select(0);
        }
        QVERIFY(bar() && bar()->isVisible());
        bar()->ignorerButton()->setFocus();
        QTest::keyClick(bar()->ignorerButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bar()->reprendreButton());
        QTest::keyClick(bar()->reprendreButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), wizard().nameField()->lineEdit());
        QTest::keyClick(wizard().nameField()->lineEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), wizard().projetField()->lineEdit()); // the form as before
        QTest::keyClick(wizard().projetField()->lineEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), wizard().dateField()->lineEdit());
        QTest::keyClick(wizard().dateField()->lineEdit(), Qt::Key_Backtab);
        QTest::keyClick(wizard().projetField()->lineEdit(), Qt::Key_Backtab);
        QTest::keyClick(wizard().nameField()->lineEdit(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), bar()->reprendreButton());
    }
    bar()->reprendreButton()->setFocus();
    QTest::keyClick(bar()->reprendreButton(), Qt::Key_Space);
    QCOMPARE(wizard().projetField()->text(), QStringLiteral("Villa"));
}

void TestWizardDrafts::eachHeaderFieldAloneIsKept_data()
{
    QTest::addColumn<int>("field"); // 0 the client, 1 the title, 2 the date, picked
    QTest::newRow("the client alone") << 0;
    QTest::newRow("the title alone") << 1;
    QTest::newRow("the date alone") << 2;
}

void TestWizardDrafts::eachHeaderFieldAloneIsKept()
{
    QFETCH(int, field);
    if (field == 2) {
        pickDate(wizard(), projectDate);
    } else {
        FormField* edited = field == 0 ? wizard().nameField() : wizard().projetField();
        edited->lineEdit()->setFocus();
        QTest::keyClicks(edited->lineEdit(), QStringLiteral("Keba"));
    }
    const QJsonObject typed = state(*m_app, wizard());
    QVERIFY(wizard().kept().hasEditsToKeep());
    keepAndWait();
    QCOMPARE(draftFiles().size(), 1);

    m_app.reset();
    start();
    QVERIFY(bar() && bar()->isVisible());
    QTest::mouseClick(bar()->reprendreButton(), Qt::LeftButton);
    QCOMPARE(state(*m_app, wizard()), typed);
}

void TestWizardDrafts::everyKeptEntryIsReachable()
{
    // Three entries kept by three runs cut short, then taken up in any order, none lost.
    QStringList clients;
    for (const QString& client : { QStringLiteral("Aminata"), QStringLiteral("Boubacar"), QStringLiteral("Coumba") }) {
        wizard().nameField()->lineEdit()->setFocus();
        QTest::keyClicks(wizard().nameField()->lineEdit(), client);
        keepAndWait();
        m_app.reset();
        start();
        clients.prepend(client);
    }
    QVERIFY(bar() && bar()->isVisible());
    QCOMPARE(bar()->message()->text(), QStringLiteral("3 saisies non enregistrées ont été gardées."));
    QComboBox* choice = bar()->choice();
    QVERIFY(choice->isVisible());
    QCOMPARE(choice->accessibleName(), QStringLiteral("Saisie à reprendre"));
    QCOMPARE(choice->count(), 3);
    for (int i = 0; i < 3; ++i) // the most recently kept first, with when it was kept
        QVERIFY2(choice->itemText(i).startsWith(clients[i] + QStringLiteral(" · gardée le ")), qPrintable(choice->itemText(i)));

    // The oldest, reached by the keyboard, and the others stay offered.
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_End);
    QTest::mouseClick(bar()->reprendreButton(), Qt::LeftButton);
    QCOMPARE(wizard().nameField()->text(), QStringLiteral("Aminata"));
    QCOMPARE(bar()->message()->text(), QStringLiteral("2 saisies non enregistrées ont été gardées."));
    QCOMPARE(choice->count(), 2);
    QVERIFY(choice->itemText(0).startsWith(QStringLiteral("Coumba")));

    // Ignoring one drops only that one.
    choice->setCurrentIndex(1);
    QTest::mouseClick(bar()->ignorerButton(), Qt::LeftButton);
    QCOMPARE(bar()->message()->text(), QStringLiteral("Une saisie non enregistrée a été gardée."));
    QVERIFY(!choice->isVisible());
    QVERIFY(bar()->detail()->text().startsWith(QStringLiteral("Coumba · gardée le ")));
    QTest::mouseClick(bar()->reprendreButton(), Qt::LeftButton);
    QCOMPARE(wizard().nameField()->text(), QStringLiteral("Coumba"));
    // What was taken up before is offered in turn.
    QVERIFY(bar()->isVisible());
    QVERIFY(bar()->detail()->text().startsWith(QStringLiteral("Aminata · gardée le ")));
}

void TestWizardDrafts::aDamagedDraftIsToldOnce()
{
    m_app.reset();
    QVERIFY(QDir().mkpath(Drafts::userFolder()));
    QFile damaged(Drafts::userFolder() + QStringLiteral("/cut.json"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"keptAt\":1,\"inputs\":{\"format\":1,\"name\":\"K");
    damaged.close();
    m_app = startApp();
    // Shown until it is read, however long the window takes to show.
    m_app->window().notices().setDisplayDuration(std::chrono::seconds(60));
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    NoticeBar& notices = m_app->window().notices();
    QTRY_VERIFY(notices.isShowing());
    QCOMPARE(notices.tone(), NoticeTone::Red);
    QCOMPARE(notices.text(), QStringLiteral("Une saisie gardée n'a pas pu être lue. Elle est mise de côté dans : ")
                                 + QDir::toNativeSeparators(Drafts::damagedFolder(Drafts::userFolder())));
    QCOMPARE(QDir(Drafts::damagedFolder(Drafts::userFolder())).entryList({ QStringLiteral("cut-*.json") }).size(), 1);
    QVERIFY(!bar() || !bar()->isVisible());

    // Told once: the next start reads the folder, and the store, and has nothing to tell.
    m_app.reset();
    m_app = startApp();
    QSignalSpy shown(&m_app->window().notices(), &NoticeBar::noticeShown);
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    if (!m_app->drafts().isLoaded())
        QVERIFY(QSignalSpy(&m_app->drafts(), &Drafts::loaded).wait());
    QTRY_COMPARE(m_app->projects().pending(), 0);
    QCOMPARE(shown.size(), 0);
    QVERIFY(!m_app->window().notices().isShowing());
}

void TestWizardDrafts::aKillWhileTypingFindsTheDraftWhole()
{
    // Killed at random moments while it types, as by a power cut: the draft is always whole, and
    // never more than a second behind what was typed.
    m_app.reset();
    for (int round = 0; round < 4; ++round) {
        QVERIFY(m_sandbox.renew());
        QProcess helper;
        helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/draft_typing_helper"), { QStringLiteral("typing") });
        QVERIFY(helper.waitForStarted());
        // A line per key, with the time it was typed: killed after a random count of them,
        // somewhere in a key, a write or a rename.
        const int keys = 100 + QRandomGenerator::global()->bounded(300);
        QList<QByteArray> typed;
        while (typed.size() < keys) {
            QVERIFY2(helper.waitForReadyRead(120'000), helper.readAllStandardError().constData());
            while (helper.canReadLine())
                typed.append(helper.readLine().trimmed());
        }
        helper.kill();
        QVERIFY(helper.waitForFinished());
        while (helper.canReadLine())
            typed.append(helper.readLine().trimmed());
        const qint64 first = typed.constFirst().toLongLong();
        const qint64 last = typed.constLast().toLongLong();

        const QStringList files = QDir(Drafts::userFolder()).entryList({ QStringLiteral("*.json") }, QDir::Files);
        QVERIFY(files.size() <= 1);
        if (files.isEmpty()) { // nothing kept yet, only when killed within its first second
            QVERIFY2(last - first < 1000, qPrintable(QString::number(last - first)));
            continue;
        }
        QFile file(Drafts::userFolder() + u'/' + files[0]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
        const std::optional<EntryInputs> inputs = EntryInputs::fromJsonObject(kept[QStringLiteral("inputs")].toObject());
        QVERIFY2(inputs && EntryCheck::isWhole(*inputs), "the draft is whole");
        const qint64 keptAt = kept[QStringLiteral("keptAt")].toInteger();
        QVERIFY2(keptAt >= last - 1000,
                 qPrintable(QStringLiteral("kept %1 ms before the last key").arg(last - keptAt)));
    }
}

void TestWizardDrafts::closingKeepsTheLastEdit_data()
{
    QTest::addColumn<bool>("logout");
    QTest::newRow("the window closed") << false;
    QTest::newRow("the session ending") << true;
}

void TestWizardDrafts::closingKeepsTheLastEdit()
{
    // An edit younger than the delay, then the window closed or the session ended: the answer
    // comes without an event loop, and the edit is on the disk by then.
    QFETCH(bool, logout);
    type(wizard(), 6, 0, 1, QStringLiteral("12.5"));
    QVERIFY(wizard().kept().hasEditsToKeep());
    const QString entry = wizard().kept().entry();
    if (logout) {
        auto* session = qApp->findChild<QSessionManager*>();
        QVERIFY(session);
        emit qGuiApp->commitDataRequest(*session);
    } else {
        QVERIFY(m_app->window().close());
    }
    QFile file(m_app->drafts().fileName(entry));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<EntryInputs> kept
        = EntryInputs::fromJsonObject(QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("inputs")].toObject());
    QVERIFY(kept);
    QCOMPARE(kept->steps[6][0].texts[1], QStringLiteral("12.5"));
}

void TestWizardDrafts::anEditThatCannotBeKeptHoldsTheWindowOnce()
{
    // The disk is full: what was typed since the last draft cannot be kept. Closing says so and
    // leaves the window open once; closed again, it goes.
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    type(wizard(), 0, 0, 0, QStringLiteral("35"));
    keepAndWait();
    QStringList told;
    connect(&m_app->window().notices(), &NoticeBar::noticeShown, this, [&](const QString& text) { told << text; });
    const DiskFaults::FileSizeLimit full(16);
    QVERIFY(full.active());
    type(wizard(), 0, 0, 1, QStringLiteral("26"));
    keepAndWait();
    QVERIFY(m_app->drafts().failure());
    // A later edit, with the failure told already.
    type(wizard(), 0, 0, 2, QStringLiteral("3"));

    QVERIFY(!m_app->window().close());
    QVERIFY(m_app->window().isVisible());
    QTRY_VERIFY(!told.isEmpty() && told.last().endsWith(QStringLiteral(" Fermer encore la fenêtre pour quitter sans elle.")));
    QVERIFY2(told.last().startsWith(QStringLiteral("La saisie en cours n'a pas pu être gardée : ")), qPrintable(told.last()));
    QVERIFY(m_app->window().close());
}

QTEST_MAIN(TestWizardDrafts)
#include "test_wizard_drafts.moc"
