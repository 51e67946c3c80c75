#pragma once

#include "projects/projet_record.h"
#include "projects/projet_store.h"

#include <QList>
#include <QSettings>
#include <QStringList>

// What a store's file holds, read as the tests' witness: straight through QSettings, without the
// store's own reading, which copies a damaged file aside.
namespace StoredList {

// The list's elements, in order.
inline QStringList texts(const ProjetStore& store)
{
    return QSettings(store.fileName(), QSettings::IniFormat).value(QLatin1StringView(ProjetStore::key)).toStringList();
}

// The list's complete records, in order.
inline QList<ProjetRecord> records(const ProjetStore& store)
{
    QList<ProjetRecord> records;
    for (const QString& text : texts(store))
        if (std::optional<ProjetRecord> record = ProjetRecord::fromJson(text))
            records.append(*record);
    return records;
}

} // namespace StoredList
