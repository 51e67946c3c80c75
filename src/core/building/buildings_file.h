#pragma once

#include "building.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ProjetStore;

// The user's buildings, kept in one file beside the store's: "Brisaven-buildings.json" beside
// "Brisaven.ini" (beside the file its link leads to, under that file's name), a JSON object
// {"version": 1, "buildings": [...]} read whole and written whole by DurableFile. Every call reads
// or writes at once, on the calling thread.
//
// Two copies of the application on one store keep every building: a change is a function of the
// list, which is read afresh and written back under a lock of the file's own, as the store appends,
// so that each copy changes the list the other one wrote. A file that cannot be read in full is
// copied beside it, "Brisaven-buildings.json.damaged-<time>", once per damage, as the store's file
// is; the buildings that could be read are kept, and the next change writes them alone.
class BuildingsFile {
public:
    static constexpr int version = 1;

    // The file beside the store's.
    explicit BuildingsFile(const ProjetStore& store);
    explicit BuildingsFile(QString fileName);

    [[nodiscard]] const QString& fileName() const { return m_fileName; }

    // What a reading found.
    struct Reading {
        // Every building that could be read, in the file's order; none when there is no file.
        QList<Building> buildings;
        // Some buildings, or the whole file, could not be read.
        bool damaged = false;
        // Where the damaged file is kept as it was; empty when no copy could be made.
        QString keptCopy;
        // What the user is told: the damage and where its copy is, or why nothing could be read.
        std::optional<QString> notice;
    };

    [[nodiscard]] Reading read() const;

    // What a change makes of the list as it stands: one of BuildingList's changes.
    using Change = std::function<QList<Building>(const QList<Building>&)>;

    struct Changed {
        // The list as it now stands; when the change failed, the list as it was read, if it could be.
        QList<Building> buildings;
        // Why the change was not kept, for the user; the file is then as it was.
        std::optional<QString> failure;
        // A damaged file that this change copied aside before writing over it.
        QString keptCopy;
    };

    // Reads the file afresh under the lock, makes the change and writes the list whole, unless the
    // change left it as it was.
    [[nodiscard]] Changed change(const Change& change) const;

private:
    QString m_fileName;
};
