#pragma once

#include "entry_inputs.h"
#include "projet_record.h"

#include <QString>

#include <optional>

class ProjetStore;

// The inputs of the saved projects, one file per project in a folder beside the store, named
// after the record ("Brisaven-inputs/<id>-<digest of its text>.json"); the store's list itself
// never holds them. A file also holds the text of its record, so that it is taken only for that
// record. Every call reads or writes at once, on the calling thread.
class SavedInputs {
public:
    // The folder beside the store's file, or beside the file its link leads to.
    explicit SavedInputs(const ProjetStore& store);
    explicit SavedInputs(QString folder);

    [[nodiscard]] const QString& folder() const { return m_folder; }

    // Where the record's inputs are kept; empty for a record that cannot be stored.
    [[nodiscard]] QString fileName(const ProjetRecord& record) const;

    // Writes the file, whole or not at all. Returns why, in words the user can read, when it
    // could not be written.
    [[nodiscard]] std::optional<QString> write(const ProjetRecord& record, const EntryInputs& inputs) const;

    // What reading a record's inputs found.
    struct Reading {
        // The inputs kept for the record; none for a project saved without them, or damaged ones.
        std::optional<EntryInputs> inputs;
        // The file was there but could not be read: not whole, not the record's, too large to be
        // what the wizard's fields hold. It is kept aside under this name, or left where it was
        // when it could not be moved (empty).
        bool damaged = false;
        QString keptAside;
    };

    // The record's inputs, as they were written for it. A damaged file is moved aside, so that it
    // is told once and never lost.
    [[nodiscard]] Reading read(const ProjetRecord& record) const;

    // Moves the record's file aside as damaged. Returns where it now is; empty when it could not
    // be moved.
    QString keepAside(const ProjetRecord& record) const;

    bool remove(const ProjetRecord& record) const;

private:
    QString m_folder;
};
