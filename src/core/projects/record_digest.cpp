/*
 * The digest follows the text that toJson gives: if that text changes, SavedInputs looks for the
 * inputs under another name.
 */
#include "record_digest.h"

#include <QCryptographicHash>

std::optional<QString> recordDigest(const ProjetRecord& record)
{
    constexpr qsizetype digits = 16;
    const std::optional<QString> text = record.toJson();
    if (!text)
        return std::nullopt;
    const QByteArray digest = QCryptographicHash::hash(text->toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(digest.left(digits));
}
