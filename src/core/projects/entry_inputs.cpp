/*
 * Writes the wizard's inputs as JSON and reads them back. The numbers travel as strings, because a
 * JSON number cannot be NaN or infinite. Reading fills a local EntryInputs and gives up at the
 * first member that does not fit, so the caller gets a whole entry or nothing.
 */
#include "entry_inputs.h"

#include "text/number_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <string>

namespace {

// Written into each object and required on reading: once it is raised, objects written with the
// former number are refused.
constexpr int format = 1;

QString dateText(QDate date)
{
    return date.toString(Qt::ISODate);
}

// The number text form read back: plain and exponent notation, "NaN", "Infinity", "-Infinity".
std::optional<double> readNumberText(const QString& text)
{
    const std::string bytes = text.toStdString();
    if (bytes.empty())
        return std::nullopt;
    double value = 0;
    // from_chars ignores the locale and stops at the first character that does not belong to the
    // number. The end must therefore be the end of the text: "1.5x" stops after three bytes and is
    // refused. So is "1e999", which is out of range for a double.
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (error != std::errc() || end != bytes.data() + bytes.size())
        return std::nullopt;
    return value;
}

QJsonArray strings(const QStringList& texts)
{
    QJsonArray array;
    for (const QString& text : texts)
        array.append(text);
    return array;
}

// Appends to texts as it goes, so after a failure texts may hold the elements that came before the
// wrong one; the caller then drops the whole entry.
bool readStrings(const QJsonValue& value, QStringList& texts)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return false;
        texts.append(element.toString());
    }
    return true;
}

}

QJsonObject EntryInputs::toJsonObject() const
{
    QJsonArray stepArray;
    for (const QList<Row>& rows : steps) {
        QJsonArray rowArray;
        for (const Row& row : rows) {
            QJsonArray values;
            for (const double value : row.values)
                values.append(QString::fromStdString(numberText(value)));
            rowArray.append(QJsonObject { { QStringLiteral("texts"), strings(row.texts) },
                                          { QStringLiteral("values"), values },
                                          { QStringLiteral("result"), row.result } });
        }
        stepArray.append(rowArray);
    }
    // An invalid date is written as null, which reads back as no date picked. The "::" is needed
    // because the member dateText hides the function of that name here.
    return { { QStringLiteral("format"), format },
             { QStringLiteral("name"), name },
             { QStringLiteral("projet"), projet },
             { QStringLiteral("dateText"), dateText },
             { QStringLiteral("date"), date.isValid() ? QJsonValue(::dateText(date)) : QJsonValue() },
             { QStringLiteral("steps"), stepArray } };
}

QByteArray EntryInputs::toJson() const
{
    return QJsonDocument(toJsonObject()).toJson(QJsonDocument::Compact);
}

std::optional<EntryInputs> EntryInputs::fromJsonObject(const QJsonObject& object)
{
    // toInt() gives 0 for a missing member or one that is not a whole number, and 0 is not a known
    // format.
    if (object.value(QLatin1StringView("format")).toInt() != format)
        return std::nullopt;
    EntryInputs inputs;
    const std::pair<const char*, QString*> texts[] {
        { "name", &inputs.name }, { "projet", &inputs.projet }, { "dateText", &inputs.dateText }
    };
    for (const auto& [key, field] : texts) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isString())
            return std::nullopt;
        *field = value.toString();
    }
    const QJsonValue date = object.value(QLatin1StringView("date"));
    // A missing date is undefined, not null, so it is refused below; only a null written as such
    // leaves the date unset.
    if (date.isString()) {
        inputs.date = QDate::fromString(date.toString(), Qt::ISODate);
        if (!inputs.date.isValid())
            return std::nullopt;
    } else if (!date.isNull()) {
        return std::nullopt;
    }

    const QJsonValue steps = object.value(QLatin1StringView("steps"));
    if (!steps.isArray())
        return std::nullopt;
    // The numbers of steps and of rows are not checked here: empty lists are accepted, and a
    // caller that counts on eight steps has to check for them.
    for (const QJsonValue& step : steps.toArray()) {
        if (!step.isArray())
            return std::nullopt;
        QList<Row>& rows = inputs.steps.emplace_back();
        for (const QJsonValue& element : step.toArray()) {
            // toObject() gives an empty object for any other kind of value, so nothing breaks
            // before isObject() is tested below. The equal counts asked for there let a text and
            // its number be paired by index.
            const QJsonObject described = element.toObject();
            Row& row = rows.emplace_back();
            QStringList values;
            const QJsonValue result = described.value(QLatin1StringView("result"));
            if (!element.isObject() || !readStrings(described.value(QLatin1StringView("texts")), row.texts)
                || !readStrings(described.value(QLatin1StringView("values")), values) || !result.isString()
                || values.size() != row.texts.size())
                return std::nullopt;
            row.result = result.toString();
            for (const QString& text : values) {
                const std::optional<double> value = readNumberText(text);
                if (!value)
                    return std::nullopt;
                row.values.append(*value);
            }
        }
    }
    return inputs;
}

std::optional<EntryInputs> EntryInputs::fromJson(const QByteArray& json)
{
    // Text that is not valid JSON gives a null document, which is not an object either, so both
    // cases end here.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    return fromJsonObject(document.object());
}
