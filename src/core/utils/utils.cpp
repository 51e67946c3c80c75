/*
 * Joins a date's plain numbers with slashes; an invalid date gives 0/0/0.
 */
#include "utils.h"

QString Utils::formatDate(QDate date)
{
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}
