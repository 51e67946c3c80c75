#pragma once

#include "projet_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The saved projects: a list of JSON texts under "projet_db" in an INI file of QSettings,
// oldest first. Appending holds a lock of its own across read, append and write, and re-reads
// the file first, so that two running copies of the application both keep their records; the
// file itself is replaced atomically by QSettings.
class ProjetStore {
public:
    static constexpr const char* key = "projet_db";

    // The user's store: "Brisaven/Brisaven.ini" in the user's configuration folder.
    [[nodiscard]] static QString userFileName();

    explicit ProjetStore(QString fileName = userFileName());

    [[nodiscard]] const QString& fileName() const { return m_fileName; }

    // Appends the record's text at the end of the list. Returns a message the user can read
    // when nothing was stored.
    [[nodiscard]] std::optional<QString> append(const ProjetRecord& record) const;

    // Every complete record, in stored order; an element that is not one is passed over.
    [[nodiscard]] QList<ProjetRecord> readAll() const;

    // The stored texts as they are.
    [[nodiscard]] QStringList texts() const;

private:
    QString m_fileName;
};
