#include "file_bytes.h"
#include "disk_faults.h"
#include "stored_list.h"
#include "pdf/pdf_api.h"
#include "projects/projet_store.h"
#include "saved/refresh_job.h"
#include "saved/save_job.h"
#include "saved/saved_projects.h"
#include "finished_request.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using FileBytes::contents;

ProjetRecord sample()
{
    return ProjetRecord::make({ 270, 0.1 + 0.2, 0, 297, 336, 0.1 * 0.2, 2400, -0.0 },
                              QStringLiteral("climatiseur murale"), QStringLiteral("Zoé Ndiaye"),
                              QStringLiteral("Bureau du directeur"), QDate(2023, 6, 5),
                              QDateTime::fromMSecsSinceEpoch(1686000000000, Qt::UTC));
}

// The file that QSettings writes for these texts, as it lies on disk.
QByteArray storeBytes(const QStringList& texts)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.ini"));
    QSettings(file, QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);
    QFile written(file);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

QStringList numberedRecords(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        ProjetRecord record = sample();
        record.projet = QStringLiteral("Projet \"%1\"").arg(i); // quotation marks are escaped in the file
        texts.append(*record.toJson());
    }
    return texts;
}

// While it lives, the store file cannot be changed nor replaced, by anyone: it is made immutable
// where the file system and the rights allow it.
class Unwritable {
public:
    explicit Unwritable(const QString& file)
        : m_file(file)
        , m_active(chattr(QStringLiteral("+i")))
    {
    }
    ~Unwritable() { release(); }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    [[nodiscard]] bool active() const { return m_active; }
    void release()
    {
        if (m_active)
            chattr(QStringLiteral("-i"));
        m_active = false;
    }

private:
    bool chattr(const QString& flag) const
    {
        QProcess process; // its messages are not forwarded
        process.start(QStringLiteral("chattr"), { flag, m_file });
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    QString m_file;
    bool m_active = false;
};

// What a save said, and the files it left, on a file system of its own that has little room.
struct OnSmallDisk {
    bool ran = false;
    QString why;         // why it could not run here
    QStringList said;    // what the first save said, then the second once there was room
    QByteArray afterFailure; // the store between the two saves
    QByteArray atEnd;
    QStringList left;    // the files beside the store at the end
};

// Runs store_append_helper on a copy of store in a small tmpfs, mounted in a namespace of the
// helper's own, so that it needs no rights of root: freeKb left free for the first save, then
// all the room it needs for the second.
OnSmallDisk onSmallDisk(const QString& helper, const QByteArray& store, int freeKb)
{
    OnSmallDisk result;
    QTemporaryDir work;
    const QString mount = work.filePath(QStringLiteral("disk"));
    QDir().mkpath(mount);
    QFile copy(work.filePath(QStringLiteral("store.ini")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(store) != store.size())
        return result;
    copy.close();
    const QString script = QStringLiteral(
        "set -e\n"
        "mount -t tmpfs -o size=$((3 * %1 + %2 + 2048))k tmpfs \"$1\"\n"
        "cp \"$2/store.ini\" \"$1/Brisaven.ini\"\n"
        "avail=$(df -k --output=avail \"$1\" | tail -n 1)\n"
        "dd if=/dev/zero of=\"$1/filler\" bs=1024 count=$((avail - %2)) status=none\n"
        "\"$3\" \"$1/Brisaven.ini\" full 1 \"$2/between.ini\" \"$1/filler\" > \"$2/said.txt\"\n"
        "cp \"$1/Brisaven.ini\" \"$2/end.ini\"\n"
        "ls -A \"$1\" > \"$2/left.txt\"\n")
                               .arg(store.size() / 1024 + 1)
                               .arg(freeKb);
    QProcess run;
    run.start(QStringLiteral("unshare"), { QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                           QStringLiteral("sh"), mount, work.path(), helper });
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        result.why = QString::fromLocal8Bit(run.readAllStandardError()).trimmed();
        return result;
    }
    result.ran = true;
    const auto read = [&](const QString& name) {
        QFile file(work.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    result.said = QString::fromUtf8(read(QStringLiteral("said.txt"))).split(u'\n', Qt::SkipEmptyParts);
    result.afterFailure = read(QStringLiteral("between.ini"));
    result.atEnd = read(QStringLiteral("end.ini"));
    result.left = QString::fromUtf8(read(QStringLiteral("left.txt"))).split(u'\n', Qt::SkipEmptyParts);
    return result;
}

// What tells the file under path from any other on its volume: its inode, on Windows its file
// index (stat gives no inode there).
quint64 inode(const QString& path)
{
#ifdef Q_OS_WIN
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return known ? (quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow) : 0;
#else
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
#endif
}

}

class TestProjects : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void exactJsonText();
    void numberForms_data();
    void numberForms();
    void nonFiniteTotalHasNoJson();
    void roundTrips_data();
    void roundTrips();
    void incompleteElements_data();
    void incompleteElements();
    void dateIsEnglishWhateverTheLocale();

    void userStoreLivesInTheConfigurationFolder();
    void emptyStoreReadsEmpty();
    void appendKeepsOrderAndEveryRecord();
    void nonFiniteTotalStoresNothing();
    void damagedElementsAreSkippedAndKept();
    void damagedFileIsKeptAside();
    void partReadFileIsKeptAside_data();
    void partReadFileIsKeptAside();
    void oneCopyPerDamage();
    void unreadableStoreSaysWhy_data();
    void unreadableStoreSaysWhy();
    void unwritableStoreSaysSo_data();
    void unwritableStoreSaysSo();
    void fileIsReplacedNotRewritten();
    void readingAgainSeesEveryChange();
    void twoProcessesAppendingLoseNothing();
    void failedSaveLeavesNoTrace_data();
    void failedSaveLeavesNoTrace();
    void interruptedSaveLeavesAReadableList();
    void fullDiskLeavesTheStoreAsItWas_data();
    void fullDiskLeavesTheStoreAsItWas();
    void fileSizeLimitLeavesTheStoreAsItWas_data();
    void fileSizeLimitLeavesTheStoreAsItWas();
    void linkedStoreStaysALink();
    void readOnlyStoreIsRefused();
    void storeDeepInFoldersIsKept();
    void storeHeldOpenElsewhereIsWaitedFor_data();
    void storeHeldOpenElsewhereIsWaitedFor();
    void leftoversOfOwnSavesAreCleared();
    void qtReadsANewNameFromDiskAndForgetsARenamedFile();
    void ownerRereadsOnlyAChangedStoreAndAppendsRows();
    void longListGivesItsBeginningFirst_data();
    void longListGivesItsBeginningFirst();

private:
    [[nodiscard]] QString storeFile() const { return m_dir->path() + QStringLiteral("/Brisaven.ini"); }
    [[nodiscard]] QString helper() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/store_append_helper"); }
    [[nodiscard]] static QString diskHelper() { return QCoreApplication::applicationDirPath() + QStringLiteral("/disk_helper"); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProjects::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestProjects::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProjects::exactJsonText()
{
    QCOMPARE(*sample().toJson(),
             QStringLiteral("{\"id\":1686000000000,\"val1\":270.0,\"val2\":0.30000000000000004,\"val3\":0.0,"
                            "\"val4\":297.0,\"val5\":336.0,\"val6\":0.020000000000000004,\"val7\":2400.0,\"val8\":-0.0,"
                            "\"clim\":\"climatiseur murale\",\"name\":\"Zoé Ndiaye\",\"projet\":\"Bureau du directeur\","
                            "\"date\":\"Monday 05 Jun 2023\"}"));
}

void TestProjects::numberForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 250.0 << "250.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("large") << 1e21 << "1e+21";
    QTest::newRow("small") << 1.5e-7 << "1.5e-7";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    QTest::newRow("subnormal") << 5e-324 << "5e-324";
}

void TestProjects::numberForms()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    ProjetRecord record = sample();
    record.values[4] = value;
    const QString json = *record.toJson();
    QVERIFY2(json.contains(QStringLiteral(",\"val5\":%1,").arg(text)), qPrintable(json));

    const std::optional<ProjetRecord> back = ProjetRecord::fromJson(json);
    QVERIFY(back);
    QCOMPARE(back->values[4], value);
    // Qt's reader drops the sign of a zero; a total starts from +0 and so is never -0.0.
    if (value != 0)
        QCOMPARE(std::signbit(back->values[4]), std::signbit(value));
}

void TestProjects::nonFiniteTotalHasNoJson()
{
    for (const double bad : { std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() }) {
        ProjetRecord record = sample();
        record.values[7] = bad;
        QVERIFY(!record.toJson());
    }
}

void TestProjects::roundTrips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("accents") << "Élodie Ñúñez" << "\"Élodie Ñúñez\"";
    QTest::newRow("quotation marks") << "Le \"grand\" bureau" << "\"Le \\\"grand\\\" bureau\"";
    QTest::newRow("backslashes") << "C:\\Projets\\" << "\"C:\\\\Projets\\\\\"";
    QTest::newRow("controls") << "a\nb\tc\u0001d\u001f" << "\"a\\nb\\tc\\u0001d\\u001f\"";
    QTest::newRow("solidus and delete") << "a/b\u007f" << "\"a/b\u007f\"";
    QTest::newRow("emoji") << "Zoé 😀" << "\"Zoé 😀\"";
    QTest::newRow("empty") << "" << "\"\"";
    // Kept as typed in the text, and given back whole.
    QTest::newRow("byte order mark first") << QStringLiteral(u"\uFEFFZoé") << QStringLiteral(u"\"\uFEFFZoé\"");
    QTest::newRow("byte order marks") << QStringLiteral(u"\uFEFF\uFEFFa\uFEFF") << QStringLiteral(u"\"\uFEFF\uFEFFa\uFEFF\"");
}

void TestProjects::roundTrips()
{
    QFETCH(QString, name);
    QFETCH(QString, escaped);
    ProjetRecord record = sample();
    record.name = name;
    record.id = 9007199254740993; // beyond the doubles' whole numbers: read as a 64-bit integer
    const QString json = *record.toJson();
    QVERIFY2(json.contains(QStringLiteral(",\"name\":") + escaped + QStringLiteral(",")), qPrintable(json));
    QCOMPARE(ProjetRecord::fromJson(json), std::optional<ProjetRecord>(record));

    // And through the store file.
    const ProjetStore store(storeFile());
    QCOMPARE(store.append(record), std::nullopt);
    QCOMPARE(StoredList::records(store), QList<ProjetRecord>({ record }));
}

void TestProjects::incompleteElements_data()
{
    const QString good = *sample().toJson();
    QTest::addColumn<QString>("text");
    QTest::newRow("not JSON") << "projet";
    QTest::newRow("not an object") << "[1,2]";
    QTest::newRow("empty object") << "{}";
    QTest::newRow("missing date") << QString(good).replace(QStringLiteral(",\"date\":\"Monday 05 Jun 2023\""), QString());
    QTest::newRow("text total") << QString(good).replace(QStringLiteral("\"val1\":270.0"), QStringLiteral("\"val1\":\"270\""));
    QTest::newRow("id not whole") << QString(good).replace(QStringLiteral("1686000000000"), QStringLiteral("1.5"));
    QTest::newRow("id as text") << QString(good).replace(QStringLiteral("1686000000000"), QStringLiteral("\"1\""));
    QTest::newRow("number name") << QString(good).replace(QStringLiteral("\"Zoé Ndiaye\""), QStringLiteral("12"));
    QTest::newRow("null clim") << QString(good).replace(QStringLiteral("\"climatiseur murale\""), QStringLiteral("null"));
}

void TestProjects::incompleteElements()
{
    QFETCH(QString, text);
    QVERIFY(!ProjetRecord::fromJson(text));
}

void TestProjects::dateIsEnglishWhateverTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(ProjetRecord::dateText(QDate(2023, 6, 5)), QStringLiteral("Monday 05 Jun 2023"));
    QCOMPARE(ProjetRecord::dateText(QDate(2024, 9, 1)), QStringLiteral("Sunday 01 Sep 2024"));
    QCOMPARE(ProjetRecord::dateText(QDate(2025, 12, 31)), QStringLiteral("Wednesday 31 Dec 2025"));
    QLocale::setDefault(QLocale::c());
}

void TestProjects::userStoreLivesInTheConfigurationFolder()
{
    const QString file = ProjetStore::userFileName();
    QVERIFY2(file.endsWith(QStringLiteral("/Brisaven/Brisaven.ini")), qPrintable(file));
#ifdef Q_OS_WIN
    // On Windows QSettings keeps it in the roaming application data folder, %APPDATA%.
    const QString folder = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    QVERIFY2(!folder.isEmpty() && file.startsWith(folder), qPrintable(file));
    // The very file that QSettings itself picks for the application's user settings.
    QCOMPARE(file, QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brisaven"), QStringLiteral("Brisaven"))
                       .fileName());
}

void TestProjects::emptyStoreReadsEmpty()
{
    const ProjetStore store(storeFile());
    QVERIFY(StoredList::texts(store).isEmpty());
    QVERIFY(StoredList::records(store).isEmpty());
}

void TestProjects::appendKeepsOrderAndEveryRecord()
{
    const ProjetStore store(storeFile());
    const ProjetRecord first = sample();
    QCOMPARE(store.append(first), std::nullopt);
    QCOMPARE(StoredList::texts(store), QStringList({ *first.toJson() }));

    ProjetRecord second = sample();
    second.name = QStringLiteral("Client \"deux\", à Dakar");
    QCOMPARE(store.append(second), std::nullopt);
    QCOMPARE(store.append(first), std::nullopt); // the same project twice: both are kept

    QCOMPARE(StoredList::records(store), QList<ProjetRecord>({ first, second, first }));
    QCOMPARE(StoredList::records(ProjetStore(storeFile())).size(), 3); // as a new run reads it
}

void TestProjects::nonFiniteTotalStoresNothing()
{
    const ProjetStore store(storeFile());
    QCOMPARE(store.append(sample()), std::nullopt);
    ProjetRecord bad = sample();
    bad.values[0] = std::numeric_limits<double>::infinity();
    const std::optional<QString> error = store.append(bad);
    QVERIFY(error);
    QVERIFY(!error->isEmpty());
    QCOMPARE(StoredList::texts(store), QStringList({ *sample().toJson() }));
}

void TestProjects::damagedElementsAreSkippedAndKept()
{
    const QString good = *sample().toJson();
    const QStringList stored { QStringLiteral("projet"), good, QStringLiteral("{\"id\":1}"), QStringLiteral("[]"), good };
    {
        QSettings settings(storeFile(), QSettings::IniFormat);
        settings.setValue(QLatin1StringView(ProjetStore::key), stored);
    }
    const ProjetStore store(storeFile());
    QCOMPARE(StoredList::records(store).size(), 2);

    QCOMPARE(store.append(sample()), std::nullopt);
    QCOMPARE(StoredList::texts(store), stored + QStringList({ good }));
    QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini.damaged-*") }).size(), 1);
}

void TestProjects::partReadFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("readable");
    QTest::addColumn<bool>("keptAside");

    const QByteArray clean = storeBytes(numberedRecords(50));
    QTest::newRow("clean") << clean << 50 << false;
    QTest::newRow("empty file") << QByteArray() << 0 << false;
    QTest::newRow("other settings only") << QByteArray("[General]\nwindow=1\n") << 0 << true;

    // One backslash fewer inside the 10th text: QSettings stops there without a word.
    QByteArray cut = clean;
    int tenth = 0;
    for (int i = 0; i < 10; ++i)
        tenth = static_cast<int>(cut.indexOf("Projet ", tenth + 1));
    QVERIFY(tenth > 0 && cut.at(tenth + 7) == '\\');
    cut.remove(tenth + 7, 1);
    QTest::newRow("backslash removed") << cut << 9 << true;

    QByteArray noise(4096, Qt::Uninitialized);
    QRandomGenerator generator(20261215);
    for (char& byte : noise)
        byte = static_cast<char>(generator.bounded(256));
    QTest::newRow("random bytes") << noise << 0 << true;
    QTest::newRow("format error") << QByteArray("[General\nprojet_db=projet\n\x01\x02 garbage") << 0 << true;
}

void TestProjects::partReadFileIsKeptAside()
{
    QFETCH(QByteArray, file);
    QFETCH(int, readable);
    QFETCH(bool, keptAside);
    QFile damaged(storeFile());
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(file);
    damaged.close();

    const ProjetStore store(storeFile());
    QCOMPARE(StoredList::records(store).size(), readable);
    QString made;
    QCOMPARE(store.append(sample(), &made).value_or(QString()), QString());

    // The new record goes after what could be read.
    const QList<ProjetRecord> records = StoredList::records(store);
    QCOMPARE(records.size(), readable + 1);
    QCOMPARE(records.last(), sample());
    if (readable > 0)
        QCOMPARE(records.first().projet, QStringLiteral("Projet \"0\""));

    const QStringList kept = QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini.damaged-*") });
    QCOMPARE(kept.size(), keptAside ? 1 : 0);
    if (keptAside) {
        QCOMPARE(made, m_dir->filePath(kept.first())); // the save that made the copy says where it is
        QCOMPARE(contents(made), file);
    } else {
        QCOMPARE(made, QString());
    }
}

void TestProjects::oneCopyPerDamage()
{
    // A store cut short in the middle of a text, as after a full disk.
    const QByteArray whole = storeBytes(numberedRecords(50));
    const QByteArray cut = whole.left(whole.size() * 2 / 3);
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cut);
    file.close();
    const auto copies = [this] { return QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini.damaged-*") }); };

    // Reading tells what it could not read and where the file is kept, and writes nothing.
    const ProjetStore store(storeFile());
    const ProjetStore::Contents first = store.read();
    QVERIFY(first.damaged);
    QVERIFY(!first.failure);
    const qsizetype readable = first.records.size();
    QVERIFY(readable > 0 && readable < 50);
    QCOMPARE(copies().size(), 1);
    QCOMPARE(first.keptCopy, m_dir->filePath(copies().constFirst()));
    QCOMPARE(contents(first.keptCopy), cut);
    QCOMPARE(contents(storeFile()), cut);

    // Read again and saved four times, the same damage stays kept in the same copy.
    QCOMPARE(store.read().keptCopy, first.keptCopy);
    for (int i = 0; i < 4; ++i) {
        QString made;
        QCOMPARE(store.append(sample(), &made), std::nullopt);
        QCOMPARE(made, QString());
    }
    QCOMPARE(copies().size(), 1);
    const ProjetStore::Contents saved = store.read();
    QCOMPARE(saved.records.size(), readable + 4);
    QCOMPARE(saved.records.constFirst().projet, QStringLiteral("Projet \"0\""));
    QVERIFY(saved.damaged); // the element cut short stays in the list, as every element does
    QCOMPARE(saved.keptCopy, first.keptCopy);

    // A new damage is a new copy, made and told by the save that meets it.
    {
        QSettings settings(storeFile(), QSettings::IniFormat);
        settings.setValue(QLatin1StringView(ProjetStore::key),
                          settings.value(QLatin1StringView(ProjetStore::key)).toStringList() << QStringLiteral("{\"id\":"));
    }
    const QByteArray before = contents(storeFile());
    QString made;
    QCOMPARE(store.append(sample(), &made), std::nullopt);
    QCOMPARE(copies().size(), 2);
    QCOMPARE(made, m_dir->filePath(copies().constLast()));
    QCOMPARE(contents(made), before);
    QCOMPARE(StoredList::records(store).size(), readable + 5);
}

void TestProjects::unreadableStoreSaysWhy_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder in its place") << true << "%1 est un dossier, pas un fichier.";
    QTest::newRow("no right to read it") << false << "la lecture du fichier %1 n'est pas permise.";
}

void TestProjects::unreadableStoreSaysWhy()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    if (folder) {
        QVERIFY(QDir().mkpath(storeFile()));
    } else {
#ifdef Q_OS_WIN
        QSKIP("rights cannot make a file unreadable on Windows; the folder covers the same message");
#endif
        QFile file(storeFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(storeBytes(numberedRecords(3)));
        file.close();
        QVERIFY(QFile::setPermissions(storeFile(), QFile::WriteOwner));
    }
    reason = reason.arg(QDir::toNativeSeparators(storeFile()));

    // Run by a user, whom rights bind: as root, a process that has given root up.
    QVERIFY(DiskFaults::handToUser(m_dir->path()));
    const DiskFaults::Ran read = DiskFaults::run(diskHelper(), { QStringLiteral("read"), storeFile(), QString() }, DiskFaults::asUser());
    QCOMPARE(read.out, reason);
    const DiskFaults::Ran appended = DiskFaults::run(diskHelper(), { QStringLiteral("append"), storeFile(), QStringLiteral("A") }, DiskFaults::asUser());
    QCOMPARE(appended.out, QStringLiteral("Le projet n'a pas été enregistré : ") + reason);
    QVERIFY(QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini.*") }).isEmpty()); // nothing copied, nothing left
    QFile::setPermissions(storeFile(), QFile::ReadOwner | QFile::WriteOwner);
}

void TestProjects::unwritableStoreSaysSo_data()
{
    QTest::addColumn<bool>("folderIsAFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder is a file") << true << "le dossier %1 ne peut pas être créé.";
    QTest::newRow("read-only folder") << false << "l'écriture dans le dossier %1 n'est pas permise.";
}

void TestProjects::unwritableStoreSaysSo()
{
    QFETCH(bool, folderIsAFile);
    QFETCH(QString, reason);
    const QString folder = m_dir->filePath(QStringLiteral("config"));
    if (folderIsAFile) {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
#ifdef Q_OS_WIN
        QSKIP("a folder's read-only attribute keeps no file out on Windows; the folder that is a file covers the same message");
#endif
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(DiskFaults::handToUser(m_dir->path()));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    // Run by a user, whom rights bind: as root, a process that has given root up.
    QElapsedTimer clock;
    clock.start();
    const DiskFaults::Ran appended = DiskFaults::run(
        diskHelper(), { QStringLiteral("append"), folder + QStringLiteral("/Brisaven.ini"), QStringLiteral("A") }, DiskFaults::asUser());
    QCOMPARE(appended.out, QStringLiteral("Le projet n'a pas été enregistré : ") + reason.arg(QDir::toNativeSeparators(folder)));
    QVERIFY(clock.elapsed() < 5000); // it does not wait for a lock that will never come
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestProjects::damagedFileIsKeptAside()
{
    const QByteArray damaged = "[General\nprojet_db=projet\n\x01\x02 garbage";
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    const ProjetStore store(storeFile());
    QCOMPARE(store.append(sample()), std::nullopt);
    QCOMPARE(StoredList::records(store), QList<ProjetRecord>({ sample() }));

    const QStringList kept = QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini.damaged-*") });
    QCOMPARE(kept.size(), 1);
    QFile copy(m_dir->filePath(kept.first()));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), damaged);
}

void TestProjects::fileIsReplacedNotRewritten()
{
    const ProjetStore store(storeFile());
    QCOMPARE(store.append(sample()), std::nullopt);
    const quint64 before = inode(storeFile());
    QCOMPARE(store.append(sample()), std::nullopt);
    QVERIFY(before != 0);
    QVERIFY(inode(storeFile()) != before); // a new file took the old one's name in one step
    QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini*") }, QDir::Files),
             QStringList({ "Brisaven.ini" }));
}

// Each text decoded on its own, in order: what a reading must give for this list.
QList<ProjetRecord> decodedOneByOne(const QStringList& texts)
{
    QList<ProjetRecord> records;
    for (const QString& text : texts)
        if (std::optional<ProjetRecord> record = ProjetRecord::fromJson(text))
            records.append(*record);
    return records;
}

void TestProjects::readingAgainSeesEveryChange()
{
    // A reading handed the list read before decodes again only what it does not share with it;
    // whatever way the file changed since, it gives what the file holds then, and so does a
    // save handed it.
    const ProjetStore store(storeFile());
    const auto write = [this](const QStringList& texts) {
        QSettings(storeFile(), QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);
    };
    QStringList texts = numberedRecords(2500);
    texts[100] = QStringLiteral("{\"id\":1}");
    texts[1900] = QStringLiteral("projet");
    ProjetRecord other = sample();
    other.projet = QStringLiteral("Salle de réunion, rez-de-chaussée");

    const QList<std::pair<const char*, std::function<void()>>> changes {
        { "first reading", [] {} },
        { "unchanged", [] {} },
        { "grown by appending", [&] { texts += numberedRecords(3); } },
        { "first element replaced", [&] { texts[0] = *other.toJson(); } },
        { "shortened", [&] { texts = texts.mid(0, 1950); } },
        { "emptied", [&] { texts.clear(); } },
        { "filled again", [&] { texts = numberedRecords(5); } },
    };
    ProjetStore::Contents known;
    for (const auto& [change, make] : changes) {
        make();
        write(texts);
        known = store.read(&known);
        if (known.records != decodedOneByOne(texts) || known.texts != texts)
            QFAIL(change);
        ProjetStore::Contents after;
        QCOMPARE(store.append(other, nullptr, &after, &known), std::nullopt);
        texts.append(*other.toJson());
        if (after.records != decodedOneByOne(texts) || after.texts != texts)
            QFAIL(change);
        known = after;
    }
}

void TestProjects::twoProcessesAppendingLoseNothing()
{
    constexpr int each = 40;
    QProcess first;
    QProcess second;
    first.start(helper(), { storeFile(), QStringLiteral("A"), QString::number(each) });
    second.start(helper(), { storeFile(), QStringLiteral("B"), QString::number(each) });
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    QMap<QString, QStringList> byProcess;
    for (const ProjetRecord& record : StoredList::records(ProjetStore(storeFile())))
        byProcess[record.name] << record.projet;
    QStringList expected;
    for (int i = 0; i < each; ++i)
        expected << QString::number(i);
    QCOMPARE(byProcess.value(QStringLiteral("A")), expected);
    QCOMPARE(byProcess.value(QStringLiteral("B")), expected);
}

void TestProjects::failedSaveLeavesNoTrace_data()
{
    QTest::addColumn<bool>("otherCopySaves");
    QTest::addColumn<bool>("immutable"); // else the disk refuses the new list's bytes
    QTest::newRow("immutable file, another copy saves meanwhile") << true << true;
    QTest::newRow("immutable file, the same copy retries") << false << true;
    QTest::newRow("full disk, another copy saves meanwhile") << true << false;
    QTest::newRow("full disk, the same copy retries") << false << false;
}

void TestProjects::failedSaveLeavesNoTrace()
{
    QFETCH(bool, otherCopySaves);
    QFETCH(bool, immutable);
    const ProjetStore store(storeFile());
    auto named = [](const QString& name) {
        ProjetRecord record = sample();
        record.name = name;
        return record;
    };
    QCOMPARE(store.append(named(QStringLiteral("A1"))), std::nullopt);
    if (immutable) {
        const Unwritable blocked(storeFile());
        if (!blocked.active())
            QSKIP("the store file cannot be made immutable here (chattr +i refused); the full disk's rows fail a save for any user");
        QCOMPARE(store.append(named(QStringLiteral("A2"))).value_or(QString()),
                 QStringLiteral("Le projet n'a pas été enregistré : le fichier %1 est en lecture seule.")
                     .arg(QDir::toNativeSeparators(storeFile())));
    } else {
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        const DiskFaults::FileSizeLimit full(QFileInfo(storeFile()).size() + 100);
        QVERIFY(full.active());
        QCOMPARE(store.append(named(QStringLiteral("A2"))).value_or(QString()),
                 QStringLiteral("Le projet n'a pas été enregistré : le fichier %1 n'a pas pu être écrit en entier.")
                     .arg(QDir::toNativeSeparators(storeFile())));
    }
    QStringList expected { QStringLiteral("A1") };
    if (otherCopySaves) {
        QProcess other;
        other.start(helper(), { storeFile(), QStringLiteral("B"), QStringLiteral("1") });
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 0);
        expected << QStringLiteral("B");
    }

    // Reading leaves the file as it was, and sees only the saves that succeeded.
    const QByteArray before = contents(storeFile());
    QStringList read;
    for (const ProjetRecord& record : StoredList::records(store))
        read << record.name;
    QCOMPARE(read, expected);
    QCOMPARE(contents(storeFile()), before);

    // The failed record is stored once, when it is saved again.
    QCOMPARE(store.append(named(QStringLiteral("A2"))), std::nullopt);
    expected << QStringLiteral("A2");
    QStringList stored;
    for (const ProjetRecord& record : StoredList::records(ProjetStore(storeFile())))
        stored << record.name;
    QCOMPARE(stored, expected);
    QVERIFY(QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini.damaged-*") }).isEmpty());
}

void TestProjects::interruptedSaveLeavesAReadableList()
{
    qsizetype previous = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        QProcess appender;
        appender.start(helper(), { storeFile(), QStringLiteral("C"), QStringLiteral("0") });
        QVERIFY(appender.waitForReadyRead(10000));
        if (attempt == 0)
            QTRY_VERIFY_WITH_TIMEOUT(!StoredList::texts(ProjetStore(storeFile())).isEmpty(), 10000);
        QTest::qWait(5 + QRandomGenerator::global()->bounded(40));
        appender.kill(); // as a crash or a power cut would, at any point of a save
        QVERIFY(appender.waitForFinished(10000));

        QSettings settings(storeFile(), QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::NoError);
        const ProjetStore store(storeFile());
        const QStringList texts = StoredList::texts(store);
        QCOMPARE(StoredList::records(store).size(), texts.size()); // every element whole
        QVERIFY(texts.size() >= previous);              // nothing saved earlier went missing
        previous = texts.size();
    }
    QVERIFY(previous > 0);
}

void TestProjects::fullDiskLeavesTheStoreAsItWas_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("keptCopies");
    // Large enough that its new file cannot fit; a debug build with the sanitizers saves a
    // larger list too slowly for a test.
    const QByteArray large = storeBytes(numberedRecords(2000));
    QTest::newRow("2,000 projects, 200 kB free")
        << large << QStringLiteral("Le projet n'a pas été enregistré : le fichier %1 ne peut pas être écrit : l'espace disque est insuffisant.")
        << 0;
    // Cut short in the middle of a text: it must be copied aside first, and there is no room.
    QTest::newRow("damaged, no room for its copy")
        << large.left(large.size() * 2 / 3)
        << QStringLiteral("Le projet n'a pas été enregistré : le fichier %1 est endommagé et sa copie n'a pas pu être gardée : ")
        << 1;
}

void TestProjects::fullDiskLeavesTheStoreAsItWas()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, refusal);
    QFETCH(int, keptCopies);
    const OnSmallDisk disk = onSmallDisk(helper(), store, 200);
    if (!disk.ran)
        QSKIP(qPrintable(QStringLiteral("no small file system of our own here (unshare -rm and a tmpfs mount): ") + disk.why));

    QCOMPARE(disk.said.size(), 2);
    // The first save is refused with the reason, and the store is byte for byte as it was.
    QVERIFY2(disk.said[0].startsWith(refusal.section(QStringLiteral("%1"), 0, 0)), qPrintable(disk.said[0]));
    QVERIFY2(disk.said[0].contains(QStringLiteral("/disk/Brisaven.ini")), qPrintable(disk.said[0]));
    QVERIFY2(disk.said[0].contains(QStringLiteral("l'espace disque est insuffisant")), qPrintable(disk.said[0]));
    QVERIFY2(disk.said[0].contains(refusal.section(QStringLiteral("%1"), 1)), qPrintable(disk.said[0]));
    QVERIFY(disk.afterFailure == store);

    // Once there is room, the same process stores its new record once, after every old one.
    QCOMPARE(disk.said[1], QStringLiteral("stored"));
    QTemporaryDir dir;
    const QString end = dir.filePath(QStringLiteral("end.ini"));
    QFile file(end);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(disk.atEnd);
    file.close();
    const ProjetStore::Contents after = ProjetStore(end).read();
    QFile::copy(end, dir.filePath(QStringLiteral("before.ini")));
    QFile before(dir.filePath(QStringLiteral("before.ini")));
    QVERIFY(before.open(QIODevice::WriteOnly));
    before.write(store);
    before.close();
    const ProjetStore::Contents was = ProjetStore(before.fileName()).read();
    QCOMPARE(after.records.size(), was.records.size() + 1);
    QCOMPARE(after.records.mid(0, was.records.size()), was.records);
    QCOMPARE(after.records.constLast().name, QStringLiteral("full"));
    QCOMPARE(after.records.constLast().projet, QStringLiteral("1"));

    // Nothing of the failed save is left; a damaged store is kept aside once there is room.
    QStringList copies = disk.left.filter(QStringLiteral(".damaged-"));
    QCOMPARE(copies.size(), keptCopies);
    QVERIFY2(disk.left.filter(QStringLiteral(".saving")).isEmpty(), qPrintable(disk.left.join(u' ')));
}

void TestProjects::fileSizeLimitLeavesTheStoreAsItWas_data()
{
    QTest::addColumn<int>("projects");
    // Within Qt's write buffer, QSettings' own file takes the failure in silence: only reading
    // the new list back finds it short.
    QTest::newRow("10 projects, within Qt's buffer") << 10;
    QTest::newRow("2,000 projects") << 2000;
}

void TestProjects::fileSizeLimitLeavesTheStoreAsItWas()
{
    // A disk that refuses the new list's last bytes, for any user, without a file system of our
    // own: no file may grow much past the store's own size.
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    QFETCH(int, projects);
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(storeBytes(numberedRecords(projects)));
    file.close();
    const QByteArray before = contents(storeFile());
    const ProjetStore store(storeFile());
    std::optional<QString> said;
    {
        const DiskFaults::FileSizeLimit full(before.size() + 100);
        QVERIFY(full.active());
        said = store.append(sample());
    }
    QCOMPARE(said.value_or(QString()),
             QStringLiteral("Le projet n'a pas été enregistré : le fichier %1 n'a pas pu être écrit en entier.")
                 .arg(QDir::toNativeSeparators(storeFile())));
    QVERIFY(contents(storeFile()) == before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList { "Brisaven.ini" });

    // Once the disk takes it, the same save stores the record once, after every old one.
    QCOMPARE(store.append(sample()), std::nullopt);
    QCOMPARE(store.read().records.size(), projects + 1);
}

void TestProjects::linkedStoreStaysALink()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shortcut on Windows, not a symbolic link, which a user without rights cannot make");
#endif
    // The store kept in a folder of dotfiles, the configuration folder holding a link to it.
    const QString real = m_dir->filePath(QStringLiteral("dotfiles/brisaven.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(real).absolutePath()));
    const ProjetStore direct(real);
    QCOMPARE(direct.append(sample()), std::nullopt);
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(real, mode));
    QVERIFY(QFile::link(QStringLiteral("dotfiles/brisaven.ini"), storeFile()));

    const ProjetStore store(storeFile());
    ProjetRecord second = sample();
    second.name = QStringLiteral("par le lien");
    QCOMPARE(store.append(second), std::nullopt);
    QCOMPARE(store.append(second), std::nullopt);

    QVERIFY(QFileInfo(storeFile()).isSymLink());
    QCOMPARE(QFileInfo(storeFile()).symLinkTarget(), real);
    QCOMPARE(StoredList::records(direct), QList<ProjetRecord>({ sample(), second, second }));
    QCOMPARE(StoredList::records(store), StoredList::records(direct));
    QCOMPARE(QFile::permissions(real) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
    QVERIFY(QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini.*") }).isEmpty());
}

void TestProjects::readOnlyStoreIsRefused()
{
    // Made read-only by its user: no save replaces it, whoever runs the application.
    const ProjetStore store(storeFile());
    QCOMPARE(store.append(sample()), std::nullopt);
    QVERIFY(QFile::setPermissions(storeFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = contents(storeFile());
    const quint64 file = inode(storeFile());

    QCOMPARE(store.append(sample()).value_or(QString()),
             QStringLiteral("Le projet n'a pas été enregistré : le fichier %1 est en lecture seule.")
                 .arg(QDir::toNativeSeparators(storeFile())));
    QCOMPARE(contents(storeFile()), before);
    QCOMPARE(inode(storeFile()), file);
    QVERIFY(QFile::setPermissions(storeFile(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(store.append(sample()), std::nullopt);
    QCOMPARE(StoredList::records(store).size(), 2);
}

void TestProjects::storeDeepInFoldersIsKept()
{
    // A store and its inputs more than 260 characters down, in folders named in several
    // alphabets: Windows' old limit on a path's length, and names that its narrow calls garble.
    QString folder = m_dir->path();
    for (const char* name : { "Documents de Aïssatou Ɓaldé", "Projets de climatisation 2026", "Ŋgor, Dakar — ɛkɔ",
                              "Проекты клиентов", "Πελάτες και έργα", "Dossier très long pour le chemin" })
        folder += u'/' + QString::fromUtf8(name);
    folder += QStringLiteral("/%1").arg(QString(120, u'x'));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/Brisaven.ini");
    QVERIFY2(QDir::toNativeSeparators(file).size() > 260, qPrintable(file));

    const ProjetStore store(file);
    QCOMPARE(store.append(sample()), std::nullopt);
    QCOMPARE(store.append(sample()), std::nullopt);
    QCOMPARE(store.read().records, QList<ProjetRecord>({ sample(), sample() }));
    QCOMPARE(StoredList::records(store).size(), 2);
    QVERIFY(QDir(folder).entryList({ QStringLiteral("Brisaven.ini.*") }).isEmpty()); // nothing left beside it
}

void TestProjects::storeHeldOpenElsewhereIsWaitedFor_data()
{
    // What another program shares of the file it holds open.
    QTest::addColumn<int>("shared");
#ifdef Q_OS_WIN
    QTest::newRow("a reader: reading and writing") << int(FILE_SHARE_READ | FILE_SHARE_WRITE);
    QTest::newRow("a scanner or a backup tool: deletion too") << int(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    QTest::newRow("nothing") << 0;
#else
    QTest::newRow("any") << 0;
#endif
}

void TestProjects::storeHeldOpenElsewhereIsWaitedFor()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows keeps a file that another program holds open from being replaced");
#else
    // Held open as another program would, whatever it shares: waited for, then refused with that
    // cause, never as a right the user lacks.
    QFETCH(int, shared);
    const ProjetStore store(storeFile());
    QCOMPARE(store.append(sample()), std::nullopt);
    const auto hold = [&] {
        return CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(storeFile()).utf16()),
                           GENERIC_READ, DWORD(shared), nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };

    // Held for good: refused with the cause, the store unchanged, nothing left beside it.
    const QByteArray before = contents(storeFile()); // read before a holder that shares nothing
    HANDLE held = hold();
    QVERIFY(held != INVALID_HANDLE_VALUE);
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> refused = store.append(sample());
    CloseHandle(held);
    QCOMPARE(refused.value_or(QString()),
             QStringLiteral("Le projet n'a pas été enregistré : le fichier %1 est ouvert dans un autre programme : "
                            "fermez-le, puis enregistrez de nouveau.")
                 .arg(QDir::toNativeSeparators(storeFile())));
    QVERIFY(clock.elapsed() >= 1500);
    QCOMPARE(contents(storeFile()), before);
    QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini*") }, QDir::Files),
             QStringList({ "Brisaven.ini" }));

    // Held for a moment: the save waits for it and stores the record.
    held = hold();
    QVERIFY(held != INVALID_HANDLE_VALUE);
    QTimer::singleShot(300, [held] { CloseHandle(held); });
    std::optional<QString> waited;
    QThread* saver = QThread::create([&] { waited = store.append(sample()); });
    saver->start();
    QTRY_VERIFY_WITH_TIMEOUT(saver->isFinished(), 10000);
    delete saver;
    QCOMPARE(waited, std::nullopt);
    QCOMPARE(StoredList::records(store).size(), 2);
#endif
}

void TestProjects::leftoversOfOwnSavesAreCleared()
{
    // A save cut short leaves its file; a folder under the old name of such a file is not ours.
    const ProjetStore store(storeFile());
    QCOMPARE(store.append(sample()), std::nullopt);
    QVERIFY(QDir().mkpath(storeFile() + QStringLiteral(".saving")));
    for (const char* left : { ".saving-4242-written", ".saving-4242-whole", ".saving-4242-written.aBcDeF" }) {
        QFile file(storeFile() + QLatin1StringView(left));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nprojet_db=cut");
    }

    QCOMPARE(store.append(sample()), std::nullopt);
    QCOMPARE(StoredList::records(store).size(), 2);
    QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("Brisaven.ini.saving*") }, QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({ QStringLiteral("Brisaven.ini.saving") }));
}

void TestProjects::qtReadsANewNameFromDiskAndForgetsARenamedFile()
{
    // A save proves its file whole by reading it back under a name QSettings has never read, so
    // that it reads the disk and not its cache; and it counts on Qt to see a file renamed away as
    // empty after a sync. Should Qt change either, this fails.
    const QString written = m_dir->filePath(QStringLiteral("written.ini"));
    const QString renamed = m_dir->filePath(QStringLiteral("renamed.ini"));
    QSettings writer(written, QSettings::IniFormat);
    writer.setValue(QStringLiteral("key"), QStringLiteral("first"));
    writer.sync();
    QVERIFY(QFile::rename(written, renamed));
    writer.sync();
    QVERIFY(writer.allKeys().isEmpty());

    // The same size and time, other bytes: only a reading of the disk sees them.
    QFile file(renamed);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    QByteArray bytes = file.readAll();
    bytes.replace("first", "other");
    file.seek(0);
    file.write(bytes);
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QSettings(renamed, QSettings::IniFormat).value(QStringLiteral("key")).toString(), QStringLiteral("other"));
}

void TestProjects::ownerRereadsOnlyAChangedStoreAndAppendsRows()
{
    QTemporaryDir documents;
    PdfApi::setDocumentsDirectory([&] { return documents.path(); });
    const ProjetStore store(storeFile());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(store.append(sample()), std::nullopt);

    SavedProjects owner(store);
    QSignalSpy resets(&owner, &SavedProjects::reset);
    QSignalSpy appended(&owner, &SavedProjects::appended);
    const auto refresh = [&] { QVERIFY(resultOf(owner.refresh())); };
    refresh();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(owner.records().size(), 3);

    // Unchanged: nothing is read again, nothing told but the refresh.
    const QStringList::const_pointer texts = owner.contents().texts.constData();
    refresh();
    QCOMPARE(owner.contents().texts.constData(), texts);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(appended.size(), 0);

    // Saved by another copy: a row at the end, no reset.
    QProcess other;
    other.start(helper(), { storeFile(), QStringLiteral("B"), QStringLiteral("1") });
    QVERIFY(other.waitForFinished(60000));
    refresh();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(appended.size(), 1);
    QCOMPARE(appended.last(), QVariantList({ qsizetype(3), qsizetype(3) }));
    QCOMPARE(owner.records().constLast().name, QStringLiteral("B"));

    // Saved here: a row at the end, and the sheet written after it.
    SaveJob* const save = owner.ask<SaveJob>(sample());
    QCOMPARE(owner.pendingSaves(), 1);
    const std::optional<SaveOutcome> saved = resultOf(save);
    QVERIFY(saved);
    QCOMPARE(appended.last(), QVariantList({ qsizetype(4), qsizetype(4) }));
    QCOMPARE(saved->sheet.path, documents.filePath(QStringLiteral("Brisaven.pdf")));
    QCOMPARE(owner.records(), StoredList::records(store));
    QCOMPARE(owner.pending(), 0);

    // Changed otherwise: the list is read anew.
    QSettings(storeFile(), QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), numberedRecords(2));
    refresh();
    QCOMPARE(resets.size(), 2);
    QCOMPARE(owner.records(), decodedOneByOne(numberedRecords(2)));
    PdfApi::setDocumentsDirectory({});
}

void TestProjects::longListGivesItsBeginningFirst_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("damaged");
    QTest::addColumn<bool>("knownBefore");
    QTest::addColumn<int>("beginning"); // records handed first; -1 when none are

    const int first = static_cast<int>(ProjetStore::beginningSize);
    QTest::newRow("short") << 10 << QList<int>() << false << -1;
    QTest::newRow("as long as a beginning") << first << QList<int>() << false << -1;
    QTest::newRow("long") << first + 100 << QList<int>() << false << first;
    QTest::newRow("damage in the beginning") << first + 100 << QList<int> { 3, 30 } << false << first - 2;
    QTest::newRow("damage further") << first + 100 << QList<int> { first + 50 } << false << first;
    QTest::newRow("decoded before") << first + 100 << QList<int>() << true << -1;
}

void TestProjects::longListGivesItsBeginningFirst()
{
    QFETCH(int, size);
    QFETCH(QList<int>, damaged);
    QFETCH(bool, knownBefore);
    QFETCH(int, beginning);
    QStringList texts = numberedRecords(size);
    for (const int at : damaged)
        texts[at] = QStringLiteral("{\"id\":%1}").arg(at);
    QSettings(storeFile(), QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);
    const ProjetStore store(storeFile());
    const ProjetStore::Contents known = knownBefore ? store.read() : ProjetStore::Contents();

    QList<ProjetStore::Contents> firsts;
    const ProjetStore::Contents all = store.read(&known, [&](const ProjetStore::Contents& first) { firsts.append(first); });
    QCOMPARE(all.records, decodedOneByOne(texts));
    if (beginning < 0) {
        QVERIFY(firsts.isEmpty());
        return;
    }
    // Only complete records, the first of the list, with the texts they come from.
    QCOMPARE(firsts.size(), 1);
    QCOMPARE(firsts[0].records, all.records.mid(0, beginning));
    QCOMPARE(firsts[0].texts, texts.mid(0, ProjetStore::beginningSize));
}

QTEST_GUILESS_MAIN(TestProjects)
#include "test_projects.moc"
