/*
 * Builds project records in a loop, turns each into its JSON text and stores the whole list under
 * the key of ProjetStore, giving the save and search benches a large store to start from.
 */
#pragma once

#include "projects/projet_record.h"
#include "projects/projet_store.h"

#include <QDate>
#include <QSettings>
#include <QString>
#include <QStringList>

// Writes a store file of count projects, alike but for their numbers, texts and dates.
inline void writeSampleStore(const QString& fileName, int count)
{
    QStringList texts;
    texts.reserve(count);
    // Day and month wrap separately, and the day stops at 28 so that the date exists in every
    // month: i = 27 gives 28 April 2026.
    for (int i = 0; i < count; ++i)
        texts.append(*ProjetRecord::make({ 1200.5 + i, 830, 412.25, 96, 40, 650, 1040, 300 },
                                         QStringLiteral("climatiseur cassette"),
                                         QStringLiteral("Société cliente n° %1").arg(i),
                                         QStringLiteral("Bureau du directeur, étage %1").arg(i % 12),
                                         QDate(2026, 1 + i % 12, 1 + i % 28))
                          .toJson());
    // Replaces any list already under the key; the temporary QSettings writes the file when it is
    // destroyed, at the end of this statement.
    QSettings(fileName, QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);
}
