#pragma once

#include "projet_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QThreadPool;

// The saved projects: a list of JSON texts under "projet_db" in an INI file of QSettings,
// oldest first. Appending holds a lock of its own across read, append and write, and re-reads
// the file first, so that two running copies of the application both keep their records. The
// new list is written to a file of its own, which then takes the store's name in one step: a
// save that fails leaves the store, and this process's view of it, exactly as they were.
// Reading never writes the store. The texts last read in this process are kept decoded, so that
// reading an unchanged store again decodes nothing, and a store that grew only its new texts.
//
// A file that cannot be read in full is copied beside it, "Brisaven.ini.damaged-<time>", before
// anything is written over it; a damage that a copy already keeps is not copied again.
class ProjetStore {
public:
    static constexpr const char* key = "projet_db";

    // What a reading found.
    struct Contents {
        // Every complete record, in stored order.
        QList<ProjetRecord> records;
        // Some elements, or part of the file, could not be read.
        bool damaged = false;
        // Where the file as it was is kept, when damaged; empty when no copy could be made.
        QString keptCopy;
        // Why nothing at all could be read (a folder in the file's place, no right to read it).
        std::optional<QString> failure;
    };

    // The user's store: "Brisaven/Brisaven.ini" in the user's configuration folder.
    [[nodiscard]] static QString userFileName();

    // What the user is told of a damaged store file kept at this path.
    [[nodiscard]] static QString damagedNotice(const QString& keptCopy);

    explicit ProjetStore(QString fileName = userFileName());

    [[nodiscard]] const QString& fileName() const { return m_fileName; }

    // Appends the record's text at the end of the list. Returns a message the user can read
    // when nothing was stored. When this save had to keep a damaged file aside first, keptCopy
    // receives the copy's path.
    [[nodiscard]] std::optional<QString> append(const ProjetRecord& record, QString* keptCopy = nullptr) const;

    // Every complete record, and what could not be read. A damaged file is copied aside (once)
    // so that the user can be told where it is kept.
    [[nodiscard]] Contents read() const;

    // The beginning of what read() gives, for a first look at a long list: its first complete
    // records, as many as asked, and the texts after them, still to be decoded. When those are
    // none, contents is what read() gives; else only read() tells whether the rest holds
    // elements that are not records, and the damage they make.
    struct Beginning {
        Contents contents;
        QStringList rest;
    };
    [[nodiscard]] Beginning readBeginning(qsizetype count) const;

    // The threads that read stores in the background. They are not Qt's shared ones, which
    // painting uses too: a long reading there would hold up the drawing of the window.
    [[nodiscard]] static QThreadPool& readers();

    // Starts reading the store on a worker thread and returns. A reading made later in this
    // process, the projects page's included, still reads the file as it is then, but finds what
    // has not changed already decoded.
    void preload() const;

    // Every complete record, in stored order; an element that is not one is passed over.
    [[nodiscard]] QList<ProjetRecord> readAll() const;

    // The stored texts as they are.
    [[nodiscard]] QStringList texts() const;

private:
    QString m_fileName;
};
