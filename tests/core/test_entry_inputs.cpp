/*
 * Checks that what was typed in the wizard survives as JSON text to the last bit, is filed beside
 * the project store, and is refused when it disagrees with itself or with its project's totals.
 * sample() builds a consistent entry through type(), and record() takes its totals from that
 * entry, so a test starts from a matching pair and spoils one side. Some tests call EntryInputs,
 * EntryCheck and SavedInputs directly; others ask SavedProjects for a job and wait with
 * resultOf(). The paths from storeFile() and inputsFolder() lie in a temporary folder that exists
 * between init() and cleanup().
 */
#include "file_bytes.h"
#include "entry/entry_check.h"
#include "stored_list.h"
#include "entry/project_entry.h"
#include "entry/heat_gain_steps.h"
#include "pdf/pdf_api.h"
#include "projects/entry_inputs.h"
#include "projects/projet_store.h"
#include "projects/saved_inputs.h"
#include "saved/drafts.h"
#include "saved/read_inputs_job.h"
#include "saved/save_job.h"
#include "saved/saved_projects.h"
#include "finished_request.h"
#include "text/number_text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using FileBytes::contents;

// The numbers of one row typed with these texts, its result shown as the wizard shows it.
void type(EntryInputs& inputs, int step, int row, const QStringList& texts, const QList<double>& values)
{
    // step and row count from 0 and must exist already: the row is changed in place, never added.
    EntryInputs::Row& typed = inputs.steps[step][row];
    typed.texts = texts;
    typed.values = values;
    const WizardRecords records;
    // A copy of the row's description. Its inputs hold pointers to the numbers, which is how the
    // loop below can write them although the copy is const.
    const HeatGainRow described = heatGainSteps(records)[std::size_t(step)].rows[std::size_t(row)];
    for (qsizetype i = 0; i < values.size(); ++i)
        *described.inputs[std::size_t(i)].value = values[i];
    // Asked after the numbers are in place, so that the result follows from them. A result written
    // by hand could differ from the row's own, and EntryCheck::isWhole() would then refuse the
    // sample.
    typed.result = QString::fromStdString(numberText(described.itemValue()));
}

// A whole entry: two rows of one step and a row of another typed, every other field as at start.
EntryInputs sample()
{
    // The fresh entry brings the steps and rows that type() indexes below.
    EntryInputs inputs = ProjectEntry::fresh();
    // Quotes, a line end and letters outside ASCII: what JSON has to escape or encode, and so
    // where a text could come back changed.
    inputs.name = QStringLiteral("Société \"Kéba\"\n");
    inputs.projet = QStringLiteral("Ɓamako – Σ");
    inputs.dateText = QStringLiteral("6/5/2031");
    inputs.date = QDate(2031, 6, 5);
    // Texts and numbers are parallel lists: "2." stands beside 2 and ".5" beside 0.5. The empty
    // text beside 12 shows why both are kept, since the number could not be found again from the
    // text.
    type(inputs, 0, 0, { "35", "", "2.", ".5", "1.5." }, { 35, 12, 2, 0.5, 1.5 }); // emptied: 12 kept; "1.5." not read
    type(inputs, 0, 3, { "40", "26", "3", "4", "1.2" }, { 40, 26, 3, 4, 1.2 });
    type(inputs, 1, 2, { "0.1", "0.2", "0.3", "7" }, { 0.1, 0.2, 0.3, 7 });
    return inputs;
}

// Compares the numbers alone, by their bits, as a complement to ==, for which 0.0 and -0.0 are
// equal and a NaN differs from itself. Names, texts and results are left to QCOMPARE.
bool sameBits(const EntryInputs& a, const EntryInputs& b)
{
    // Sizes are compared at each level before its loop, as the loops index both entries by the
    // sizes of the first.
    if (a.steps.size() != b.steps.size())
        return false;
    for (qsizetype s = 0; s < a.steps.size(); ++s) {
        if (a.steps[s].size() != b.steps[s].size())
            return false;
        for (qsizetype r = 0; r < a.steps[s].size(); ++r) {
            const QList<double>& x = a.steps[s][r].values;
            const QList<double>& y = b.steps[s][r].values;
            if (x.size() != y.size())
                return false;
            for (qsizetype i = 0; i < x.size(); ++i)
                if (std::bit_cast<quint64>(x[i]) != std::bit_cast<quint64>(y[i]))
                    return false;
        }
    }
    return true;
}

// A project saved from sample(): its totals are the sample's.
ProjetRecord record(const QString& name, qint64 id = 1718000000000)
{
    // totals() gives an optional that is taken without a test, so sample() must remain an entry
    // whose totals can be worked out.
    ProjetRecord made = ProjetRecord::make(*EntryCheck::totals(sample()),
                                           QStringLiteral("climatiseur murale"), name,
                                           QStringLiteral("Villa"), QDate(2031, 6, 5));
    // A fixed id makes the start of the file name predictable. Two records made with the default
    // id differ in nothing but their name, as if saved in the same millisecond.
    made.id = id;
    return made;
}

}

// The inputs of an entry as text, their files beside the store, and their road through the saved
// projects' owner.
class TestEntryInputs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the tests, and init() and cleanup() around each
    // test, or around each data row where a test has several.
    void initTestCase();
    void init();
    void cleanup();

    // A slot whose name ends in _data is not run as a test: it fills the table from which the slot
    // of the same name fetches its values, one run for each row.
    void numbersReadBackToTheLastBit_data();
    void numbersReadBackToTheLastBit();
    void textsAndDateReadBack();
    void incompleteTextsAreRefused_data();
    void incompleteTextsAreRefused();

    void everyStepIsChecked_data();
    void everyStepIsChecked();

    void oneFileForEachRecord();
    void aFileServesOnlyItsRecord();
    void aRecordWithoutInputsHasNone();

    void aSaveKeepsItsInputsBeforeItsRecord();
    void theListStaysAsItWas();
    void inputsThatCannotBeWrittenDoNotStopTheSave();
    void aFailedSaveLeavesNoInputs();
    void readingAnOldProjectChangesNothing();
    void damagedInputsAreNotTakenUp_data();
    void damagedInputsAreNotTakenUp();
    void inputsThatDoNotGiveTheTotalsAreNotKept();
    void blanksCountTowardsTheLargestFile_data();
    void blanksCountTowardsTheLargestFile();

private:
    [[nodiscard]] QString storeFile() const { return m_dir->path() + QStringLiteral("/Brisaven.ini"); }
    // The store's name without its ending, then "-inputs". oneFileForEachRecord() compares this
    // path with SavedInputs::folder(), so the two must change together.
    [[nodiscard]] QString inputsFolder() const { return m_dir->path() + QStringLiteral("/Brisaven-inputs"); }

    // Made anew by init() and removed with its content by cleanup(), so no test sees another's
    // store.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_documents;
};

void TestEntryInputs::initTestCase()
{
    // Sends Qt's standard paths to test locations, away from the user's own files. It has to come
    // before the first path is asked for, hence here and not in init().
    QStandardPaths::setTestModeEnabled(true);
}

void TestEntryInputs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_documents = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_documents->isValid());
    // The path is captured by value, so the function stays valid even after m_documents has been
    // replaced.
    PdfApi::setDocumentsDirectory([path = m_documents->path()] { return path; });
}

void TestEntryInputs::cleanup()
{
    PdfApi::setDocumentsDirectory({});
    // Removing what a folder holds needs write and search rights on the folder itself. They are
    // given back first, so that a test which took them away would not leave the folder behind.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

void TestEntryInputs::numbersReadBackToTheLastBit_data()
{
    QTest::addColumn<double>("value");
    // The exact text expected in the JSON, so a change of number format fails here even if the
    // number still reads back.
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0.0";
    // The sign of zero is lost to any comparison with ==; the test compares bits for this reason.
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    // The sum is not the double nearest to 0.3, so it takes 17 significant digits to tell it from
    // its neighbours. Fewer digits would read back as another number.
    QTest::newRow("sum") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("large") << 1e21 << "1e+21";
    QTest::newRow("small") << 1.5e-7 << "1.5e-7";
    QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min() << "5e-324";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    // JSON has no number for infinity. It can be kept because the numbers are written as texts.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
}

void TestEntryInputs::numbersReadBackToTheLastBit()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    EntryInputs inputs;
    // One step with one row of one field, which is no entry the wizard could show. Reading the
    // JSON looks at its form alone; whether the rows make sense is the business of EntryCheck.
    inputs.steps = { { { { "typed" }, { value }, "result" } } };
    const QJsonObject object = inputs.toJsonObject();
    const QJsonObject row = object[QStringLiteral("steps")].toArray()[0].toArray()[0].toObject();
    // toString() gives an empty text for a JSON number, so this also proves that the value is
    // stored as a text.
    QCOMPARE(row[QStringLiteral("values")].toArray()[0].toString(), text);

    const std::optional<EntryInputs> read = EntryInputs::fromJson(inputs.toJson());
    QVERIFY(read);
    QCOMPARE(std::bit_cast<quint64>(read->steps[0][0].values[0]), std::bit_cast<quint64>(value));
}

void TestEntryInputs::textsAndDateReadBack()
{
    const EntryInputs inputs = sample();
    const std::optional<EntryInputs> read = EntryInputs::fromJson(inputs.toJson());
    QVERIFY(read);
    // Equality covers the name, title, dates, texts and results as well; the bits of the numbers
    // are checked apart, on the next line.
    QCOMPARE(*read, inputs);
    QVERIFY(sameBits(*read, inputs));
    QCOMPARE(read->steps[0][0].texts[1], QString()); // an emptied field, its last number kept
    QCOMPARE(read->steps[0][0].values[1], 12.0);

    EntryInputs undated = inputs;
    undated.date = QDate();
    undated.dateText = QStringLiteral("12/12/2030"); // typed, never picked
    const std::optional<EntryInputs> readUndated = EntryInputs::fromJson(undated.toJson());
    QVERIFY(readUndated);
    // The typed text looks like a date, yet the date stays null: reading does not make one from
    // the text, which would turn a date never picked into one that was.
    QVERIFY(readUndated->date.isNull());
    QCOMPARE(readUndated->dateText, undated.dateText);
    QCOMPARE(*readUndated, undated);
}

void TestEntryInputs::incompleteTextsAreRefused_data()
{
    QTest::addColumn<QString>("path"); // member to change, "." for the whole object
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("another format") << "format" << QJsonValue(2);
    QTest::newRow("name not a text") << "name" << QJsonValue(3);
    // Undefined is the mark for a member to be removed, since a JSON object cannot hold it as a
    // value.
    QTest::newRow("no title") << "projet" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("date not a date") << "date" << QJsonValue("5 June");
    QTest::newRow("steps not a list") << "steps" << QJsonValue("none");
    QTest::newRow("a row without numbers") << "steps" << QJsonValue(QJsonArray { QJsonArray { QJsonObject {
                                                    { "texts", QJsonArray { "1" } }, { "result", "" } } } });
    // Two texts but one number: the lists are parallel, so an unequal length leaves a field
    // without its number.
    QTest::newRow("fewer numbers than texts") << "steps" << QJsonValue(QJsonArray { QJsonArray { QJsonObject {
                                                    { "texts", QJsonArray { "1", "2" } }, { "values", QJsonArray { "1.0" } },
                                                    { "result", "" } } } });
    // A decimal comma, although the texts of the numbers use a point.
    QTest::newRow("a number that is no number text") << "steps" << QJsonValue(QJsonArray { QJsonArray { QJsonObject {
                                                    { "texts", QJsonArray { "1" } }, { "values", QJsonArray { "1,5" } },
                                                    { "result", "" } } } });
    // The right value in the wrong type: 1.0 as a JSON number is refused where the text "1.0"
    // would be read.
    QTest::newRow("a number as a number") << "steps" << QJsonValue(QJsonArray { QJsonArray { QJsonObject {
                                                    { "texts", QJsonArray { "1" } }, { "values", QJsonArray { 1.0 } },
                                                    { "result", "" } } } });
}

void TestEntryInputs::incompleteTextsAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QJsonObject object = sample().toJsonObject();
    // The unchanged object is accepted first, so the refusals below can come from nothing but the
    // one member changed.
    QVERIFY(EntryInputs::fromJsonObject(object));
    if (value.isUndefined())
        object.remove(path);
    else
        object[path] = value;
    QVERIFY(!EntryInputs::fromJsonObject(object));
    QVERIFY(!EntryInputs::fromJson(QJsonDocument(object).toJson()));
    // Without its last two bytes the text has lost at least its closing brace, whether or not a
    // line end follows it, and no longer parses.
    QVERIFY(!EntryInputs::fromJson(sample().toJson().chopped(2)));
}

void TestEntryInputs::everyStepIsChecked_data()
{
    // A row of each step made what the wizard could never show, each way in turn.
    QTest::addColumn<int>("step");
    QTest::addColumn<std::function<void(EntryInputs::Row&)>>("damage");
    const std::pair<const char*, std::function<void(EntryInputs::Row&)>> damages[] {
        { "a number that its text does not give", [](EntryInputs::Row& row) {
              // The text gives 5 and the number says 6. Either would do alone; it is the
              // disagreement that must be noticed.
              row.texts[0] = QStringLiteral("5");
              row.values[0] = 6;
          } },
        { "a result not its row's", [](EntryInputs::Row& row) { row.result = QStringLiteral("12345.5"); } },
        { "a character that no field takes", [](EntryInputs::Row& row) {
              // Text and number agree here, so the check of text against number cannot catch it:
              // the minus sign itself has to be refused.
              row.texts[0] = QStringLiteral("-5");
              row.values[0] = -5;
          } },
        { "NaN", [](EntryInputs::Row& row) { row.values[0] = std::numeric_limits<double>::quiet_NaN(); } },
    };
    // Eight steps, as many as a record has totals, with four damages each: 32 runs. The step is
    // passed counted from 0 and shown counted from 1.
    for (int s = 0; s < 8; ++s)
        for (const auto& [name, damage] : damages)
            QTest::addRow("step %d: %s", s + 1, name) << s << damage;
}

void TestEntryInputs::everyStepIsChecked()
{
    QFETCH(int, step);
    QFETCH(std::function<void(EntryInputs::Row&)>, damage);
    EntryInputs damaged = sample();
    // Proves the sample whole before it is damaged; otherwise the refusal below would show
    // nothing.
    QVERIFY(EntryCheck::isWhole(damaged));
    damage(damaged.steps[step][0]);
    // Guards the test itself: a damage that happened to leave the row as it was would make the
    // refusal meaningless.
    QVERIFY(damaged != sample());
    QVERIFY(!EntryCheck::isWhole(damaged));
    // Not taken up either, even for a record of the very totals that the damaged rows give.
    ProjetRecord given = record(QStringLiteral("Kéba"));
    const std::optional<std::array<double, 8>> totals = EntryCheck::totals(damaged);
    QVERIFY(totals);
    // The record now carries the damaged rows' own totals, so givesBack() cannot refuse for a
    // difference in totals and must look at the rows too.
    given.values = *totals;
    QVERIFY(!EntryCheck::givesBack(damaged, given));
}

void TestEntryInputs::oneFileForEachRecord()
{
    const SavedInputs saved { ProjetStore(storeFile()) };
    QCOMPARE(saved.folder(), inputsFolder());
    const ProjetRecord first = record(QStringLiteral("Kéba"));
    // Same id, totals, title and date as the first. The part of the file name after the id has to
    // tell the two apart, or the second write would replace the first.
    const ProjetRecord sameMillisecond = record(QStringLiteral("Ndiaye"));
    const QString file = saved.fileName(first);
    QVERIFY(file.startsWith(inputsFolder() + QStringLiteral("/1718000000000-")));
    QVERIFY(file.endsWith(QStringLiteral(".json")));
    // The name must come out the same each time for one record: it is worked out again on reading,
    // not stored anywhere.
    QCOMPARE(saved.fileName(first), file);
    QVERIFY(saved.fileName(sameMillisecond) != file);

    // write() returns the reason of a failure and nothing on success, hence the negation.
    QVERIFY(!saved.write(first, sample()));
    EntryInputs other = sample();
    other.name = QStringLiteral("Ndiaye");
    QVERIFY(!saved.write(sameMillisecond, other));
    QCOMPARE(saved.read(first).inputs, sample());
    QVERIFY(sameBits(*saved.read(first).inputs, sample()));
    QCOMPARE(saved.read(sameMillisecond).inputs, other);
    QCOMPARE(QDir(inputsFolder()).entryList(QDir::Files).size(), 2); // nothing else is left there

    QVERIFY(saved.remove(first));
    QCOMPARE(saved.read(first).inputs, std::nullopt);
    // A file that is not there means a project without inputs, which is not the same as a damaged
    // one.
    QVERIFY(!saved.read(first).damaged);
    QVERIFY(saved.read(sameMillisecond).inputs);
}

void TestEntryInputs::aFileServesOnlyItsRecord()
{
    const SavedInputs saved { ProjetStore(storeFile()) };
    const ProjetRecord first = record(QStringLiteral("Kéba"));
    const ProjetRecord second = record(QStringLiteral("Ndiaye"));
    QVERIFY(!saved.write(first, sample()));
    // The other record's name, but this record's file: not taken.
    QVERIFY(QFile::copy(saved.fileName(first), saved.fileName(second)));
    // The file's content is tied to its record as well as its name, so a copy under another
    // record's name counts as damaged, not as missing.
    QVERIFY(saved.read(second).damaged);
    // A file cut short is not taken either.
    const QByteArray whole = contents(saved.fileName(first));
    QFile cut(saved.fileName(first));
    // Opening for writing alone empties the file, so just the first half is left in it. It is
    // closed before reading so that the half has reached the disk.
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(whole.left(whole.size() / 2));
    cut.close();
    const SavedInputs::Reading read = saved.read(first);
    QVERIFY(read.damaged);
    QVERIFY(!read.inputs);
    // Kept aside, not lost, and not found again.
    QCOMPARE(contents(read.keptAside), whole.left(whole.size() / 2));
    // The damaged file is moved, not copied: its old name is free again, and the next reading
    // finds neither inputs nor damage.
    QVERIFY(!QFileInfo::exists(saved.fileName(first)));
    QVERIFY(!saved.read(first).damaged);
}

void TestEntryInputs::aRecordWithoutInputsHasNone()
{
    const SavedInputs saved { ProjetStore(storeFile()) };
    QVERIFY(!saved.read(record(QStringLiteral("Kéba"))).inputs);
    QVERIFY(!saved.read(record(QStringLiteral("Kéba"))).damaged);
    // Reading leaves no trace; the folder is not made merely because somebody looked for inputs.
    QVERIFY(!QFileInfo::exists(inputsFolder()));

    ProjetRecord notFinite = record(QStringLiteral("Kéba"));
    // One total that is not finite is enough to leave the record without a file name. Writing then
    // fails with a reason before the folder is made, and reading finds nothing.
    notFinite.values[3] = std::numeric_limits<double>::infinity();
    QVERIFY(saved.fileName(notFinite).isEmpty());
    QCOMPARE(saved.write(notFinite, sample()), QStringLiteral("un total n'est pas un nombre fini."));
    QVERIFY(!saved.read(notFinite).inputs);
    QVERIFY(!QFileInfo::exists(inputsFolder()));
}

// Drafts in a folder of the test's, holding one draft of the inputs; the owner settles them.
class KeptDraft {
public:
    // Keeps the draft and lets that work finish before the owner learns of the drafts, so it is in
    // place when a test starts its save. The owner gets a pointer; the drafts themselves belong to
    // this object.
    KeptDraft(const QString& folder, SavedProjects& owner, const EntryInputs& inputs)
        : m_drafts(folder)
    {
        m_drafts.keep(m_entry, inputs);
        m_drafts.finishNow();
        owner.setDrafts(&m_drafts);
    }
    // Whether a save has settled it.
    [[nodiscard]] bool settled()
    {
        // Work still pending on the drafts is finished first; without this the answer could be
        // that of a moment too early.
        m_drafts.finishNow();
        return !m_drafts.draft(m_entry);
    }

private:
    Drafts m_drafts;
    // Declared after m_drafts but set before the constructor's body runs, which is where it is
    // first used.
    const QString m_entry = Drafts::newEntry();
};

void TestEntryInputs::aSaveKeepsItsInputsBeforeItsRecord()
{
    const ProjetStore store(storeFile());
    SavedProjects owner(store);
    KeptDraft draft(m_dir->filePath(QStringLiteral("drafts")), owner, sample());
    const ProjetRecord saved = record(QStringLiteral("Kéba"));
    QStringList texts;
    bool inputsBeside = false;
    auto* job = owner.ask<SaveJob>(saved, sample());
    // Connected before resultOf() waits, so the signal cannot be missed. The lambda holds
    // references to locals, which live until the wait is over.
    connect(job, &SavedJob::finished, this, [&] {
        // Told once the record is in the store, with its inputs beside it.
        texts = StoredList::texts(store);
        // Read inside the handler, because the state at the moment of the signal is what counts:
        // looking after the wait would also pass if the inputs were written late.
        inputsBeside = SavedInputs(store).read(saved).inputs.has_value();
    });
    QSignalSpy told(&owner, &SavedProjects::told);
    const std::optional<SaveOutcome> outcome = resultOf(job);
    QVERIFY(outcome);
    // Two separate failures: failure concerns the record itself, inputsFailure the inputs beside
    // it, and the second can be set without the first.
    QVERIFY(!outcome->failure && !outcome->inputsFailure);
    QVERIFY(draft.settled());
    QCOMPARE(texts, QStringList({ *saved.toJson() }));
    QVERIFY(inputsBeside);
    // A save that went well gives the user no notice.
    QCOMPARE(told.size(), 0);

    // Read back through the owner, for the record as the store gives it.
    const auto reading = resultOf(owner.ask<ReadInputsJob>(StoredList::records(store).constFirst()));
    // The record asked about comes from the store's text, not from the variable saved, so it also
    // has to lead to the same file name after its own trip through JSON.
    QVERIFY(reading);
    const std::optional<EntryInputs> read = reading->inputs;
    QCOMPARE(read, sample());
    QVERIFY(sameBits(*read, sample()));
}

void TestEntryInputs::theListStaysAsItWas()
{
    // The same record saved with its inputs and without: the same file, but for the folder beside it.
    const ProjetRecord saved = record(QStringLiteral("Kéba"));
    QTemporaryDir without;
    ProjetStore plain(without.filePath(QStringLiteral("Brisaven.ini")));
    // Appended straight to a store in another folder, with no owner and no inputs: the reference
    // for the comparison below.
    QVERIFY(!plain.append(saved));

    SavedProjects owner { ProjetStore(storeFile()) };
    QVERIFY(resultOf(owner.ask<SaveJob>(saved, sample())));
    // Compared byte by byte, so that even a harmless extra member or another order in the store
    // would show.
    QCOMPARE(contents(storeFile()), contents(plain.fileName()));
    const QStringList texts = StoredList::texts(ProjetStore(storeFile()));
    QCOMPARE(texts.size(), 1);
    const QJsonObject stored = QJsonDocument::fromJson(texts[0].toUtf8()).object();
    // The number of members of a stored record. It would grow if the inputs, or a reference to
    // them, were put into the record.
    QCOMPARE(stored.keys().size(), 13);
    // The filter lists files and leaves folders out, so the folder of the inputs does not appear;
    // it is counted on the next line.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({ "Brisaven.ini" }));
    QCOMPARE(QDir(inputsFolder()).entryList(QDir::Files).size(), 1);
}

void TestEntryInputs::inputsThatCannotBeWrittenDoNotStopTheSave()
{
    // A file where the folder of the inputs should be.
    QFile blocker(inputsFolder());
    // Opening for writing creates the empty file, and a folder cannot be made under a name that a
    // file already has.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    SavedProjects owner { ProjetStore(storeFile()) };
    KeptDraft draft(m_dir->filePath(QStringLiteral("drafts")), owner, sample());
    QSignalSpy told(&owner, &SavedProjects::told);
    const ProjetRecord saved = record(QStringLiteral("Kéba"));
    const std::optional<SaveOutcome> outcome = resultOf(owner.ask<SaveJob>(saved, sample()));
    QVERIFY(outcome);
    // The project matters more than its inputs: the record is stored, and the loss is reported
    // through inputsFailure alone.
    QVERIFY(!outcome->failure);
    QCOMPARE(StoredList::records(ProjetStore(storeFile())), QList<ProjetRecord>({ saved }));
    QVERIFY(!draft.settled()); // stored without them: the draft stays
    const QString reason = QStringLiteral("le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(inputsFolder()));
    QCOMPARE(outcome->inputsFailure, reason);
    QVERIFY(told.size() >= 1);
    // A notice carries its text first and its tone second; the reason from the outcome is appended
    // to the sentence unchanged.
    QCOMPARE(told[0][0].toString(), QStringLiteral("Le projet est enregistré, mais sans les valeurs saisies : ") + reason);
    QCOMPARE(told[0][1].value<NoticeTone>(), NoticeTone::Red);
}

void TestEntryInputs::aFailedSaveLeavesNoInputs()
{
    // A read-only store takes nothing: the inputs written for the record go again.
    const ProjetRecord first = record(QStringLiteral("Kéba"), 1);
    QVERIFY(!ProjetStore(storeFile()).append(first));
    const QByteArray before = contents(storeFile());
    // Taken away after the first record is in, so that the store can still be read and compared
    // but no longer written.
    QVERIFY(QFile::setPermissions(storeFile(), QFile::ReadOwner));

    SavedProjects owner { ProjetStore(storeFile()) };
    KeptDraft draft(m_dir->filePath(QStringLiteral("drafts")), owner, sample());
    QSignalSpy told(&owner, &SavedProjects::told);
    const std::optional<SaveOutcome> outcome = resultOf(owner.ask<SaveJob>(record(QStringLiteral("Ndiaye")), sample()));
    QVERIFY(outcome && outcome->failure);
    QCOMPARE(told.size(), 1);
    // One notice, with the store's own reason. The inputs add none of their own, as they were not
    // what failed.
    QCOMPARE(told[0][0].toString(), *outcome->failure);
    // Nothing was saved, so the draft is the one place where the entry still exists and must stay.
    QVERIFY(!draft.settled());
    QCOMPARE(contents(storeFile()), before);
    // The list is also empty if the folder does not exist, so this holds whether or not the folder
    // goes with the file.
    QVERIFY(QDir(inputsFolder()).entryList(QDir::Files).isEmpty());
}

void TestEntryInputs::readingAnOldProjectChangesNothing()
{
    const ProjetRecord old = record(QStringLiteral("Kéba"));
    // Appended without the owner, which gives a project that has no inputs beside it.
    QVERIFY(!ProjetStore(storeFile()).append(old));
    const QByteArray before = contents(storeFile());

    SavedProjects owner { ProjetStore(storeFile()) };
    owner.refresh();
    const auto reading = resultOf(owner.ask<ReadInputsJob>(old));
    QVERIFY(reading);
    QVERIFY(!reading->inputs && !reading->damaged);
    QCOMPARE(contents(storeFile()), before);
    // Folders are listed too this time: neither the refresh nor the reading may create the folder
    // of the inputs.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({ "Brisaven.ini" }));
}

void TestEntryInputs::damagedInputsAreNotTakenUp_data()
{
    // How the file kept for the project is changed after the save.
    QTest::addColumn<std::function<void(QJsonObject&)>>("damage");
    // The one step whose total the damage changes, in inputs the wizard could have shown; -1 for
    // inputs it could not have shown.
    QTest::addColumn<int>("otherTotal");
    // Gives copies of the steps, of one step's rows and of one row, since Qt's JSON arrays and
    // objects are values. Changing them does nothing to the inputs until put() writes them back.
    const auto row = [](QJsonObject& inputs, int step, int at) {
        QJsonArray steps = inputs[QStringLiteral("steps")].toArray();
        QJsonArray rows = steps[step].toArray();
        return std::tuple { steps, rows, rows[at].toObject() };
    };
    // Puts the copies back from the inside out: the row into its rows, those into the steps, the
    // steps into the inputs. Leaving out one level would lose the change.
    const auto put = [](QJsonObject& inputs, int step, int at, QJsonArray steps, QJsonArray rows, const QJsonObject& changed) {
        rows[at] = changed;
        steps[step] = rows;
        inputs[QStringLiteral("steps")] = steps;
    };
    QTest::newRow("a number and its text changed") << std::function<void(QJsonObject&)>([=](QJsonObject& inputs) {
        auto [steps, rows, changed] = row(inputs, 0, 3);
        // 40 becomes 41 in both lists, so text and number agree; what gives it away is the result,
        // still the one worked out for 40.
        changed[QStringLiteral("texts")] = QJsonArray { "41", "26", "3", "4", "1.2" };
        changed[QStringLiteral("values")] = QJsonArray { "41.0", "26.0", "3.0", "4.0", "1.2" };
        put(inputs, 0, 3, steps, rows, changed);
    }) << -1;
    QTest::newRow("a number that its text does not give") << std::function<void(QJsonObject&)>([=](QJsonObject& inputs) {
        auto [steps, rows, changed] = row(inputs, 1, 2);
        // The text still says "7" while the number now says 8.
        changed[QStringLiteral("values")] = QJsonArray { "0.1", "0.2", "0.3", "8.0" };
        put(inputs, 1, 2, steps, rows, changed);
    }) << -1;
    QTest::newRow("a text removed") << std::function<void(QJsonObject&)>([=](QJsonObject& inputs) {
        auto [steps, rows, changed] = row(inputs, 0, 3);
        // Both lists lose their last member and stay equal in length, four and four, so comparing
        // the lengths is not enough: the row itself has five fields.
        changed[QStringLiteral("texts")] = QJsonArray { "40", "26", "3", "4" };
        changed[QStringLiteral("values")] = QJsonArray { "40.0", "26.0", "3.0", "4.0" };
        put(inputs, 0, 3, steps, rows, changed);
    }) << -1;
    QTest::newRow("NaN") << std::function<void(QJsonObject&)>([=](QJsonObject& inputs) {
        auto [steps, rows, changed] = row(inputs, 0, 0);
        // The first number alone is replaced, its text "35" left as it was.
        changed[QStringLiteral("values")] = QJsonArray { "NaN", "12.0", "2.0", "0.5", "1.5" };
        put(inputs, 0, 0, steps, rows, changed);
    }) << -1;
    QTest::newRow("a result not its row's") << std::function<void(QJsonObject&)>([=](QJsonObject& inputs) {
        auto [steps, rows, changed] = row(inputs, 1, 2);
        changed[QStringLiteral("result")] = "1088.944";
        put(inputs, 1, 2, steps, rows, changed);
    }) << -1;
    QTest::newRow("a row removed") << std::function<void(QJsonObject&)>([=](QJsonObject& inputs) {
        QJsonArray steps = inputs[QStringLiteral("steps")].toArray();
        QJsonArray rows = steps[0].toArray();
        rows.removeLast();
        steps[0] = rows;
        inputs[QStringLiteral("steps")] = steps;
    }) << -1;
    QTest::newRow("a name longer than a field holds") << std::function<void(QJsonObject&)>([](QJsonObject& inputs) {
        inputs[QStringLiteral("name")] = QString(40'000, u'a');
    }) << -1;
    // Numbers, texts and result of a row that agree with each other, as the wizard would have
    // shown them, but give another total than the record's: only the totals tell.
    const std::vector<HeatGainStep> steps = heatGainSteps(WizardRecords());
    for (int s = 0; s < int(steps.size()); ++s) {
        const int last = int(steps[std::size_t(s)].rows.size()) - 1;
        // The lambda runs later, inside the test, when both loops are long over; it therefore
        // copies s and last.
        QTest::addRow("step %d's total not the record's", s + 1) << std::function<void(QJsonObject&)>([=](QJsonObject& inputs) {
            EntryInputs read = *EntryInputs::fromJsonObject(inputs);
            // Five texts cut to the number of fields of the row: one with four fields gets "9",
            // "2", "3", "4".
            const QStringList texts = QStringList({ "9", "2", "3", "4", "1.5" }).mid(0, read.steps[s][last].texts.size());
            QList<double> values;
            for (const QString& text : texts)
                values.append(text.toDouble());
            // Works out the result anew for these numbers, which keeps the row whole. Without this
            // the check of the result would refuse it before the totals were compared.
            type(read, s, last, texts, values);
            inputs = read.toJsonObject();
        }) << s;
    }
}

void TestEntryInputs::damagedInputsAreNotTakenUp()
{
    QFETCH(std::function<void(QJsonObject&)>, damage);
    QFETCH(int, otherTotal);
    const ProjetRecord saved = record(QStringLiteral("Kéba"));
    const SavedInputs inputs { ProjetStore(storeFile()) };
    QVERIFY(!ProjetStore(storeFile()).append(saved));
    // Written directly and not through a job, so no owner has yet seen the project when its file
    // is damaged.
    QVERIFY(!inputs.write(saved, sample()));
    QFile file(inputs.fileName(saved));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
    // The typed inputs are one member of the file. The rest, which ties the file to its record, is
    // left as it was, so the refusal is due to the inputs.
    QJsonObject typed = kept[QStringLiteral("inputs")].toObject();
    damage(typed);
    kept[QStringLiteral("inputs")] = typed;
    // The damage must have an effect: the inputs are either unreadable, which gives no value, or
    // readable and different from the sample.
    QVERIFY(EntryInputs::fromJsonObject(typed) != std::optional<EntryInputs>(sample()));
    if (otherTotal >= 0) {
        // Whole, and every total but one the record's.
        const std::optional<EntryInputs> read = EntryInputs::fromJsonObject(typed);
        QVERIFY(read && EntryCheck::isWhole(*read));
        const std::array<double, 8> given = *EntryCheck::totals(*read);
        // Exactly one total may differ. With otherTotal 2, the bits must be equal for each i but
        // 2, where they must not be.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(std::bit_cast<quint64>(given[std::size_t(i)]) == std::bit_cast<quint64>(saved.values[std::size_t(i)]),
                     i != otherTotal);
    }
    const QByteArray damaged = QJsonDocument(kept).toJson();
    // readAll() left the position at the end. Cutting the file to nothing brings it back to the
    // start, so the new text begins at byte 0.
    QVERIFY(file.resize(0) && file.write(damaged) == damaged.size());
    file.close();

    SavedProjects owner { ProjetStore(storeFile()) };
    QSignalSpy told(&owner, &SavedProjects::told);
    const auto first = resultOf(owner.ask<ReadInputsJob>(saved));
    QVERIFY(first);
    QCOMPARE(first->inputs, std::nullopt);
    QVERIFY(first->damaged);
    const QString aside = first->keptAside;
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toString(), QStringLiteral("Les valeurs saisies de ce projet sont endommagées : il ne peut pas être repris.")
                                         + QStringLiteral(" Une copie est gardée dans : ") + QDir::toNativeSeparators(aside));
    // The copy lies beside the original under the same name with an ending added, so it is no
    // longer found as the record's file.
    QVERIFY2(aside.startsWith(inputs.fileName(saved) + QStringLiteral(".damaged-")), qPrintable(aside));
    QCOMPARE(contents(aside), damaged);

    // Told once: the next opening finds a project saved without inputs.
    const auto second = resultOf(owner.ask<ReadInputsJob>(saved));
    QVERIFY(second);
    QVERIFY(!second->inputs && !second->damaged);
    QCOMPARE(told.size(), 1);
}

void TestEntryInputs::inputsThatDoNotGiveTheTotalsAreNotKept()
{
    // Totals that the inputs do not give: they could not give the project back, and are not kept
    // beside it; the entry they came from is done all the same.
    ProjetRecord saved = record(QStringLiteral("Kéba"));
    // One total moved by 250 while the inputs stay those of the sample, so the rows are whole but
    // give another project than the record.
    saved.values[4] += 250;
    SavedProjects owner { ProjetStore(storeFile()) };
    KeptDraft draft(m_dir->filePath(QStringLiteral("drafts")), owner, sample());
    QSignalSpy told(&owner, &SavedProjects::told);
    QVERIFY(resultOf(owner.ask<SaveJob>(saved, sample())));
    QCOMPARE(StoredList::records(ProjetStore(storeFile())), QList<ProjetRecord>({ saved }));
    // Unlike a write that fails, inputs left out on purpose count as a finished save: the draft is
    // settled and no notice is sent.
    QVERIFY(draft.settled());
    QCOMPARE(told.size(), 0);
    QVERIFY(!QFileInfo::exists(SavedInputs(ProjetStore(storeFile())).fileName(saved)));
}

void TestEntryInputs::blanksCountTowardsTheLargestFile_data()
{
    // Whole inputs followed by blanks, which JSON allows, up to the largest file or one past it.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("taken");
    // The limit itself still counts as allowed; one byte more is refused.
    QTest::newRow("up to the largest file") << EntryInputs::largestFile << true;
    QTest::newRow("one blank past it") << EntryInputs::largestFile + 1 << false;
}

void TestEntryInputs::blanksCountTowardsTheLargestFile()
{
    QFETCH(qint64, size);
    QFETCH(bool, taken);
    const ProjetRecord saved = record(QStringLiteral("Kéba"));
    const SavedInputs inputs { ProjetStore(storeFile()) };
    QVERIFY(!inputs.write(saved, sample()));
    QByteArray padded = contents(inputs.fileName(saved));
    // The real file must be shorter than the size aimed at, or the count of blanks on the next
    // line would not be positive.
    QVERIFY(!padded.isEmpty() && padded.size() < size);
    padded.append(QByteArray(size - padded.size(), ' '));
    // The padded text is still valid JSON for Qt, so a refusal can come from its length alone.
    QVERIFY(QJsonDocument::fromJson(padded).isObject());
    {
        // The block ends the file's life, and so closes and flushes it, before it is read back.
        QFile file(inputs.fileName(saved));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(padded), size);
    }

    const SavedInputs::Reading read = inputs.read(saved);
    // Too long a file is treated as damaged, not as missing, and so is kept aside too.
    QCOMPARE(read.damaged, !taken);
    QCOMPARE(read.inputs, taken ? std::optional<EntryInputs>(sample()) : std::nullopt);
    if (!taken)
        QVERIFY(contents(read.keptAside) == padded); // kept aside whole
}

// Runs the tests with a core application, enough for signals and jobs without a display. The
// include after it is needed because a class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestEntryInputs)
#include "test_entry_inputs.moc"
