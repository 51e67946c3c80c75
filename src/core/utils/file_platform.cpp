#include "file_platform.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <QDeadlineTimer>
#include <QThread>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <filesystem>
#endif

namespace {

#ifdef Q_OS_WIN
constexpr int retryMs = 2000;

const wchar_t* native(const QString& path)
{
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

bool isSharingError(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool isHeldOpen(DWORD error)
{
    return isSharingError(error) || error == ERROR_ACCESS_DENIED;
}

// Opens the file for access, sharing everything, and closes it again: the error when it cannot.
DWORD tryOpening(const QString& path, DWORD access)
{
    const HANDLE file = CreateFileW(native(QDir::toNativeSeparators(path)), access,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    CloseHandle(file);
    return ERROR_SUCCESS;
}

// Whether we may write and delete the file: then a refused replacement is another program's doing
// (one that holds it sharing even its deletion, as scanners and backup tools do, or any holder
// under Wine), not a read-only file or a right we lack.
bool oursToReplace(const QString& path)
{
    return tryOpening(path, GENERIC_WRITE | DELETE) == ERROR_SUCCESS;
}
#endif

}

std::error_code FilePlatform::replace(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    const QDeadlineTimer deadline(retryMs);
    for (;;) {
        if (MoveFileExW(native(source), native(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return {};
        const DWORD error = GetLastError();
        // Access is denied too to a read-only target, which stays so: only a held one is waited for.
        const bool held = isHeldOpen(error)
            && (heldOpenElsewhere(to) || (error == ERROR_ACCESS_DENIED && oursToReplace(to)));
        if (!held)
            return error == ERROR_ACCESS_DENIED ? std::make_error_code(std::errc::permission_denied)
                                                : std::error_code(int(error), std::system_category());
        if (deadline.hasExpired())
            return std::make_error_code(std::errc::device_or_resource_busy);
        QThread::msleep(50);
    }
#else
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    return error;
#endif
}

bool FilePlatform::heldOpenElsewhere([[maybe_unused]] const QString& path)
{
#ifdef Q_OS_WIN
    // Opening it to be deleted, sharing everything, fails only while another handle keeps it
    // from being deleted or renamed.
    return isSharingError(tryOpening(path, DELETE));
#else
    return false;
#endif
}

void FilePlatform::waitForReading([[maybe_unused]] const QString& path)
{
#ifdef Q_OS_WIN
    const QDeadlineTimer deadline(retryMs);
    while (isSharingError(tryOpening(path, GENERIC_READ)) && !deadline.hasExpired())
        QThread::msleep(50);
#endif
}
