#pragma once

#include "projet_record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The saved projects: a list of JSON texts under "projet_db" in an INI file of QSettings, oldest
// first. Every call reads or writes the file at once, on the calling thread.
//
// Appending holds a lock of its own across read, append and write, and re-reads the file first,
// so that two running copies of the application both keep their records. The new list is written
// to a file of its own beside the store, synced to disk and read back; only a file proven whole
// then takes the store's place, in one step. A save that fails leaves the store byte for byte as
// it was and says why. A store kept as a link is written where the link leads: the link stays.
//
// A file that cannot be read in full is copied beside it, "Brisaven.ini.damaged-<time>", before
// anything is written over it; a damage that a copy already keeps is not copied again.
class ProjetStore {
public:
    static constexpr const char* key = "projet_db";

    // What a reading found.
    struct Contents {
        // The list as it is stored.
        QStringList texts;
        // Every complete record, in stored order.
        QList<ProjetRecord> records;
        // The elements that are not complete records, in stored order.
        QStringList unreadable;
        // Some elements, or part of the file, could not be read.
        bool damaged = false;
        // Where the file as it was is kept, when damaged; empty when no copy could be made.
        QString keptCopy;
        // Why nothing at all could be read (a folder in the file's place, no right to read it).
        std::optional<QString> failure;
    };

    // What tells one state of the file from another, without reading it.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        QDateTime changed;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    // The user's store: "Brisaven/Brisaven.ini" in the user's configuration folder.
    [[nodiscard]] static QString userFileName();

    // What the user is told of a damaged store file kept at this path.
    [[nodiscard]] static QString damagedNotice(const QString& keptCopy);

    explicit ProjetStore(QString fileName = userFileName());

    [[nodiscard]] const QString& fileName() const { return m_fileName; }
    // The file read and replaced: the store's own, or the one its link leads to.
    [[nodiscard]] QString targetFileName() const;

    // Appends the record's text at the end of the list. Returns a message the user can read when
    // nothing was stored. When this save had to keep a damaged file aside first, keptCopy
    // receives the copy's path. After a save, after receives the list as it now stands; the
    // records already decoded in known are not decoded again.
    [[nodiscard]] std::optional<QString> append(const ProjetRecord& record, QString* keptCopy = nullptr,
                                                Contents* after = nullptr, const Contents* known = nullptr) const;

    // A list read from its start longer than this hands its first elements, decoded, to a
    // Beginning before the rest is decoded: enough cards for a screen, shown a moment earlier.
    static constexpr qsizetype beginningSize = 256;
    using Beginning = std::function<void(const Contents& first)>;

    // Every complete record, and what could not be read. A damaged file is copied aside (once)
    // so that the user can be told where it is kept. The texts that begin the list as they did
    // in known are not decoded again.
    [[nodiscard]] Contents read(const Contents* known = nullptr, const Beginning& beginning = {}) const;

    // The state of the file now; equal stamps mean that a reading would find the same list.
    [[nodiscard]] Stamp stamp() const;

private:
    QString m_fileName;
};
