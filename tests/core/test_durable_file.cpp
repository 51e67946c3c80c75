#include "file_bytes.h"
#include "disk_faults.h"
#include "utils/durable_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

using FileBytes::contents;
using FileBytes::writeFile;

// Where each step of a traced process happened, found in order in strace's lines.
class Trace {
public:
    explicit Trace(QStringList lines)
        : m_lines(std::move(lines))
    {
    }

    // The first line at or after the current place that matches; the place moves past it.
    // Captures of the match are kept for the following patterns, as \1 and so on.
    bool next(const QString& pattern, QStringList* captured = nullptr)
    {
        const QRegularExpression expression(pattern);
        for (; m_at < m_lines.size(); ++m_at) {
            const QRegularExpressionMatch match = expression.match(m_lines[m_at]);
            if (match.hasMatch()) {
                if (captured)
                    *captured = match.capturedTexts().mid(1);
                ++m_at;
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] QString where() const { return m_lines.mid(0, 400).join(u'\n'); }

private:
    QStringList m_lines;
    qsizetype m_at = 0;
};

#ifdef Q_OS_LINUX
// What the system tells of a folder while it is watched (inotify), one line per event: its kind
// and the name it concerns, "." for the folder itself. The name of the target is "target"; a file
// written beside it is "beside", under a name made from the target's or while it has none yet
// (O_TMPFILE: the system tells "#" and its number). Seen from outside, with no tool: any user may
// watch a folder of their own.
class FolderEvents {
public:
    FolderEvents(const QString& folder, const QString& target)
        : m_handle(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_target(target)
    {
        if (m_handle >= 0)
            m_watched = inotify_add_watch(m_handle, QFile::encodeName(folder).constData(), IN_ALL_EVENTS) >= 0;
    }
    ~FolderEvents()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    [[nodiscard]] bool watched() const { return m_watched; }

    // Every event told since the last call, oldest first.
    QStringList take()
    {
        static const std::pair<uint32_t, const char*> kinds[] {
            { IN_CREATE, "created" },  { IN_OPEN, "opened" },        { IN_MODIFY, "written" },
            { IN_ACCESS, "read" },     { IN_CLOSE_WRITE, "closed" }, { IN_CLOSE_NOWRITE, "closed" },
            { IN_MOVED_FROM, "moved from" }, { IN_MOVED_TO, "moved to" }, { IN_DELETE, "removed" },
            { IN_ATTRIB, "changed" },
        };
        QStringList events;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t got; (got = ::read(m_handle, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                const QString name = event->len > 0 ? QFile::decodeName(event->name) : QStringLiteral(".");
                const QString who = name == m_target ? QStringLiteral("target")
                    : name.startsWith(m_target) || name.startsWith(u'#') ? QStringLiteral("beside")
                                                                         : name;
                for (const auto& [mask, kind] : kinds)
                    if (event->mask & mask)
                        events.append(QString::fromLatin1(kind) + u' ' + who);
            }
        }
        return events;
    }

private:
    int m_handle;
    bool m_watched = false;
    QString m_target;
};
#endif

QString quoted(const QString& path)
{
    return QRegularExpression::escape(u'"' + path + u'"');
}

}

// The one place that writes files whole: what a failed write leaves, on a disk that refuses
// bytes (a file-size limit, for any user; a small file system where one can be mounted), and the
// order of its steps, which is what makes a power cut safe.
class TestDurableFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void qtSaveFileStillTrustsAFailedWrite();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void fullSmallDiskKeepsTheOldFile();
    void stepsSeenFromTheFolder_data();
    void stepsSeenFromTheFolder();
    void writesWhereALinkLeads();
    void stepsReachTheDiskInOrder_data();
    void stepsReachTheDiskInOrder();

private:
    [[nodiscard]] static QString helper() { return QCoreApplication::applicationDirPath() + QStringLiteral("/disk_helper"); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDurableFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDurableFile::qtSaveFileStillTrustsAFailedWrite()
{
    // Why DurableFile does not use QSaveFile: a write that fits Qt's buffer fails only when
    // commit() flushes it, and commit() reports success and puts the short file in place. When
    // this fails, Qt keeps its word again, and DurableFile::write may go back to QSaveFile.
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    const QString path = m_dir->filePath(QStringLiteral("draft.json"));
    QVERIFY(writeFile(path, QByteArray(100, 'o')));
    bool committed = false;
    qint64 written = 0;
    {
        const DiskFaults::FileSizeLimit limit(1000);
        QVERIFY(limit.active());
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        written = file.write(QByteArray(2000, 'n'));
        committed = file.commit();
    }
    QCOMPARE(written, 2000);
    QVERIFY2(committed, "QSaveFile::commit() now reports a failed write");
    QVERIFY(QFileInfo(path).size() < 2000);
}

void TestDurableFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    // Within Qt's write buffer, the bytes reach the file only at the flush; past it, at once.
    QTest::newRow("a draft, 2 kB") << 2000;
    QTest::newRow("a sheet, 200 kB") << 200'000;
}

void TestDurableFile::failedWriteKeepsTheOldFile()
{
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    QFETCH(int, size);
    const QString path = m_dir->filePath(QStringLiteral("kept/draft.json"));
    const QByteArray old(100, 'o');
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(writeFile(path, old));

    std::optional<QString> failure;
    {
        const DiskFaults::FileSizeLimit limit(1000);
        QVERIFY(limit.active());
        failure = DurableFile::write(path, QByteArray(size, 'n'));
    }
    QCOMPARE(failure.value_or(QString()),
             QStringLiteral("le fichier %1 ne peut pas être écrit.").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(contents(path), old);
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList { "draft.json" });

    // Once the disk takes it, the same write replaces the file whole.
    QCOMPARE(DurableFile::write(path, QByteArray(size, 'n')), std::nullopt);
    QCOMPARE(contents(path), QByteArray(size, 'n'));
}

void TestDurableFile::fullSmallDiskKeepsTheOldFile()
{
#ifdef Q_OS_WIN
    QSKIP("no small file system can be mounted here on Windows; the Linux build runs this");
#endif
    // A small file system of the helper's own, filled up but for 8 KiB: the new file does not
    // fit beside the old one.
    const QString script = QStringLiteral(
        "set -e\n"
        "mount -t tmpfs -o size=64k tmpfs \"$1\"\n"
        "head -c 100 /dev/zero | tr '\\0' o > \"$1/draft.json\"\n"
        "avail=$(df -k --output=avail \"$1\" | tail -n 1)\n"
        "dd if=/dev/zero of=\"$1/filler\" bs=1024 count=$((avail - 8)) status=none\n"
        "\"$2\" write \"$1/draft.json\" 20000 > \"$3/said.txt\"\n"
        "cp \"$1/draft.json\" \"$3/after.json\"\n"
        "ls -A \"$1\" > \"$3/left.txt\"\n");
    const QString disk = m_dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    QProcess run;
    run.start(QStringLiteral("unshare"), { QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                           QStringLiteral("sh"), disk, helper(), m_dir->path() });
    if (!run.waitForFinished(60'000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("no small file system of our own here (unshare -rm and a tmpfs mount): ")
                         + QString::fromLocal8Bit(run.readAllStandardError()).trimmed()
                         + QStringLiteral("; the file-size limit covers the same failure for any user")));
    const QString said = QString::fromUtf8(contents(m_dir->filePath(QStringLiteral("said.txt")))).trimmed();
    QVERIFY2(said.endsWith(QStringLiteral("/disk/draft.json ne peut pas être écrit : l'espace disque est insuffisant.")), qPrintable(said));
    QCOMPARE(contents(m_dir->filePath(QStringLiteral("after.json"))), QByteArray(100, 'o'));
    QCOMPARE(QString::fromUtf8(contents(m_dir->filePath(QStringLiteral("left.txt")))).split(u'\n', Qt::SkipEmptyParts),
             QStringList({ "draft.json", "filler" }));
}

void TestDurableFile::stepsSeenFromTheFolder_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit"); // no file may grow past this many bytes; 0: no limit
    // Within Qt's write buffer, the bytes reach the file only at the flush; past it, at once,
    // and a write cut short says so when it returns.
    QTest::newRow("a draft, 2 kB, written") << 2000 << 0;
    QTest::newRow("a sheet, 200 kB, written") << 200'000 << 0;
    QTest::newRow("a draft, 2 kB, cut short") << 2000 << 1000;
    QTest::newRow("a sheet, 200 kB, cut short") << 200'000 << 1000;
}

void TestDurableFile::stepsSeenFromTheFolder()
{
    // The order of a write as the folder sees it, for any user and with no tool: the bytes are
    // written beside the file, read back once they are all written, and only then take the file's
    // name, after which the folder is opened to sync its names. A write cut short is given up as
    // soon as it is known to be: its file goes unread, never named as the target.
#ifndef Q_OS_LINUX
    QSKIP("the folder's events are watched through Linux's inotify; the Linux build runs this");
#else
    QFETCH(int, size);
    QFETCH(int, limit);
    const QString folder = m_dir->filePath(QStringLiteral("kept"));
    const QString path = folder + QStringLiteral("/draft.json");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(path, QByteArray(100, 'o')));

    FolderEvents events(folder, QStringLiteral("draft.json"));
    QVERIFY(events.watched());
    std::optional<QString> failure;
    {
        std::optional<DiskFaults::FileSizeLimit> full;
        if (limit > 0) {
            full.emplace(limit);
            QVERIFY(full->active());
        }
        failure = DurableFile::write(path, QByteArray(size, 'n'));
    }
    const QStringList seen = events.take();
    const QString told = seen.join(QStringLiteral(", "));
    const auto first = [&](const QString& event) { return seen.indexOf(event); };
    const auto last = [&](const QString& event) { return seen.lastIndexOf(event); };

    QVERIFY2(first(QStringLiteral("written beside")) >= 0, qPrintable(told));
    QVERIFY2(first(QStringLiteral("written target")) < 0, qPrintable(told));
    if (limit > 0) {
        QVERIFY(failure);
        QVERIFY2(first(QStringLiteral("read beside")) < 0, qPrintable(told));
        QVERIFY2(first(QStringLiteral("moved from beside")) < 0 && first(QStringLiteral("moved to target")) < 0, qPrintable(told));
        QCOMPARE(contents(path), QByteArray(100, 'o'));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "draft.json" });
        return;
    }
    QCOMPARE(failure, std::nullopt);
    const qsizetype readBack = first(QStringLiteral("read beside"));
    const qsizetype named = first(QStringLiteral("moved to target"));
    QVERIFY2(readBack > last(QStringLiteral("written beside")), qPrintable(told));
    QVERIFY2(named > readBack && first(QStringLiteral("moved from beside")) == named - 1, qPrintable(told));
    QVERIFY2(last(QStringLiteral("read beside")) < named, qPrintable(told));
    QVERIFY2(last(QStringLiteral("opened .")) > named, qPrintable(told));
    QCOMPARE(contents(path), QByteArray(size, 'n'));
#endif
}

void TestDurableFile::writesWhereALinkLeads()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shortcut on Windows, not a symbolic link");
#endif
    const QString real = m_dir->filePath(QStringLiteral("dotfiles/draft.json"));
    const QString link = m_dir->filePath(QStringLiteral("draft.json"));
    QVERIFY(QDir().mkpath(QFileInfo(real).absolutePath()));
    QVERIFY(writeFile(real, "old"));
    QVERIFY(QFile::link(real, link));
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    QCOMPARE(DurableFile::write(link, "new"), std::nullopt);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contents(real), QByteArray("new"));
    constexpr auto rights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(real) & rights, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

void TestDurableFile::stepsReachTheDiskInOrder_data()
{
    QTest::addColumn<QString>("verb");
    QTest::newRow("a small file, as a draft") << "write";
    QTest::newRow("the projects file") << "append";
}

void TestDurableFile::stepsReachTheDiskInOrder()
{
    // A power cut at any moment finds the old file or the new one, whole, only if the new bytes
    // are on the disk and proven before the file takes its name, and the name is on the disk
    // before the write is called done. strace shows the order of the calls that do it.
    QFETCH(QString, verb);
#ifdef Q_OS_WIN
    QSKIP("strace is Linux's: the order of the writes is seen in the Linux build");
#endif
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed: the order of the writes cannot be seen here");
    const QString target = m_dir->filePath(QStringLiteral("Brisaven.ini"));
    const QString log = m_dir->filePath(QStringLiteral("trace.txt"));
    if (verb == QLatin1StringView("append")) // a store to rewrite, as most saves find
        QCOMPARE(DiskFaults::run(helper(), { verb, target, QStringLiteral("first") }).out, QStringLiteral("done"));
    const DiskFaults::Ran ran = DiskFaults::run(
        strace, { QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), log,
                  QStringLiteral("-e"), QStringLiteral("trace=openat,read,write,fsync,fdatasync,rename,renameat,renameat2"),
                  helper(), verb, target, verb == QLatin1StringView("write") ? QStringLiteral("2000") : QStringLiteral("second") },
        // The leak checker cannot run under a tracer.
        DiskFaults::withEnvironment({ QStringLiteral("ASAN_OPTIONS=detect_leaks=0") }));
    if (!ran.finished || ran.exitCode != 0)
        QSKIP(qPrintable(QStringLiteral("strace cannot trace here: ") + ran.errors));
    QCOMPARE(ran.out, QStringLiteral("done"));

    Trace trace(QString::fromUtf8(contents(log)).split(u'\n'));
    QStringList fd;
    QStringList names;
    if (verb == QLatin1StringView("write")) {
        // A file of no name (O_TMPFILE) where the system has them, else one under a name of its own.
        QVERIFY2(trace.next(QStringLiteral("openat\\(AT_FDCWD, (?:%1|%2\\.\\w+\"), .*(?:O_TMPFILE|O_CREAT).* = (\\d+)$")
                                .arg(quoted(m_dir->path()), QRegularExpression::escape(u'"' + target)), &names),
                 qPrintable(trace.where()));
        const QString handle = names[0];
        QVERIFY2(trace.next(QStringLiteral("write\\(%1, ").arg(handle)), "the bytes are written");
        QVERIFY2(trace.next(QStringLiteral("fsync\\(%1\\)").arg(handle)), "then synced to the disk");
        QVERIFY2(trace.next(QStringLiteral("read\\(%1, \"ddd").arg(handle)), "then read back");
        QVERIFY2(trace.next(QStringLiteral("rename(?:at2?)?\\(.*%1\\.\\w+\", .*%2").arg(QRegularExpression::escape(u'"' + target), quoted(target))),
                 "then renamed over the file");
    } else {
        const QString whole = QStringLiteral("%1.saving-\\d+-whole").arg(QRegularExpression::escape(target));
        QVERIFY2(trace.next(QStringLiteral("rename(?:at2?)?\\(.*-written\", .*\"(%1)\"").arg(whole), &names), qPrintable(trace.where()));
        const QString written = QRegularExpression::escape(u'"' + names[0] + u'"');
        QVERIFY2(trace.next(QStringLiteral("openat\\(AT_FDCWD, %1, O_RDWR.* = (\\d+)$").arg(written), &fd), "the new list is opened");
        QVERIFY2(trace.next(QStringLiteral("fsync\\(%1\\)").arg(fd[0])), "and synced to the disk");
        QVERIFY2(trace.next(QStringLiteral("openat\\(AT_FDCWD, %1, O_RDONLY.* = (\\d+)$").arg(written), &fd), "then opened again");
        QVERIFY2(trace.next(QStringLiteral("read\\(%1, \"\\[General\\]").arg(fd[0])), "and read back");
        QVERIFY2(trace.next(QStringLiteral("rename(?:at2?)?\\(.*%1.*%2").arg(written, quoted(target))), "then renamed over the store");
    }
    QVERIFY2(trace.next(QStringLiteral("openat\\(AT_FDCWD, %1, O_RDONLY\\|O_DIRECTORY.* = (\\d+)$").arg(quoted(m_dir->path())), &fd),
             "then the folder is opened");
    QVERIFY2(trace.next(QStringLiteral("fsync\\(%1\\)").arg(fd[0])), "and its names synced to the disk");
}

QTEST_GUILESS_MAIN(TestDurableFile)
#include "test_durable_file.moc"
