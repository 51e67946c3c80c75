#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <optional>

// The store's file as a whole: replacing it in one step, and keeping a damaged one aside.
namespace StoreFile {

// Writes the settings read from the store, with the new list, to a file of its own beside the
// store; proves the list whole by reading it back, under a name QSettings has never read, after
// it has reached the disk; then gives it the store's name in one step. Nothing is ever written
// under the store's own name, so that a failure, told in the user's words, leaves the store as it
// was. needed is about the size of the new file. Runs under the store's append lock.
[[nodiscard]] std::optional<QString> replace(const QSettings& stored, const QStringList& list, const QString& target,
                                             qint64 needed);

// Why the file may not be replaced, before anything is tried: it is read-only, whoever we are.
[[nodiscard]] std::optional<QString> refusal(const QString& target);

struct Kept {
    QString path;                   // empty when no copy could be made
    bool madeNow = false;
    std::optional<QString> failure; // why no copy could be made
};

// Keeps the damaged store file beside it ("<file>.damaged-<time>"), unless the newest copy already
// keeps this damage: the same bytes, or, when the whole file was read (not partRead), every
// element of the list that is not a record. Runs under the append lock, so that no save changes
// the file meanwhile.
[[nodiscard]] Kept keepAside(const QString& fileName, bool partRead, const QStringList& unreadable);

} // namespace StoreFile
