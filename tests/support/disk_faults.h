#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <QtTest/qtestcase.h>

#ifndef Q_OS_WIN
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

// Ways to make a real write fail, for the tests of what a failed write leaves: each works for
// root and for any user, without namespaces or mounts. Windows has neither file-size limits nor
// users to become: a test that needs them skips there, and runs in the Linux build.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() QSKIP("Windows has no file-size limit to make a write fail part way; the Linux build runs this")
#else
#define SKIP_WITHOUT_FILE_SIZE_LIMIT()
#endif

namespace DiskFaults {

#ifdef Q_OS_WIN
using rlim_t = qint64;
constexpr int unprivileged = 0;
#else
// The user that a process started as root gives itself up to, so that rights bind it.
constexpr uid_t unprivileged = 65534;
#endif

// While it lives, no file of this process may grow past limit bytes: a write beyond it fails part
// way with "File too large", as one on a full disk fails with "No space left on device".
class FileSizeLimit {
public:
    explicit FileSizeLimit([[maybe_unused]] rlim_t limit)
    {
#ifndef Q_OS_WIN
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = m_previous;
        tiny.rlim_cur = limit;
        m_active = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
#endif
    }
    ~FileSizeLimit()
    {
#ifndef Q_OS_WIN
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
#endif
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    [[nodiscard]] bool active() const { return m_active; }

private:
#ifndef Q_OS_WIN
    rlimit m_previous {};
    void (*m_handler)(int) = nullptr;
#endif
    bool m_active = false;
};

// What a program run by run() printed, and how it ended.
struct Ran {
    bool finished = false;
    int exitCode = -1;
    QString out;  // its standard output, trimmed
    QString errors;
};

struct Limits {
    qint64 fileSize = -1;  // no file of the program may grow past this many bytes; -1: no limit
    bool asUser = false;   // run as root, the program gives root up first
    QStringList environment; // "NAME=value" set for the program
};

// A run as a user whom rights bind: as root, the program gives root up first.
inline Limits asUser()
{
    Limits limits;
    limits.asUser = true;
    return limits;
}

// A run with these variables set.
inline Limits withEnvironment(QStringList environment)
{
    Limits limits;
    limits.environment = std::move(environment);
    return limits;
}

// Hands the folder and everything in it to the user that asUser runs as, when we are root.
inline bool handToUser([[maybe_unused]] const QString& folder)
{
#ifdef Q_OS_WIN
    return true;
#else
    if (geteuid() != 0)
        return true;
    bool handed = ::chown(QFile::encodeName(folder).constData(), unprivileged, unprivileged) == 0;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        handed = ::lchown(QFile::encodeName(it.next()).constData(), unprivileged, unprivileged) == 0 && handed;
    return handed;
#endif
}

inline Ran run(const QString& program, const QStringList& arguments, Limits limits = {})
{
    QProcess process;
#ifndef Q_OS_WIN
    process.setChildProcessModifier([limits] {
        if (limits.fileSize >= 0) {
            std::signal(SIGXFSZ, SIG_IGN); // kept across exec
            rlimit limit {};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(limits.fileSize);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(97);
        }
        if (limits.asUser && geteuid() == 0) {
            // Never go on as root when root could not be given up.
            if (setgroups(0, nullptr) != 0 || setgid(unprivileged) != 0 || setuid(unprivileged) != 0 || geteuid() == 0)
                _exit(98);
        }
    });
#endif
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : limits.environment)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Ran ran;
    ran.finished = process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit;
    ran.exitCode = process.exitCode();
    ran.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    ran.errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return ran;
}

} // namespace DiskFaults
