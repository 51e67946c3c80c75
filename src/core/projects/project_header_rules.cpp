/*
 * Tests for blankness before length, so that three spaces are reported as a missing field and not
 * accepted as long enough.
 */
#include "project_header_rules.h"

QString ProjectHeaderRules::text(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Champ obligatoire");
    if (text.size() < 3)
        return QStringLiteral("Valeur invalide");
    return {};
}

QString ProjectHeaderRules::date(const QString& text, bool picked)
{
    if (text.trimmed().isEmpty() || !picked)
        return QStringLiteral("Champ obligatoire");
    return {};
}
