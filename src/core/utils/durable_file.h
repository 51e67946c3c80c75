#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Small files written so that a crash or a power cut finds either the old file or the new one,
// whole: the bytes go to a file of their own beside the target, reach the disk, take the target's
// name in one step, and the folder's list of names reaches the disk after them.
namespace DurableFile {

// Writes bytes as the file at path, creating its folder. Returns why, in words the user can read,
// when the file could not be written; path is then as it was.
[[nodiscard]] std::optional<QString> write(const QString& path, const QByteArray& bytes);

// Removes the file, for good once this returns. Returns false when it is still there.
bool remove(const QString& path);

// Whether the bytes of a file written some other way are on the disk, not only in the system's
// memory, so that a power cut after it takes another name finds it whole. (QSaveFile syncs its
// own files, but lets a failure to sync pass.)
[[nodiscard]] bool syncFile(const QString& path);

// The folder's list of names on the disk too, so that a rename or a removal outlives a power cut.
void syncFolder(const QString& folder);

} // namespace DurableFile
