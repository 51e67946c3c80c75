/*
 * Runs the jobs that print, export, read and change buildings through a SavedProjects owner, and
 * checks both the result each job hands back and the notices the owner emits as told. Before each
 * test, init() makes new temporary folders, points PdfApi at them and at a recording opener, and
 * writes three rooms to a store. A test then gets its owner from owner(), builds a building from
 * the records read, asks for a job and takes its result through resultOf. A spy on told must exist
 * before the ask, since it records only what is emitted after its creation.
 */
#include "file_bytes.h"
#include "building/building_csv.h"
#include "building/building_list.h"
#include "building/buildings_file.h"
#include "pdf/pdf_api.h"
#include "projects/projet_store.h"
#include "saved/change_buildings_job.h"
#include "saved/export_building_job.h"
#include "saved/print_building_job.h"
#include "saved/print_job.h"
#include "saved/read_buildings_job.h"
#include "saved/refresh_job.h"
#include "saved/saved_projects.h"
#include "finished_request.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using FileBytes::contents;

ProjetRecord record(const QString& name, const QString& projet, double first)
{
    // The date and the instant are fixed, and the instant is in UTC, so records do not vary with
    // the clock or the time zone of the machine. Rooms differ only by name, projet and first
    // number.
    return ProjetRecord::make({ first, 0.1, 0.2, 0, 0, 0, 0, 0 }, QStringLiteral("split"), name, projet,
                              QDate(2023, 6, 5), QDateTime::fromMSecsSinceEpoch(1710000000000, Qt::UTC));
}

// What the owner told, text and tone, in order.
QList<std::pair<QString, NoticeTone>> toldBy(const QSignalSpy& told)
{
    // Each entry of the spy holds the arguments of one emission: the text at 0, the tone at 1. A
    // variant of another type would give a default NoticeTone without an error, so the signal's
    // argument order matters here.
    QList<std::pair<QString, NoticeTone>> notices;
    for (const QList<QVariant>& notice : told)
        notices.append({ notice[0].toString(), notice[1].value<NoticeTone>() });
    return notices;
}

}

// The saved projects' jobs for buildings, through a real owner on a store of their own.
class TestBuildingJobs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the first test, and init() and cleanup() around
    // each test function.
    void initTestCase();
    void init();
    void cleanup();

    void printOpensTheSummarySheet();
    void printNotOpenedSaysWhere();
    void printFailureIsToldAsTheProjectSheets();
    void buildingsOfOneNameKeepTheirSheets();
    void exportWritesTheCsv();
    void exportToAFolderThatIsGone();
    void buildingsReadAndChanged();
    void damagedBuildingsAreTold();
    void changeNotKeptIsTold();

private:
    // Usable only between init() and cleanup(), while m_dir is set. Every call within a test gives
    // the same path, so a second ProjetStore made from it reaches the owner's file.
    [[nodiscard]] QString storeFile() const { return m_dir->filePath(QStringLiteral("Brisaven.ini")); }
    // The owner of a store of three rooms, read.
    [[nodiscard]] std::unique_ptr<SavedProjects> owner() const;
    [[nodiscard]] Building villa(const SavedProjects& owner, const QString& name = QStringLiteral("Villa Diallo")) const;

    // Kept apart from m_documents, so that listing the documents folder counts sheets and not the
    // store. Resetting either pointer deletes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_documents;
    QList<QUrl> m_opened;
    // What the opener answers. One object serves all the tests, so init() sets it back to true
    // after a test that changed it.
    bool m_opens = true;
};

void TestBuildingJobs::initTestCase()
{
    // Sends the writable standard locations to test folders, away from the user's own settings and
    // data. It holds for the whole process, so once is enough.
    QStandardPaths::setTestModeEnabled(true);
}

void TestBuildingJobs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_documents = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_documents->isValid());
    PdfApi::setDocumentsDirectory([path = m_documents->path()] { return path; });
    m_opened.clear();
    m_opens = true;
    // The URL is recorded whatever the answer, and m_opens is read at the call, so a test can
    // still change it after init().
    PdfApi::setOpener([this](const QUrl& url) {
        m_opened.append(url);
        return m_opens;
    });
    const ProjetStore store(storeFile());
    for (const ProjetRecord& room : { record(QStringLiteral("Awa Diallo"), QStringLiteral("Salon"), 270),
                                      record(QStringLiteral("Ɓaldé"), QStringLiteral("Chambre"), 300.5),
                                      record(QStringLiteral("Awa Diallo"), QStringLiteral("Cuisine"), 120) })
        QCOMPARE(store.append(room), std::nullopt);
}

void TestBuildingJobs::cleanup()
{
    // Both functions are cleared before the folders go: one holds the path of a folder about to be
    // deleted, the other a pointer to this object.
    PdfApi::setDocumentsDirectory({});
    PdfApi::setOpener({});
    m_documents.reset();
    m_dir.reset();
}

std::unique_ptr<SavedProjects> TestBuildingJobs::owner() const
{
    auto projects = std::make_unique<SavedProjects>(ProjetStore(storeFile()));
    projects->setOpensSheets(true);
    // QVERIFY and QCOMPARE leave with a bare return, which a function with a result cannot use, so
    // a bad start ends the whole run. Past this check, indexes 0 to 2 of records() are valid, as
    // villa() needs.
    if (!resultOf(projects->refresh()) || projects->records().size() != 3)
        qFatal("the store of three rooms could not be read");
    return projects;
}

Building TestBuildingJobs::villa(const SavedProjects& owner, const QString& name) const
{
    QList<RoomRef> rooms;
    // Not the order of the records, so the building's list of rooms differs from the store's.
    for (const qsizetype i : { 2, 0, 1 })
        rooms.append(*RoomRef::of(i, owner.records()[i]));
    // Asks for a new id at each call, so a test that compares a building later keeps the one it
    // made instead of calling villa() again.
    return *Building::make(Building::newId(), name, rooms);
}

void TestBuildingJobs::printOpensTheSummarySheet()
{
    const auto projects = owner();
    QSignalSpy told(projects.get(), &SavedProjects::told);
    const std::optional<SheetOutcome> outcome = resultOf(projects->ask<PrintBuildingJob>(villa(*projects)));
    QVERIFY(outcome);
    const QString path = m_documents->filePath(QStringLiteral("Villa Diallo.pdf"));
    QCOMPARE(outcome->path, std::optional<QString>(path));
    QCOMPARE(m_opened, QList<QUrl>({ QUrl::fromLocalFile(path) }));
    // A sheet that was saved and opened is told by nothing: a notice comes only when it could not
    // be opened or made.
    QVERIFY(told.isEmpty());
    QVERIFY(contents(path).startsWith("%PDF-"));
    // The sheet must be alone in the folder, with no working file left beside it.
    QCOMPARE(QDir(m_documents->path()).entryList(QDir::Files), QStringList({ "Villa Diallo.pdf" }));
}

void TestBuildingJobs::printNotOpenedSaysWhere()
{
    // Set after init(), which put it to true. The sheet is still written, hence a Plain notice
    // with its path and not a Red one.
    m_opens = false;
    const auto projects = owner();
    QSignalSpy told(projects.get(), &SavedProjects::told);
    QVERIFY(resultOf(projects->ask<PrintBuildingJob>(villa(*projects))));
    const QString path = m_documents->filePath(QStringLiteral("Villa Diallo.pdf"));
    QCOMPARE(toldBy(told), (QList<std::pair<QString, NoticeTone>> {
                               { QStringLiteral("La fiche est enregistrée dans : ") + QDir::toNativeSeparators(path),
                                 NoticeTone::Plain } }));
}

void TestBuildingJobs::printFailureIsToldAsTheProjectSheets()
{
    // A file where the documents folder should be.
    const QString blocked = m_dir->filePath(QStringLiteral("Documents"));
    // An empty file under this name is enough to keep a folder of the same name from being
    // created.
    QFile blocker(blocked);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PdfApi::setDocumentsDirectory([blocked] { return blocked; });

    const auto projects = owner();
    QSignalSpy told(projects.get(), &SavedProjects::told);
    const std::optional<SheetOutcome> outcome = resultOf(projects->ask<PrintBuildingJob>(villa(*projects)));
    QVERIFY(outcome && !outcome->path);
    QVERIFY(resultOf(projects->ask<PrintJob>(projects->records().constFirst())));
    // Checked before the notices are taken by index: 0 is the building's, 1 the single project's,
    // and both must read the same.
    QCOMPARE(told.size(), 2);
    const QString reason = QStringLiteral("le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(blocked));
    QCOMPARE(toldBy(told)[0],
             std::make_pair(QStringLiteral("La fiche n'a pas pu être générée : ") + reason, NoticeTone::Red));
    QCOMPARE(toldBy(told)[0], toldBy(told)[1]);
    QVERIFY(m_opened.isEmpty());
}

void TestBuildingJobs::buildingsOfOneNameKeepTheirSheets()
{
    const auto projects = owner();
    const Building first = villa(*projects, QStringLiteral("Villa/Diallo"));
    const Building second = villa(*projects, QStringLiteral("villa_diallo"));
    // Both buildings are in the buildings' file before either is printed. Each change holds its
    // own copy of the building, so it does not depend on the loop variable.
    for (const Building& building : { first, second })
        QVERIFY(resultOf(projects->ask<ChangeBuildingsJob>(
            [building](const QList<Building>& list) { return BuildingList::create(list, building); })));
    const auto firstSheet = resultOf(projects->ask<PrintBuildingJob>(first));
    const auto secondSheet = resultOf(projects->ask<PrintBuildingJob>(second));
    QVERIFY(firstSheet && firstSheet->path && secondSheet && secondSheet->path);
    // The slash cannot stand in a file name and becomes "_". "Villa_Diallo" and "villa_diallo"
    // then differ only by case, which is one file on some systems, so the second sheet takes "
    // (2)".
    QCOMPARE(*firstSheet->path, m_documents->filePath(QStringLiteral("Villa_Diallo.pdf")));
    QCOMPARE(*secondSheet->path, m_documents->filePath(QStringLiteral("villa_diallo (2).pdf")));
    QCOMPARE(QDir(m_documents->path()).entryList(QDir::Files).size(), 2);
}

void TestBuildingJobs::exportWritesTheCsv()
{
    const auto projects = owner();
    QSignalSpy told(projects.get(), &SavedProjects::told);
    const Building building = villa(*projects);
    const QString path = m_documents->filePath(QStringLiteral("Villa Diallo.csv"));
    const std::optional<BuildingExport> done = resultOf(projects->ask<ExportBuildingJob>(building, path));
    QVERIFY(done && !done->failure);
    // The expected bytes come from the same building resolved against the owner's records, so the
    // file must match to the byte. The search for "Cuisine" below makes sure that a room is really
    // in them.
    QCOMPARE(contents(path), BuildingCsv::bytes(ResolvedBuilding(building, projects->records())));
    QVERIFY(contents(path).contains("Cuisine"));
    QCOMPARE(toldBy(told), (QList<std::pair<QString, NoticeTone>> {
                               { QStringLiteral("Le fichier est enregistré dans : ") + QDir::toNativeSeparators(path),
                                 NoticeTone::Plain } }));
}

void TestBuildingJobs::exportToAFolderThatIsGone()
{
    const auto projects = owner();
    QSignalSpy told(projects.get(), &SavedProjects::told);
    const QString folder = m_documents->filePath(QStringLiteral("Clé USB"));
    const QString path = folder + QStringLiteral("/Villa Diallo.csv");
    const std::optional<BuildingExport> done = resultOf(projects->ask<ExportBuildingJob>(villa(*projects), path));
    QVERIFY(done && done->failure);
    // The job must refuse the path, not create the missing folder. The notice names that folder,
    // not the file.
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(toldBy(told), (QList<std::pair<QString, NoticeTone>> {
                               { QStringLiteral("Le fichier n'a pas pu être enregistré : le dossier %1 n'existe pas.")
                                     .arg(QDir::toNativeSeparators(folder)),
                                 NoticeTone::Red } }));
}

void TestBuildingJobs::buildingsReadAndChanged()
{
    const auto projects = owner();
    QSignalSpy told(projects.get(), &SavedProjects::told);
    // No buildings' file exists yet: that reads as an empty list, not as a damaged one.
    const std::optional<BuildingsFile::Reading> none = resultOf(projects->ask<ReadBuildingsJob>());
    QVERIFY(none && none->buildings.isEmpty() && !none->damaged);

    const Building building = villa(*projects);
    const auto created = resultOf(projects->ask<ChangeBuildingsJob>(
        [building](const QList<Building>& list) { return BuildingList::create(list, building); }));
    QVERIFY(created && !created->failure);
    QCOMPARE(created->buildings, QList<Building>({ building }));
    const auto renamed = resultOf(projects->ask<ChangeBuildingsJob>([id = building.id()](const QList<Building>& list) {
        return BuildingList::rename(list, id, QStringLiteral("Villa Ɓaldé"));
    }));
    QVERIFY(renamed && !renamed->failure);
    // Built from the first building, so the rename must leave its id and its rooms as they were.
    const QList<Building> now { building.renamed(QStringLiteral("Villa Ɓaldé")) };
    QCOMPARE(renamed->buildings, now);

    const std::optional<BuildingsFile::Reading> read = resultOf(projects->ask<ReadBuildingsJob>());
    QVERIFY(read);
    QCOMPARE(read->buildings, now);
    // Read once more from the disk by a separate BuildingsFile, so the change is shown to be in
    // the file and not only in the owner.
    QCOMPARE(BuildingsFile(ProjetStore(storeFile())).read().buildings, now);
    QVERIFY(told.isEmpty());
}

void TestBuildingJobs::damagedBuildingsAreTold()
{
    const auto projects = owner();
    const QString file = BuildingsFile(projects->store()).fileName();
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // JSON cut inside its array, so it cannot be parsed. The file is closed before the job is
    // asked, which puts the bytes on the disk.
    damaged.write("{\"version\": 1, \"buildings\": [");
    damaged.close();
    QSignalSpy told(projects.get(), &SavedProjects::told);
    const std::optional<BuildingsFile::Reading> read = resultOf(projects->ask<ReadBuildingsJob>());
    QVERIFY(read && read->damaged && read->notice);
    // One notice only, with the very text the reading carries.
    QCOMPARE(toldBy(told), (QList<std::pair<QString, NoticeTone>> { { *read->notice, NoticeTone::Red } }));
    QVERIFY(read->notice->startsWith(QStringLiteral("Certains bâtiments n'ont pas pu être lus.")));
}

void TestBuildingJobs::changeNotKeptIsTold()
{
    const auto projects = owner();
    // A folder where the buildings' file should be: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(BuildingsFile(projects->store()).fileName()));
    QSignalSpy told(projects.get(), &SavedProjects::told);
    const Building building = villa(*projects);
    const auto changed = resultOf(projects->ask<ChangeBuildingsJob>(
        [building](const QList<Building>& list) { return BuildingList::create(list, building); }));
    QVERIFY(changed && changed->failure);
    QCOMPARE(toldBy(told), (QList<std::pair<QString, NoticeTone>> { { *changed->failure, NoticeTone::Red } }));
    // Only the start is compared; the reason that follows is left free.
    QVERIFY(changed->failure->startsWith(QStringLiteral("La modification des bâtiments n'a pas été enregistrée : ")));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestBuildingJobs)
#include "test_building_jobs.moc"
