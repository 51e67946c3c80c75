/*
 * Makes project records and converts them to and from their JSON text. toJson() writes the text by
 * hand, which fixes the order of the members and the form of the numbers; fromJson() goes through
 * Qt's parser and finds members by name, in whatever order. Both take the totals' names from
 * valueKeys, so a name changed there makes the texts already stored unreadable.
 */
#include "projet_record.h"

#include "text/number_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

constexpr std::array<const char*, 8> valueKeys { "val1", "val2", "val3", "val4", "val5", "val6", "val7", "val8" };

// A JSON string with only what JSON requires escaped: the quotation mark, the backslash, the
// control characters, and (so that the text stays valid UTF-8) a surrogate without its pair.
void appendJsonString(QString& out, const QString& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c == u'"') {
            out += u"\\\"";
        } else if (c == u'\\') {
            out += u"\\\\";
        } else if (u == u'\b') {
            out += u"\\b";
        } else if (u == u'\f') {
            out += u"\\f";
        } else if (u == u'\n') {
            out += u"\\n";
        } else if (u == u'\r') {
            out += u"\\r";
        } else if (u == u'\t') {
            out += u"\\t";
        } else if (u < 0x20
                   || (c.isHighSurrogate() && (i + 1 == text.size() || !text[i + 1].isLowSurrogate()))
                   || (c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate()))) {
            out += u"\\u";
            // Four hexadecimal digits, the highest first: for 0x001F the shifts 12, 8, 4 and 0
            // give 0, 0, 1 and f.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QChar(hex[(u >> shift) & 0xF]);
        } else {
            out += c;
        }
    }
    out += u'"';
}

}

ProjetRecord ProjetRecord::make(const std::array<double, 8>& totals, const QString& clim, const QString& name,
                                const QString& projet, QDate date, const QDateTime& savedAt)
{
    // The id is the moment of saving, in milliseconds since the start of 1970 UTC.
    return { savedAt.toMSecsSinceEpoch(), totals, clim, name, projet, dateText(date) };
}

QString ProjetRecord::dateText(QDate date)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The year is added as a plain number, without the zeros that "yyyy" would put before a year
    // of fewer than four digits.
    return english.toString(date, QStringLiteral("dddd dd MMM ")) + QString::number(date.year());
}

std::optional<QString> ProjetRecord::toJson() const
{
    QString json;
    // Only a first guess that spares reallocations: escapes may make the text longer, and the
    // string then grows.
    json.reserve(256 + clim.size() + name.size() + projet.size() + date.size());
    json += u"{\"id\":";
    json += QString::number(id);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // One such total is enough to give up the whole text.
        if (!std::isfinite(values[i]))
            return std::nullopt;
        json += u",\"";
        json += QLatin1StringView(valueKeys[i]);
        json += u"\":";
        json += QString::fromStdString(numberText(values[i]));
    }
    const std::pair<const char16_t*, const QString*> texts[] {
        { u",\"clim\":", &clim }, { u",\"name\":", &name }, { u",\"projet\":", &projet }, { u",\"date\":", &date }
    };
    for (const auto& [key, value] : texts) {
        json += QStringView(key);
        appendJsonString(json, *value);
    }
    json += u'}';
    return json;
}

std::optional<ProjetRecord> ProjetRecord::fromJson(const QString& text)
{
    // Qt's reader drops a U+FEFF written as such at the start of a string; written as an escape it
    // stays. Outside strings the character is not valid JSON either way.
    constexpr QChar byteOrderMark(0xFEFF);
    QString escaped = text;
    // The first character is left as it is, since a mark there stands before the JSON and not
    // inside a string. The search from index 1 also spares the copying when there is nothing to
    // escape.
    if (escaped.indexOf(byteOrderMark, 1) > 0)
        escaped = escaped.left(1) + escaped.mid(1).replace(byteOrderMark, QStringLiteral("\\ufeff"));
    const QJsonDocument document = QJsonDocument::fromJson(escaped.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    // A missing member reads as undefined and fails the same test of kind as a wrong one. Members
    // not named below are ignored.
    const QJsonObject object = document.object();

    ProjetRecord record;
    const QJsonValue id = object.value(QLatin1StringView("id"));
    constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
    record.id = id.toInteger(notWhole);
    // toInteger() returns its default when the number is not whole, and the smallest qint64 is
    // itself a possible id. A second call with another default tells them apart: 1.5 gives
    // notWhole and then 0, and is refused; the true smallest value comes back both times, and is
    // kept.
    if (!id.isDouble() || (record.id == notWhole && id.toInteger(0) == 0))
        return std::nullopt;

    for (std::size_t i = 0; i < valueKeys.size(); ++i) {
        const QJsonValue value = object.value(QLatin1StringView(valueKeys[i]));
        if (!value.isDouble())
            return std::nullopt;
        record.values[i] = value.toDouble();
    }

    const std::pair<const char*, QString*> texts[] {
        { "clim", &record.clim }, { "name", &record.name }, { "projet", &record.projet }, { "date", &record.date }
    };
    for (const auto& [key, field] : texts) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isString())
            return std::nullopt;
        *field = value.toString();
    }
    return record;
}
