#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <system_error>

// Small files written so that a crash, a power cut or a full disk finds either the old file or
// the new one, whole: the bytes go to a file of their own beside the target, reach the disk, are
// read back, take the target's name in one step, and the folder's list of names reaches the disk
// after them. The one place that replaces a file: every other writer goes through here.
namespace DurableFile {

// Writes bytes as the file at path (where it leads, when it is a link), creating its folder.
// Returns why, in words the user can read, when the file could not be written; path is then as
// it was, byte for byte. A file that another program holds says so, and that the user should close
// it, then do what again says.
[[nodiscard]] std::optional<QString> write(const QString& path, const QByteArray& bytes,
                                           const QString& again = QStringLiteral("réessayez"));

// The words for a file that another program holds open: close it, then do what again says
// ("enregistrez de nouveau").
[[nodiscard]] QString heldFailure(const QString& file, const QString& again);

// Removes the file, for good once this returns. Returns false when it is still there.
bool remove(const QString& path);

// Whether the bytes of a file written some other way are on the disk, not only in the system's
// memory, so that a power cut after it takes another name finds it whole.
[[nodiscard]] bool syncFile(const QString& path);

// The folder's list of names on the disk too, so that a rename or a removal outlives a power cut.
void syncFolder(const QString& folder);

// Gives the file from the name to in one step, replacing what was there; from is then gone. On
// Windows a target held open elsewhere is waited for a moment (FilePlatform::replace). The
// folder is not synced: call syncFolder once every name is in place.
[[nodiscard]] std::error_code replace(const QString& from, const QString& to);

// Where a link leads, followed to its end; the path itself when it is no link.
[[nodiscard]] QString resolved(const QString& path);

// Whether the volume of the folder has less than needed bytes free.
[[nodiscard]] bool lacksRoom(const QString& folder, qint64 needed);

// Why a file of about needed bytes could not be written there, for the user: the lack of room or
// of rights when that is what its folder shows, else only that it could not be written.
[[nodiscard]] QString writeFailure(const QString& file, qint64 needed);

// Why a file that is there cannot be read at all, for the user: a folder in its place, no right to
// read it, another program holding it, or only that it cannot be opened.
[[nodiscard]] QString readFailure(const QString& file);

} // namespace DurableFile
