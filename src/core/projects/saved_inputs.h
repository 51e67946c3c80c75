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

    // The record's inputs; nothing for a project saved without them, or a file that is not whole.
    [[nodiscard]] std::optional<EntryInputs> read(const ProjetRecord& record) const;

    bool remove(const ProjetRecord& record) const;

private:
    QString m_folder;
};
