/*
 * Runs Drafts on a temporary folder and checks its list in memory, its signals and the files it
 * leaves. An owner reads its folder after construction and announces loaded; keep(), drop() and
 * settle() then act on the list at once, while the disk follows later. Tests therefore call
 * finishNow() or wait for a signal before they look at files, and open a second owner through
 * reopened() to see what was really stored. Several tests write files by hand first, to give the
 * owner damaged, oversized or misdated drafts.
 */
#include "entry/entry_check.h"
#include "entry/project_entry.h"
#include "projects/entry_inputs.h"
#include "saved/drafts.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A whole entry: the client typed, and a number in the first field.
EntryInputs typed(const QString& name, double value = 1)
{
    // fresh() supplies the rows that a default EntryInputs lacks. Text and value are set together
    // so that they agree, as 1 and "1" do; another value gives inputs that compare unequal, which
    // the settle tests rely on.
    EntryInputs inputs = ProjectEntry::fresh();
    inputs.name = name;
    inputs.steps[0][0].texts[0] = QString::number(value);
    inputs.steps[0][0].values[0] = value;
    return inputs;
}

// A failed check in here returns from this helper alone: the test is marked as failed but its next
// lines still run.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A new owner of the folder, once it has read it.
std::unique_ptr<Drafts> reopened(const QString& folder)
{
    auto drafts = std::make_unique<Drafts>(folder);
    // The spy is attached before the question is asked, and the wait is skipped if the folder is
    // already read: no further signal would come, and wait() would last its whole timeout.
    QSignalSpy loaded(drafts.get(), &Drafts::loaded);
    if (!drafts->isLoaded())
        loaded.wait();
    return drafts;
}

// Keeps the order of drafts(), which puts the draft kept last first, so comparisons check order as
// well as content.
QStringList entries(const QList<Drafts::Draft>& drafts)
{
    QStringList names;
    for (const Drafts::Draft& draft : drafts)
        names.append(draft.entry);
    return names;
}

}

// The drafts' owner on a real folder: what it keeps is on disk once it says so, whole, and what a
// new owner reads there.
class TestDrafts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void keptDraftsAreInTheFolder();
    void droppedDraftsLeaveIt();
    void settlingDropsOnlyWhatWasStored();
    void askedBeforeTheFolderIsRead();
    void damagedDraftsAreKeptAsideAndToldOnce_data();
    void damagedDraftsAreKeptAsideAndToldOnce();
    void blanksCountTowardsTheLargestFile_data();
    void blanksCountTowardsTheLargestFile();
    void aDraftFromTheFutureIsOrderedByItsFile();
    void aDraftThatCannotBeWrittenIsToldOnce();
    void theUserFolderIsTheApplicationData();

private:
    // Just a path: init() makes the parent alone, so a test that writes files by hand calls mkpath
    // first.
    [[nodiscard]] QString folder() const { return m_dir->filePath(QStringLiteral("drafts")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDrafts::initTestCase()
{
    // Moves the standard locations to Qt's test folders, so that userFolder() does not name the
    // user's real drafts.
    QStandardPaths::setTestModeEnabled(true);
}

void TestDrafts::init()
{
    // Assigning a new folder deletes the one before it, with the drafts of the previous test or
    // data row.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDrafts::keptDraftsAreInTheFolder()
{
    auto drafts = reopened(folder());
    QVERIFY(drafts->drafts().isEmpty());
    QSignalSpy written(drafts.get(), &Drafts::written);
    QSignalSpy changed(drafts.get(), &Drafts::changed);
    const QString first = Drafts::newEntry();
    const QString second = Drafts::newEntry();
    QVERIFY(first != second);
    drafts->keep(first, typed(QStringLiteral("Kéba")));
    // Checked without running the event loop: changed has to come from within keep() itself.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(drafts->draft(first)->inputs, typed(QStringLiteral("Kéba"))); // known at once
    // The write ends later, so this runs the event loop until the signal arrives.
    QTRY_COMPARE(written.size(), 1);
    QCOMPARE(written[0][0].toString(), first);
    QVERIFY(QFile::exists(drafts->fileName(first)));
    QCOMPARE(drafts->fileName(first), folder() + u'/' + first + QStringLiteral(".json"));

    drafts->keep(second, typed(QStringLiteral("Ndiaye")));
    drafts->keep(first, typed(QStringLiteral("Kéba"), 2)); // in place of its first draft
    drafts->finishNow();
    QCOMPARE(drafts->pending(), 0);
    // One write for the first keep and one for each of the two after it. There are still two
    // files, since the third replaced the first draft's.
    QCOMPARE(written.size(), 3);
    // first was kept again after second, so it moves to the front.
    QCOMPARE(entries(drafts->drafts()), QStringList({ first, second }));
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 2);

    // A new owner knows nothing but the files, so this shows that the newer inputs and the order
    // were both stored.
    const auto read = reopened(folder());
    QCOMPARE(entries(read->drafts()), QStringList({ first, second }));
    QCOMPARE(read->draft(first)->inputs, typed(QStringLiteral("Kéba"), 2));
    QCOMPARE(read->draft(second)->inputs, typed(QStringLiteral("Ndiaye")));
}

void TestDrafts::droppedDraftsLeaveIt()
{
    auto drafts = reopened(folder());
    const QString entry = Drafts::newEntry();
    drafts->keep(entry, typed(QStringLiteral("Kéba")));
    // Dropped straight after keep(), when its write may not be done yet. Whichever comes first, no
    // file may remain after finishNow().
    drafts->drop(entry);
    QVERIFY(!drafts->draft(entry));
    drafts->finishNow();
    QVERIFY(!QFile::exists(drafts->fileName(entry)));
    QVERIFY(reopened(folder())->drafts().isEmpty());
    // Dropping what is not kept changes nothing.
    QSignalSpy changed(drafts.get(), &Drafts::changed);
    drafts->drop(Drafts::newEntry());
    QCOMPARE(changed.size(), 0);
}

void TestDrafts::settlingDropsOnlyWhatWasStored()
{
    auto drafts = reopened(folder());
    const QString a = Drafts::newEntry();
    const QString b = Drafts::newEntry();
    const QString c = Drafts::newEntry();
    drafts->keep(a, typed(QStringLiteral("Kéba")));
    drafts->keep(b, typed(QStringLiteral("Kéba"), 2)); // typed on after the save was asked
    drafts->keep(c, typed(QStringLiteral("Kéba")));
    // Drafts are matched by their inputs, not by entry: a and c equal what was stored and go,
    // while b holds 2 in its first field and stays.
    drafts->settle(typed(QStringLiteral("Kéba")));
    QCOMPARE(entries(drafts->drafts()), QStringList({ b }));
    drafts->finishNow();
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList({ b + QStringLiteral(".json") }));
}

void TestDrafts::askedBeforeTheFolderIsRead()
{
    const QString old = Drafts::newEntry();
    const QString stored = Drafts::newEntry();
    const QString kept = Drafts::newEntry();
    {
        // There is no finishNow() here: the test relies on the owner's end of life leaving its
        // three drafts on disk.
        auto drafts = reopened(folder());
        drafts->keep(old, typed(QStringLiteral("old")));
        drafts->keep(stored, typed(QStringLiteral("stored")));
        drafts->keep(kept, typed(QStringLiteral("kept")));
    }
    // Asked of an owner that has not read the folder yet: applied to what it then reads.
    Drafts drafts(folder());
    // The event loop has not run since construction, so the next three calls are sure to come
    // before the load is announced.
    QVERIFY(!drafts.isLoaded());
    const QString fresh = Drafts::newEntry();
    drafts.keep(fresh, typed(QStringLiteral("new")));
    drafts.drop(old);
    drafts.settle(typed(QStringLiteral("stored")));
    QSignalSpy loaded(&drafts, &Drafts::loaded);
    QVERIFY(loaded.wait());
    // old was dropped and stored was settled although neither was known when asked. fresh comes
    // before kept, being the newer.
    QCOMPARE(entries(drafts.drafts()), QStringList({ fresh, kept }));
    drafts.finishNow();
    // The files agree: the two removed drafts do not come back with the next owner.
    QCOMPARE(entries(reopened(folder())->drafts()), QStringList({ fresh, kept }));
}

void TestDrafts::damagedDraftsAreKeptAsideAndToldOnce_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: a file larger than any draft
    // Compact, because the rows below replace exact bytes such as "values":["1.0", which an
    // indented layout would not contain.
    const QByteArray whole = QJsonDocument(QJsonObject { { "keptAt", 1 }, { "inputs", typed(QStringLiteral("Kéba")).toJsonObject() } })
                                 .toJson(QJsonDocument::Compact);
    QTest::newRow("cut short") << whole.left(whole.size() / 2);
    QTest::newRow("not JSON") << QByteArray("\x00\x01 garbage");
    // replace() works on a copy. Were the pattern not found, the bytes would remain a good draft
    // and the test would fail for want of a message.
    QTest::newRow("a number that is NaN") << QByteArray(whole).replace("\"values\":[\"1.0\"", "\"values\":[\"NaN\"");
    QTest::newRow("a text no field takes") << QByteArray(whole).replace("\"texts\":[\"1\"", "\"texts\":[\"0x1\"");
    // Built without fresh(): the JSON is sound and has a name, but not the rows the entry needs.
    EntryInputs rowless;
    rowless.name = QStringLiteral("Kéba");
    QTest::newRow("not the wizard's rows")
        << QJsonDocument(QJsonObject { { "keptAt", 1 }, { "inputs", rowless.toJsonObject() } }).toJson();
    QTest::newRow("far larger than the fields hold") << QByteArray();
}

void TestDrafts::damagedDraftsAreKeptAsideAndToldOnce()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(QDir().mkpath(folder()));
    const QString broken = folder() + QStringLiteral("/broken.json");
    if (bytes.isEmpty()) {
        // A name of 120 MB: refused unread, never taken into memory.
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets the length without writing 120 MB of content.
        QVERIFY(file.resize(120 * 1024 * 1024));
    } else {
        write(broken, bytes);
    }
    // Not a .json file, so it must be neither read as a draft nor set aside.
    const QString other = folder() + QStringLiteral("/notes.txt");
    write(other, "not a draft");
    // A good draft next to the damaged one, to show that one bad file does not keep the others
    // from being read.
    const QString entry = Drafts::newEntry();
    write(folder() + u'/' + entry + QStringLiteral(".json"),
          QJsonDocument(QJsonObject { { "keptAt", 1 }, { "inputs", typed(QStringLiteral("Kéba")).toJsonObject() } }).toJson());

    // Built directly and not through reopened(), so that the spy on told is in place before the
    // folder is read.
    Drafts drafts(folder());
    QSignalSpy told(&drafts, &Drafts::told);
    QSignalSpy loaded(&drafts, &Drafts::loaded);
    QVERIFY(loaded.wait());
    QCOMPARE(entries(drafts.drafts()), QStringList { entry });
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toString(), QStringLiteral("Une saisie gardée n'a pas pu être lue. Elle est mise de côté dans : ")
                                         + QDir::toNativeSeparators(Drafts::damagedFolder(folder())));
    QCOMPARE(told[0][1].value<NoticeTone>(), NoticeTone::Red);
    // Kept aside whole, not lost; what is no draft stays where it is.
    QVERIFY(!QFile::exists(broken));
    const QStringList kept = QDir(Drafts::damagedFolder(folder())).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    // Something is added between the name and .json, which lets a later broken.json be set aside
    // without a clash.
    QVERIFY2(kept[0].startsWith(QStringLiteral("broken-")) && kept[0].endsWith(QStringLiteral(".json")), qPrintable(kept[0]));
    QFile aside(Drafts::damagedFolder(folder()) + u'/' + kept[0]);
    if (!bytes.isEmpty()) {
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);
    }
    QVERIFY(QFile::exists(other));

    // Told once.
    {
        // The damaged file has left the folder, so a second owner has nothing to report and still
        // finds the good draft.
        Drafts again(folder());
        QSignalSpy toldAgain(&again, &Drafts::told);
        QSignalSpy loadedAgain(&again, &Drafts::loaded);
        QVERIFY(loadedAgain.wait());
        QCOMPARE(toldAgain.size(), 0);
        QCOMPARE(entries(again.drafts()), QStringList { entry });
    }

    // A damaged draft of the same name later is kept beside the first, not over it.
    write(broken, "second damage");
    Drafts later(folder());
    QSignalSpy loadedLater(&later, &Drafts::loaded);
    QVERIFY(loadedLater.wait());
    QCOMPARE(QDir(Drafts::damagedFolder(folder())).entryList(QDir::Files).size(), 2);
}

void TestDrafts::blanksCountTowardsTheLargestFile_data()
{
    // A whole draft followed by blanks, which JSON allows, up to the largest file or one past it.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("taken");
    // The limit itself is allowed: a file of exactly largestFile bytes is read, one byte more is
    // refused.
    QTest::newRow("up to the largest file") << EntryInputs::largestFile << true;
    QTest::newRow("one blank past it") << EntryInputs::largestFile + 1 << false;
}

void TestDrafts::blanksCountTowardsTheLargestFile()
{
    QFETCH(qint64, size);
    QFETCH(bool, taken);
    QVERIFY(QDir().mkpath(folder()));
    const QString entry = Drafts::newEntry();
    QByteArray padded = QJsonDocument(QJsonObject { { "keptAt", 1 }, { "inputs", typed(QStringLiteral("Kéba")).toJsonObject() } })
                            .toJson(QJsonDocument::Compact);
    // The padding below is size minus this length and must not be negative.
    QVERIFY(padded.size() < size);
    padded.append(QByteArray(size - padded.size(), ' '));
    // Still valid JSON, so a refusal can come from the size alone.
    QVERIFY(QJsonDocument::fromJson(padded).isObject());
    write(folder() + u'/' + entry + QStringLiteral(".json"), padded);

    Drafts drafts(folder());
    QSignalSpy told(&drafts, &Drafts::told);
    QSignalSpy loaded(&drafts, &Drafts::loaded);
    QVERIFY(loaded.wait());
    // The draft is either read in full or not listed at all; it is never taken cut to the limit.
    QCOMPARE(entries(drafts.drafts()), taken ? QStringList { entry } : QStringList());
    if (taken) {
        QCOMPARE(drafts.draft(entry)->inputs, typed(QStringLiteral("Kéba")));
        QCOMPARE(told.size(), 0);
        return;
    }
    // Kept aside whole.
    QCOMPARE(told.size(), 1);
    const QStringList kept = QDir(Drafts::damagedFolder(folder())).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    QFile aside(Drafts::damagedFolder(folder()) + u'/' + kept[0]);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY(aside.readAll() == padded);
}

void TestDrafts::aDraftFromTheFutureIsOrderedByItsFile()
{
    // Kept, by its own word, in a year, or before 1970; written, by its file, in another order.
    QVERIFY(QDir().mkpath(folder()));
    const QString future = Drafts::newEntry();
    const QString recent = Drafts::newEntry();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // said goes into the JSON as keptAt, written becomes the file's modification time, so the two
    // can contradict each other.
    const auto keep = [&](const QString& entry, const QDateTime& said, const QDateTime& written) {
        const QString path = folder() + u'/' + entry + QStringLiteral(".json");
        write(path, QJsonDocument(QJsonObject { { "keptAt", said.toMSecsSinceEpoch() },
                                                { "inputs", typed(entry).toJsonObject() } }).toJson());
        QFile file(path);
        // ReadWrite because WriteOnly alone would empty the file. The time is set after the
        // content, as a later write would change it again.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    };
    const QString ancient = Drafts::newEntry();
    keep(future, now.addYears(1), now.addSecs(-3600));
    keep(recent, now.addSecs(-60), now.addSecs(-60));
    keep(ancient, QDateTime::fromMSecsSinceEpoch(-5, Qt::UTC), now.addSecs(-30)); // before any run
    const auto drafts = reopened(folder());
    // Latest first by file time: 30 seconds ago, 60 seconds, one hour. The drafts' own times would
    // give the exact reverse, so an owner that believed them fails here.
    QCOMPARE(entries(drafts->drafts()), QStringList({ ancient, recent, future }));
    // A time still to come is not passed on, or this draft would stay ahead of those kept after
    // it.
    QVERIFY(drafts->draft(future)->keptAt <= now);
}

void TestDrafts::aDraftThatCannotBeWrittenIsToldOnce()
{
    // A file where the folder should be.
    QFile blocker(folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto drafts = reopened(folder());
    // Attached after the load, so it counts messages about writing only.
    QSignalSpy failed(drafts.get(), &Drafts::told);
    QSignalSpy written(drafts.get(), &Drafts::written);
    const QString entry = Drafts::newEntry();
    drafts->keep(entry, typed(QStringLiteral("Kéba")));
    drafts->keep(entry, typed(QStringLiteral("Kéba"), 2));
    drafts->finishNow();
    // Two keeps, neither stored, yet one message: the user is not told again while the trouble
    // lasts.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(), QStringLiteral("La saisie en cours n'a pas pu être gardée : le dossier %1 ne peut pas être créé.")
                                          .arg(QDir::toNativeSeparators(folder())));
    QCOMPARE(written.size(), 0);
    QVERIFY(drafts->draft(entry)); // still known here, for as long as the application runs

    // Once a draft can be written again, the next failure is told again.
    QVERIFY(QFile::remove(folder()));
    drafts->keep(entry, typed(QStringLiteral("Kéba"), 3));
    drafts->finishNow();
    QCOMPARE(written.size(), 1);
    QVERIFY(QDir(folder()).removeRecursively());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    drafts->keep(entry, typed(QStringLiteral("Kéba"), 4));
    drafts->finishNow();
    // The keeps with 1, 2 and 4 could not be stored, but the success with 3 lies between them,
    // hence two messages.
    QCOMPARE(failed.size(), 2);
}

void TestDrafts::theUserFolderIsTheApplicationData()
{
    QCOMPARE(Drafts::userFolder(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/drafts"));
    // Drafts are data, not settings, and so stay out of the configuration folder.
    QVERIFY(!Drafts::userFolder().contains(QStringLiteral("/.config/")));
}

// Needs no display, but does provide the application object whose event loop the signal waits
// depend on.
QTEST_GUILESS_MAIN(TestDrafts)
#include "test_drafts.moc"
