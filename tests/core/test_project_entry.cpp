/*
 * Types texts into a ProjectEntry, addressed by step, row and field from 0, and checks where each
 * number ends up: in the record, in one slot of one accumulator, in that accumulator's total and
 * in the EntryInputs that Drafts stores. The helpers at the top read the eight accumulators back
 * in step order, so that a test can also prove that the others were left alone. Each test builds
 * its own Accumulators before the entry that writes into them. The last two tests put a KeptEntry
 * between an entry and a Drafts folder and follow a draft as it is written, renamed, dropped and
 * read back.
 */
#include "entry/entry_check.h"
#include "entry/project_entry.h"
#include "projects/projet_record.h"
#include "providers/accumulators.h"
#include "saved/kept_entry.h"
#include "text/number_text.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cstdint>
#include <memory>

namespace {

// The order is that of the steps, index 0 being DataProviderQ, and must stay so: the array is
// compared with the one that EntryCheck::totals() gives.
std::array<double, 8> totals(Accumulators& a)
{
    return { a.read<DataProviderQ>().somme(),   a.read<Apport2Provider>().somme(), a.read<Apport3Provider>().somme(),
             a.read<Apport4Provider>().somme(), a.read<Apport5Provider>().somme(), a.read<Apport6Provider>().somme(),
             a.read<Apport7Provider>().somme(), a.read<Apport8Provider>().somme() };
}

// Stricter than ==, which takes 0.0 and -0.0 for equal, and than QCOMPARE, which lets doubles
// differ slightly: here a difference in the last bit fails.
bool sameBits(const std::array<double, 8>& a, const std::array<double, 8>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i]))
            return false;
    return true;
}

// Types a distinct number in every field of every step, as a user could, and returns them in order.
QList<double> typeEverything(ProjectEntry& entry)
{
    QList<double> typed;
    double next = 1.25;
    for (std::size_t s = 0; s < entry.steps().size(); ++s)
        for (std::size_t r = 0; r < entry.steps()[s].rows.size(); ++r)
            for (std::size_t i = 0; i < entry.steps()[s].rows[r].inputs.size(); ++i) {
                // QString::number writes six significant digits, enough for these values with two
                // decimals: 1.25, 2.35, 3.45 and so on. The small drift from adding 1.1 again and
                // again stays in the returned list and not in the text.
                entry.type(s, r, i, QString::number(next));
                typed.append(next);
                next += 1.1;
            }
    return typed;
}

// The item value of each slot of an accumulator, in its slots' order.
template <class Provider, class... Accessors>
QList<double> items(const Provider& provider, Accessors... accessors)
{
    // Calls each accessor in the order it was passed, so the caller's argument order decides which
    // index of the list stands for which row.
    return { (provider.*accessors)()->itemValue()... };
}

// The item value of each slot of the accumulator of the step.
QList<double> slotItems(Accumulators& a, std::size_t step)
{
    switch (step) {
    case 0:
        return items(a.read<DataProviderQ>(), &DataProviderQ::transA, &DataProviderQ::transB, &DataProviderQ::transC,
                     &DataProviderQ::transD, &DataProviderQ::transE, &DataProviderQ::transF, &DataProviderQ::transG,
                     &DataProviderQ::transH);
    case 1:
        return items(a.read<Apport2Provider>(), &Apport2Provider::transA, &Apport2Provider::transB,
                     &Apport2Provider::transC, &Apport2Provider::transD);
    case 2:
        return items(a.read<Apport3Provider>(), &Apport3Provider::transA, &Apport3Provider::transB,
                     &Apport3Provider::transC, &Apport3Provider::transD);
    case 3:
        return items(a.read<Apport4Provider>(), &Apport4Provider::transA);
    case 4:
        return items(a.read<Apport5Provider>(), &Apport5Provider::trans);
    case 5:
        return items(a.read<Apport6Provider>(), &Apport6Provider::transA);
    case 6:
        return items(a.read<Apport7Provider>(), &Apport7Provider::transA);
    default:
        // Step 7, the last; a larger number would land here too.
        return items(a.read<Apport8Provider>(), &Apport8Provider::transA, &Apport8Provider::transB);
    }
}

// The accumulator of the step, as what its changes are told by.
Accumulator& accumulatorOf(Accumulators& a, std::size_t step)
{
    // Same order as totals() and slotItems(); the three must change together. The step indexes the
    // array without a check, so it has to be below 8.
    Accumulator* const all[] { &a.read<DataProviderQ>(),   &a.read<Apport2Provider>(), &a.read<Apport3Provider>(),
                               &a.read<Apport4Provider>(), &a.read<Apport5Provider>(), &a.read<Apport6Provider>(),
                               &a.read<Apport7Provider>(), &a.read<Apport8Provider>() };
    return *all[step];
}

std::unique_ptr<Drafts> loadedDrafts(const QString& folder)
{
    auto drafts = std::make_unique<Drafts>(folder);
    QSignalSpy loaded(drafts.get(), &Drafts::loaded);
    // Asked first because a load that is already over sends no further signal, and wait() would
    // then sit out its five seconds.
    if (!drafts->isLoaded())
        loaded.wait();
    return drafts;
}

}

// The entry of a new project, without a widget: what a keystroke does to the record, the total,
// the result and the draft; what a restore and a take-up give back.
class TestProjectEntry : public QObject {
    Q_OBJECT

private slots:
    // QTest runs these slots in the order declared, and calls a slot ending in _data first to fill
    // the rows of the test it is named after.
    void aKeystrokeReachesRecordTotalAndResult();
    void aRowReachesItsOwnSlot_data();
    void aRowReachesItsOwnSlot();
    void theSameNumberIsHandedOverAgain_data();
    void theSameNumberIsHandedOverAgain();
    void whatIsNotANumberKeepsTheLastNumber_data();
    void whatIsNotANumberKeepsTheLastNumber();
    void aNewEntryStartsEveryTotalFromItsOwnRows();
    void restoreGivesBackTheEntryToTheLastBit();
    void restoreTakesOnlyWhatFits();
    void keptEntryFollowsTheEntry();
    void takingUpADraftGoesOnUnderANewName();
};

void TestProjectEntry::aKeystrokeReachesRecordTotalAndResult()
{
    Accumulators accumulators;
    ProjectEntry entry(accumulators);
    QSignalSpy edited(&entry, &ProjectEntry::edited);
    QSignalSpy result(&entry, &ProjectEntry::resultChanged);
    QSignalSpy notified(&accumulators.read<DataProviderQ>(), &Accumulator::changed);

    // Oe, Oi, h, l, k of the north wall.
    for (const auto& [input, text] : { std::pair { 0, "35" }, { 1, "26" }, { 2, "3" }, { 3, "4.5" }, { 4, "2" } })
        QCOMPARE(entry.type(0, 0, std::size_t(input), QString::fromLatin1(text)), ProjectEntry::Typed::Number);

    QCOMPARE(entry.records().transA->oe, 35.0);
    QCOMPARE(entry.records().transA->k, 2.0);
    const double item = entry.records().transA->itemValue();
    // 9 × 3 × 4.5 × 2 = 243.
    QCOMPARE(item, (35.0 - 26.0) * 3 * 4.5 * 2);
    // The other rows of the step are still at zero, so the total is this one item.
    QCOMPARE(accumulators.read<DataProviderQ>().somme(), item);
    QCOMPARE(entry.result(0, 0), QString::fromStdString(numberText(item)));
    QCOMPARE(entry.text(0, 0, 3), QStringLiteral("4.5"));
    QCOMPARE(edited.size(), 5);
    QCOMPARE(result.size(), 5);
    QCOMPARE(result.last(), QVariantList({ QVariant::fromValue(std::size_t(0)), QVariant::fromValue(std::size_t(0)) }));
    // Each setter notifies twice.
    QCOMPARE(notified.size(), 10);

    // The same text again changes nothing the user made, but is handed over again.
    entry.type(0, 0, 4, QStringLiteral("2"));
    // An edit is counted by a change of text, not by a call: "2" over "2" leaves the count at
    // five.
    QCOMPARE(edited.size(), 5);
    QCOMPARE(entry.inputs().steps[0][0].values, QList<double>({ 35, 26, 3, 4.5, 2 }));
}

void TestProjectEntry::aRowReachesItsOwnSlot_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("row");
    // The rows come from the step layout itself, so a row added there is tested without a change
    // here. The names shown count from 1, the values fetched from 0.
    const std::vector<HeatGainStep> steps = heatGainSteps(WizardRecords());
    for (std::size_t s = 0; s < steps.size(); ++s)
        for (std::size_t r = 0; r < steps[s].rows.size(); ++r)
            QTest::addRow("step %d, row %d", int(s + 1), int(r + 1)) << int(s) << int(r);
}

void TestProjectEntry::aRowReachesItsOwnSlot()
{
    // Numbers typed in one row change the slot of that row in its step's accumulator, and
    // nothing else: no other slot, no other accumulator.
    QFETCH(int, step);
    QFETCH(int, row);
    Accumulators accumulators;
    for (std::size_t s = 0; s < 8; ++s)
        QVERIFY(!slotItems(accumulators, s).isEmpty()); // every accumulator there before the entry
    ProjectEntry entry(accumulators);
    // A reference into the entry, so that itemValue() below, called after the typing, sees the
    // numbers typed.
    const HeatGainRow& typed = entry.steps()[std::size_t(step)].rows[std::size_t(row)];
    // Five texts serve the longest row; a shorter one takes the first few. They differ so that a
    // difference does not come to zero: the first wall gives (9 - 2) × 3 × 4 × 1.5 = 126.
    const QStringList numbers { "9", "2", "3", "4", "1.5" };
    for (std::size_t i = 0; i < typed.inputs.size(); ++i)
        QCOMPARE(entry.type(std::size_t(step), std::size_t(row), i, numbers[qsizetype(i)]), ProjectEntry::Typed::Number);
    const double item = typed.itemValue();
    // With an item of zero the row's slot would look like the untouched ones, and the comparisons
    // below would prove nothing.
    QVERIFY(item != 0);

    for (std::size_t s = 0; s < entry.steps().size(); ++s) {
        // One zero per row of the step. Comparing whole lists also checks that the accumulator has
        // as many slots as the step has rows, in the same order.
        QList<double> expected(qsizetype(entry.steps()[s].rows.size()), 0.0);
        if (s == std::size_t(step))
            expected[row] = item;
        QCOMPARE(slotItems(accumulators, s), expected);
        QCOMPARE(accumulatorOf(accumulators, s).somme(), s == std::size_t(step) ? item : 0.0);
    }
}

void TestProjectEntry::theSameNumberIsHandedOverAgain_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("again");
    // Two rows per step, sixteen in all: "5" then "5", and "5" then "5.0", a new text for an equal
    // number.
    for (int s = 0; s < 8; ++s) {
        QTest::addRow("step %d: the same text", s + 1) << s << "5" << "5";
        QTest::addRow("step %d: another text of the same number", s + 1) << s << "5" << "5.0";
    }
}

void TestProjectEntry::theSameNumberIsHandedOverAgain()
{
    // A number typed is handed to its accumulator every time, even when it is the one the
    // record holds already: each setter notifies twice per call.
    QFETCH(int, step);
    QFETCH(QString, first);
    QFETCH(QString, again);
    Accumulators accumulators;
    ProjectEntry entry(accumulators);
    const std::size_t s = std::size_t(step);
    entry.type(s, 0, 1, QStringLiteral("2")); // not the number typed below
    // The spies are connected after the first typing, so that its signals stay out of the counts
    // below.
    QSignalSpy notified(&accumulatorOf(accumulators, s), &Accumulator::changed);
    QSignalSpy edited(&entry, &ProjectEntry::edited);
    QSignalSpy result(&entry, &ProjectEntry::resultChanged);

    QCOMPARE(entry.type(s, 0, 0, first), ProjectEntry::Typed::Number);
    QCOMPARE(notified.size(), 2);
    const double total = accumulatorOf(accumulators, s).somme();

    QCOMPARE(entry.type(s, 0, 0, again), ProjectEntry::Typed::Number);
    QCOMPARE(notified.size(), 4);
    QCOMPARE(result.size(), 2);
    // The first "5" replaces the fresh text and is one edit. "5" again adds none, while "5.0" is a
    // second edit although the number is the same.
    QCOMPARE(edited.size(), first == again ? 1 : 2);
    // Handing a number over again replaces the row's share of the total; were it added instead,
    // the total would grow here.
    QCOMPARE(accumulatorOf(accumulators, s).somme(), total);
    QCOMPARE(entry.text(s, 0, 0), again);
}

void TestProjectEntry::whatIsNotANumberKeepsTheLastNumber_data()
{
    QTest::addColumn<QString>("text");
    // The enum travels as an int, hence the casts here and in the test.
    QTest::addColumn<int>("typed");
    QTest::newRow("emptied") << QString() << int(ProjectEntry::Typed::Blank);
    QTest::newRow("two points") << QStringLiteral("1.5.") << int(ProjectEntry::Typed::NotANumber);
    QTest::newRow("a point alone") << QStringLiteral(".") << int(ProjectEntry::Typed::NotANumber);
}

void TestProjectEntry::whatIsNotANumberKeepsTheLastNumber()
{
    QFETCH(QString, text);
    QFETCH(int, typed);
    Accumulators accumulators;
    ProjectEntry entry(accumulators);
    entry.type(5, 0, 0, QStringLiteral("12"));
    entry.type(5, 0, 1, QStringLiteral("3"));
    // Result and total are taken while both fields hold numbers, 12 and 3, to be compared after
    // the first field is spoilt.
    const QString result = entry.result(5, 0);
    const double total = accumulators.read<Apport6Provider>().somme();
    QSignalSpy edited(&entry, &ProjectEntry::edited);

    QCOMPARE(int(entry.type(5, 0, 0, text)), typed);
    // Text and number part ways here: the field shows what was typed while the record still holds
    // 12.
    QCOMPARE(entry.text(5, 0, 0), text);
    QCOMPARE(entry.records().trans6->delcN, 12.0);
    QCOMPARE(entry.result(5, 0), result);
    QCOMPARE(accumulators.read<Apport6Provider>().somme(), total);
    // The changed text counts as an edit even though no number came of it, so it can reach a
    // draft.
    QCOMPARE(edited.size(), 1);
    // What a draft of it holds is whole: the text as typed, the last number read.
    QVERIFY(EntryCheck::isWhole(entry.inputs()));
}

void TestProjectEntry::aNewEntryStartsEveryTotalFromItsOwnRows()
{
    Accumulators accumulators;
    {
        // This entry is gone at the end of the block, but the accumulators outlive it with its
        // numbers in them.
        ProjectEntry before(accumulators);
        typeEverything(before);
    }
    // Shows that the old totals are really still there; otherwise finding zeros below would say
    // nothing about the new entry.
    QVERIFY(accumulators.read<Apport8Provider>().somme() != 0);
    const ProjectEntry entry(accumulators);
    // The empty braces make eight times +0.0, and a total of -0.0 would fail.
    QVERIFY(sameBits(totals(accumulators), {}));
    QCOMPARE(entry.inputs(), ProjectEntry::fresh());
}

void TestProjectEntry::restoreGivesBackTheEntryToTheLastBit()
{
    Accumulators typedInto;
    ProjectEntry typed(typedInto);
    typed.setName(QStringLiteral("Aïssatou Ɓaldé"));
    typed.setProjet(QStringLiteral("Салон Ŋgor"));
    typed.pickDate(ProjectEntry::firstDate().addDays(3));
    const QList<double> numbers = typeEverything(typed);
    typed.type(0, 1, 0, QString()); // emptied: its number stays
    // With the field emptied above, two fields now hold a text that does not give their number, so
    // a restore that worked the numbers out from the texts would be caught.
    typed.type(2, 3, 2, QStringLiteral("1.5."));
    const EntryInputs kept = typed.inputs();
    // The doubles are compared with a tolerance, which absorbs the drift in typeEverything().
    QCOMPARE(kept.steps[7][1].values.last(), numbers.last());
    QVERIFY(EntryCheck::isWhole(kept));

    // Separate accumulators, so that the totals compared below can only come from the restore.
    Accumulators restoredInto;
    ProjectEntry restored(restoredInto);
    QSignalSpy header(&restored, &ProjectEntry::headerChanged);
    QSignalSpy steps(&restored, &ProjectEntry::stepChanged);
    QSignalSpy edited(&restored, &ProjectEntry::edited);
    restored.restore(kept);

    QCOMPARE(restored.inputs(), kept);
    QCOMPARE(restored.date(), std::optional(ProjectEntry::firstDate().addDays(3)));
    // The last bit of a sum of doubles can depend on the order of adding, and a comparison with
    // tolerance would hide that.
    QVERIFY(sameBits(totals(restoredInto), totals(typedInto)));
    QVERIFY(sameBits(totals(restoredInto), *EntryCheck::totals(kept)));
    QCOMPARE(header.size(), 1);
    QCOMPARE(steps.size(), 8);
    // A restore tells the header once and each of the eight steps once, but is no edit of the
    // user's.
    QCOMPARE(edited.size(), 0);
}

void TestProjectEntry::restoreTakesOnlyWhatFits()
{
    Accumulators accumulators;
    ProjectEntry entry(accumulators);
    EntryInputs kept = ProjectEntry::fresh();
    kept.dateText = QStringLiteral("1/2/2001");
    // A valid date outside what can be picked: the restore drops it together with its text.
    kept.date = QDate(2001, 1, 2); // can no longer be picked
    kept.steps[3][0].texts = { QStringLiteral("9") };
    kept.steps[3][0].values = { 9 };
    // Text and number are stored apart, so both are set, and must agree, to make a row that fits.
    kept.steps[5][0].texts[0] = QStringLiteral("4");
    kept.steps[5][0].values[0] = 4;
    // Takes step 7 away, the one read at row 1 below.
    kept.steps.removeLast();

    entry.restore(kept);
    QVERIFY(!entry.date());
    QCOMPARE(entry.dateText(), QString());
    QCOMPARE(entry.text(3, 0, 0), QStringLiteral("0.0")); // a row of the wrong shape is fresh
    QCOMPARE(entry.text(5, 0, 0), QStringLiteral("4"));
    QCOMPARE(entry.records().trans6->delcN, 4.0);
    QCOMPARE(entry.text(7, 1, 0), QStringLiteral("0.0")); // a step missing is fresh

    // An invalid date means that the text never gave one. The same text that was dropped above is
    // now kept.
    kept.date = QDate();
    entry.restore(kept);
    QCOMPARE(entry.dateText(), QStringLiteral("1/2/2001")); // typed by hand: a text, no date
    QVERIFY(!entry.date());
}

void TestProjectEntry::keptEntryFollowsTheEntry()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    std::unique_ptr<Drafts> drafts = loadedDrafts(folder.path());
    Accumulators accumulators;
    ProjectEntry entry(accumulators);
    {
        KeptEntry kept(entry, *drafts);
        entry.type(1, 2, 3, QStringLiteral("7.5"));
        QVERIFY(kept.hasEditsToKeep());
        QSignalSpy written(drafts.get(), &Drafts::written);
        // Four times the delay leaves room for the timer and for the writing itself.
        QVERIFY(written.wait(int(KeptEntry::keepDelay.count()) * 4));
        QVERIFY(!kept.hasEditsToKeep());
        QCOMPARE(drafts->draft(kept.entry())->inputs, entry.inputs());

        // Back to what a fresh entry holds: nothing to keep, the draft goes.
        KeptEntry other(*new ProjectEntry(accumulators, &kept), *drafts);
        // The entry made in the line above is a child of kept, which deletes it. As other is
        // declared after kept, it is destroyed first and never outlives the entry it refers to.
        ProjectEntry& blank = *kept.findChild<ProjectEntry*>();
        blank.setName(QStringLiteral("x"));
        // Writes without waiting for the delay, so that the draft can be looked up at once.
        other.keepNow();
        QVERIFY(drafts->draft(other.entry()));
        blank.setName(QString());
        other.keepNow();
        QVERIFY(!drafts->draft(other.entry()));

        // Leaving keeps what was not kept yet.
        entry.setName(QStringLiteral("Ɗiallo"));
        // The edit must still be waiting when the block ends: then only the destruction of kept
        // can have stored the name found below.
        QVERIFY(kept.hasEditsToKeep());
    }
    drafts->finishNow();
    // Just the draft of the first entry; the one of other was removed when its name was emptied.
    QCOMPARE(drafts->drafts().size(), 1);
    QCOMPARE(drafts->drafts().first().inputs.name, QStringLiteral("Ɗiallo"));
    // The first Drafts is destroyed before a second one opens the folder, so the name compared
    // next was read from the disk.
    drafts.reset();
    QCOMPARE(loadedDrafts(folder.path())->drafts().first().inputs.name, QStringLiteral("Ɗiallo"));
}

void TestProjectEntry::takingUpADraftGoesOnUnderANewName()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    std::unique_ptr<Drafts> drafts = loadedDrafts(folder.path());
    EntryInputs other = ProjectEntry::fresh();
    other.name = QStringLiteral("Ɛwe");
    other.steps[6][0].texts[0] = QStringLiteral("4");
    other.steps[6][0].values[0] = 4;
    // Stored before the KeptEntry exists, so that it is there to be offered.
    drafts->keep(QStringLiteral("other"), other);

    Accumulators accumulators;
    ProjectEntry entry(accumulators);
    KeptEntry kept(entry, *drafts);
    QCOMPARE(kept.offers().size(), 1);
    const QString before = kept.entry();
    kept.takeUpDraft(QStringLiteral("other"));

    QVERIFY(kept.entry() != before);
    QCOMPARE(entry.inputs(), other);
    QCOMPARE(accumulators.read<Apport7Provider>().somme(), entry.records().trans7->itemValue());
    QVERIFY(!drafts->draft(QStringLiteral("other")));
    // The draft moved from "other" to the entry's new name. It is still stored, yet the entry's
    // own draft is not among the offers.
    QCOMPARE(drafts->draft(kept.entry())->inputs, other);
    QVERIFY(kept.offers().isEmpty());
    QVERIFY(!kept.hasEditsToKeep());

    // A saved project taken up: its client and title, its inputs, not kept until edited.
    ProjetRecord record;
    record.name = QStringLiteral("Ωmega");
    record.projet = QStringLiteral("Ʒ");
    const QString taking = kept.entry();
    // The inputs passed are fresh and have no name, so the name checked below comes from the
    // record, and the 4 of the earlier draft has to give way to "0.0".
    kept.takeUp(record, ProjectEntry::fresh());
    QVERIFY(kept.entry() != taking);
    QCOMPARE(entry.name(), QStringLiteral("Ωmega"));
    QCOMPARE(entry.text(6, 0, 0), QStringLiteral("0.0"));
    QVERIFY(!kept.hasEditsToKeep());
    QVERIFY(!drafts->draft(kept.entry()));
}

// Runs under a QCoreApplication: no window is needed, but the waits on signals above need an event
// loop.
QTEST_GUILESS_MAIN(TestProjectEntry)
#include "test_project_entry.moc"
