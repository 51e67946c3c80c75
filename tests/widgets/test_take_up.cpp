#include "app_sandbox.h"
#include "stored_list.h"
#include "chart/category_chart.h"
#include "nouveau/draft_offer_bar.h"
#include "saved/kept_entry.h"
#include "open_projects_page.h"
#include "projects/saved_inputs.h"
#include "projets/chart_historique.h"
#include "projets/take_up_button.h"
#include "buttons/icon_button.h"
#include "shell/notice_bar.h"
#include "saved/drafts.h"
#include "shell/page_header.h"
#include "utils/utils.h"
#include "wizard_typing.h"

#include <QAccessible>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace WizardTyping;

namespace {

QByteArray storeBytes()
{
    QFile file(ProjetStore::userFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// A saved project taken up again in the real window: from its view to the wizard filled with
// what was typed, and saved again as a new project; and the projects saved without their inputs,
// which stay as they were.
class TestTakeUp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedAgainUnchangedGivesTheSameTotals();
    void aChangedProjectIsANewOne();
    void aDateThePickerNoLongerOffersIsLeftEmpty();
    void aProjectSavedWithoutInputsIsAsBefore();
    void damagedInputsAreToldOnceAndNotTakenUp();
    void theOfferIsInTheAccessibilityTree();

private:
    [[nodiscard]] Application& shell() const { return *m_app->window().findChild<Application*>(); }
    [[nodiscard]] NouvellSimulation* wizard() const { return qobject_cast<NouvellSimulation*>(shell().page()); }
    [[nodiscard]] ChartHistorique* view() const { return qobject_cast<ChartHistorique*>(m_app->window().topPage()); }
    // Opens the view of the project at this row, once the owner has said whether it has inputs.
    [[nodiscard]] TakeUpButton* openView(int row) const;
    // "Reprendre ce projet", and the wizard that it opens.
    [[nodiscard]] NouvellSimulation* takeUp(int row) const;
    void saveProject() const;

    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

void TestTakeUp::init()
{
    QVERIFY(m_sandbox.renew());
    m_app = startApp();
    m_app->window().notices().setDisplayDuration(std::chrono::milliseconds(1));
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestTakeUp::cleanup()
{
    m_app.reset();
}

TakeUpButton* TestTakeUp::openView(int row) const
{
    ProjetsSiulation* list = openProjectsPage(*m_app);
    if (!list)
        return nullptr;
    list->openProjet(row);
    if (!view())
        return nullptr;
    auto* offer = view()->findChild<TakeUpButton*>();
    if (offer && !offer->isAnswered())
        QSignalSpy(offer, &TakeUpButton::answered).wait();
    return offer;
}

NouvellSimulation* TestTakeUp::takeUp(int row) const
{
    TakeUpButton* offer = openView(row);
    if (!offer || !offer->isVisible())
        return nullptr;
    QTest::mouseClick(offer->button(), Qt::LeftButton);
    // The wizard opens once the press is over.
    QCoreApplication::processEvents();
    return wizard();
}

void TestTakeUp::saveProject() const
{
    BarChartSample7* page = generateSheet(*m_app, *wizard(), QStringLiteral("climatiseur armoire"));
    QVERIFY(page);
    QTRY_COMPARE(page->pendingPresses(), 0);
    QTest::mouseClick(page->findChild<PageHeader*>()->backButton(), Qt::LeftButton);
}

void TestTakeUp::savedAgainUnchangedGivesTheSameTotals()
{
    typeProject(*wizard());
    const QJsonObject typed = state(*m_app, *wizard());
    saveProject();
    const QStringList before = StoredList::texts(ProjetStore());
    QCOMPARE(before.size(), 1);
    const ProjetRecord first = StoredList::records(ProjetStore()).constFirst();

    // Another project typed meanwhile, in a fresh wizard: the accumulators hold other rows.
    shell().select(2);
    shell().select(0);
    type(*wizard(), 0, 0, 0, QStringLiteral("99"));

    NouvellSimulation* taken = takeUp(0);
    QVERIFY(taken);
    QCOMPARE(m_app->window().depth(), 1); // the view is closed
    QCOMPARE(shell().pageIndex(), 0);
    QCOMPARE(taken->nameField()->text(), first.name);
    QCOMPARE(taken->projetField()->text(), first.projet);
    QCOMPARE(taken->selectedDate(), std::optional<QDate>(projectDate));
    QCOMPARE(taken->stepView(2)->inputs(3).at(2)->text(), QStringLiteral("1.5."));
    QCOMPARE(state(*m_app, *taken), typed);
    // The project entered meanwhile is kept, and offered.
    QVERIFY(taken->findChild<DraftOfferBar*>() && taken->findChild<DraftOfferBar*>()->isVisible());

    saveProject();
    const QStringList after = StoredList::texts(ProjetStore());
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0], before[0]); // nothing stored is changed
    const ProjetRecord second = StoredList::records(ProjetStore()).constLast();
    for (std::size_t i = 0; i < 8; ++i)
        QCOMPARE(bits(second.values[i]), bits(first.values[i]));
    QCOMPARE(second.name, first.name);
    QCOMPARE(second.projet, first.projet);
    QCOMPARE(second.date, first.date);
    // The new project keeps the same inputs.
    QCOMPARE(SavedInputs(ProjetStore()).read(second).inputs, SavedInputs(ProjetStore()).read(first).inputs);
    // Each element of the list is still a record of thirteen members, and nothing else.
    for (const QString& text : after)
        QCOMPARE(QJsonDocument::fromJson(text.toUtf8()).object().keys().size(), 13);
}

void TestTakeUp::aChangedProjectIsANewOne()
{
    typeProject(*wizard());
    saveProject();
    const ProjetRecord first = StoredList::records(ProjetStore()).constFirst();

    NouvellSimulation* taken = takeUp(0);
    QVERIFY(taken);
    // A wall found too long: one number typed again.
    type(*taken, 0, 0, 3, QStringLiteral("4"));
    QCOMPARE(taken->stepView(0)->result(0)->text(), QStringLiteral("216.0"));
    const QJsonObject changed = state(*m_app, *taken);
    saveProject();
    const QList<ProjetRecord> stored = StoredList::records(ProjetStore());
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored[0], first);
    QCOMPARE(stored[1].values[0], first.values[0] - 54);
    for (std::size_t i = 1; i < 8; ++i)
        QCOMPARE(bits(stored[1].values[i]), bits(first.values[i]));

    // Each project is taken up with its own inputs.
    QCOMPARE(state(*m_app, *takeUp(1)), changed);
    QCOMPARE(takeUp(0)->stepView(0)->inputs(0).at(3)->text(), QStringLiteral("5"));
}

void TestTakeUp::damagedInputsAreToldOnceAndNotTakenUp()
{
    // One number of the kept inputs changed since the save: taken up, the wizard would show a
    // load that is not the project's.
    typeProject(*wizard());
    saveProject();
    const ProjetRecord saved = StoredList::records(ProjetStore()).constFirst();
    const QString kept = SavedInputs(ProjetStore()).fileName(saved);
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    QVERIFY(bytes.contains("\"11.25\""));
    bytes.replace("\"11.25\"", "\"19.25\""); // its text and its number
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    TakeUpButton* offer = openView(0);
    QVERIFY(offer);
    QVERIFY(!offer->isVisible());
    NoticeBar& notices = m_app->window().notices();
    QTRY_VERIFY(notices.isShowing() && notices.tone() == NoticeTone::Red);
    QVERIFY2(notices.text().startsWith(QStringLiteral("Les valeurs saisies de ce projet sont endommagées : il ne peut pas être repris. "
                                                      "Une copie est gardée dans : ")),
             qPrintable(notices.text()));
    // The project itself is shown as saved.
    QCOMPARE(view()->findChild<QLabel*>(QStringLiteral("loadLabel"))->text(), CategoryChart::loadText(saved.values));

    // Told once: opened again, the view is that of a project saved without inputs.
    QTest::mouseClick(view()->findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    QTRY_VERIFY(!notices.isShowing());
    offer = openView(0);
    QVERIFY(offer && !offer->isVisible());
    QTest::qWait(50);
    QVERIFY(!notices.isShowing() || notices.tone() != NoticeTone::Red);
}

void TestTakeUp::aDateThePickerNoLongerOffersIsLeftEmpty()
{
    typeProject(*wizard());
    EntryInputs inputs = wizard()->entry().inputs();
    // Saved in the past, with the date then picked.
    const QDate past = QDate::currentDate().addDays(-1);
    inputs.date = past;
    inputs.dateText = Utils::formatDate(past);
    const ProjetRecord old = ProjetRecord::make(totals(*m_app), QStringLiteral("climatiseur murale"), inputs.name,
                                                inputs.projet, past);
    QVERIFY(!SavedInputs(ProjetStore()).write(old, inputs));
    QVERIFY(!ProjetStore().append(old));

    NouvellSimulation* taken = takeUp(0);
    QVERIFY(taken);
    QCOMPARE(taken->nameField()->text(), old.name);
    QCOMPARE(taken->projetField()->text(), old.projet);
    QVERIFY(!taken->selectedDate());
    QCOMPARE(taken->dateField()->text(), QString());
    QCOMPARE(taken->stepView(5)->inputs(0).at(0)->text(), QStringLiteral("79.25"));
    // To be picked again before the project goes on.
    QVERIFY(!taken->validateHeader());
    QCOMPARE(taken->dateField()->error(), QStringLiteral("Champ obligatoire"));
    pickDate(*taken, QDate::currentDate());
    QVERIFY(taken->validateHeader());
}

void TestTakeUp::aProjectSavedWithoutInputsIsAsBefore()
{
    const ProjetRecord old = ProjetRecord::make({ 270, 0.1 + 0.2, 0, 297, 336, 300, 2400, 100 },
                                                QStringLiteral("climatiseur Gainable"), QStringLiteral("Kéba"),
                                                QStringLiteral("Villa"), QDate(2023, 6, 5));
    QVERIFY(!ProjetStore().append(old));
    const QByteArray before = storeBytes();
    const QStringList beside = QDir(QFileInfo(ProjetStore::userFileName()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    TakeUpButton* offer = openView(0);
    QVERIFY(offer);
    QVERIFY(offer->isAnswered());
    QVERIFY(!offer->isVisible());
    QCOMPARE(view()->data(), old);
    // Its sheet is written again as before.
    QTest::mouseClick(view()->sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(m_sandbox.opened.size(), 1);
    QTest::mouseClick(view()->findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    QCOMPARE(storeBytes(), before);
    QCOMPARE(QDir(QFileInfo(ProjetStore::userFileName()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), beside);
    QVERIFY(!QFileInfo::exists(SavedInputs(ProjetStore()).folder()));
}

void TestTakeUp::theOfferIsInTheAccessibilityTree()
{
    typeProject(*wizard());
    saveProject();
    TakeUpButton* offer = openView(0);
    QVERIFY(offer && offer->isVisible());
    QAccessibleInterface* const button = QAccessible::queryAccessibleInterface(offer->button());
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Reprendre ce projet"));
    QVERIFY(!button->state().invisible);
    bool inTheWindow = false;
    for (QAccessibleInterface* node = button; node && !inTheWindow; node = node->parent())
        inTheWindow = node->object() == &m_app->window();
    QVERIFY(inTheWindow);

    // By keyboard alone.
    offer->button()->setFocus();
    QTest::keyClick(offer->button(), Qt::Key_Space);
    QTRY_VERIFY(wizard() && wizard()->nameField()->text() == QStringLiteral("Société Kéba"));
}

QTEST_MAIN(TestTakeUp)
#include "test_take_up.moc"
