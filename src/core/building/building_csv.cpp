/*
 * Writes a resolved building as semicolon-separated text, ready to be saved as bytes. Texts go
 * through textField() and numbers through numberField(), then line() joins them and gives each row
 * the same number of columns. The sums are taken from the resolved building as they are, not added
 * again here; only a room's load is computed, from its record.
 */
#include "building_csv.h"

#include "projects/category_titles.h"
#include "projects/cooling_load.h"
#include "text/number_text.h"

#include <QByteArrayList>

namespace {

// 5 + 8 + 1 = 14. A column added to the header or the rows must be counted here too, or line()
// cuts the last one off.
constexpr qsizetype fieldsPerRow = 14; // place, title, client, date, type, eight totals, load

QByteArray textField(const QString& text)
{
    static constexpr QStringView formulaStarts = u"=+-@\t\r";
    // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =a;b
    // becomes "'=a;b".
    QString field = !text.isEmpty() && formulaStarts.contains(text.front()) ? u'\'' + text : text;
    if (field.contains(u';') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r'))
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return field.toUtf8();
}

QByteArray numberField(double value)
{
    return QByteArray::fromStdString(numberText(value)).replace('.', ',');
}

// The eight totals and the load.
QByteArrayList sums(const std::array<double, 8>& totals, double load)
{
    QByteArrayList fields;
    for (const double total : totals)
        fields.append(numberField(total));
    fields.append(numberField(load));
    return fields;
}

QByteArray line(QByteArrayList fields)
{
    // Pads a short row with empty fields: a missing room gives 2, and 12 empty ones follow. A row
    // that is too long would lose its end without notice.
    fields.resize(fieldsPerRow);
    return fields.join(';') + "\r\n";
}

} // namespace

QByteArray BuildingCsv::bytes(const ResolvedBuilding& building)
{
    QByteArrayList header;
    for (const char16_t* title : { u"N°", u"Titre du projet", u"Client", u"Date", u"Type de climatiseur" })
        header.append(textField(QString::fromUtf16(title)));
    // These titles must stand in the order of the totals, which sums() writes by position.
    for (const char16_t* title : categoryTitles)
        header.append(textField(QString::fromUtf16(title)));
    header.append(textField(QStringLiteral("Charge thermique totale")));

    QByteArray csv = "\xEF\xBB\xBF" + line(header);
    for (qsizetype i = 0; i < building.rooms().size(); ++i) {
        const QByteArray place = QByteArray::number(i + 1);
        const std::optional<ProjetRecord>& record = building.rooms()[i].record;
        if (!record) {
            csv += line({ place, textField(QStringLiteral("Pièce introuvable")) });
            continue;
        }
        csv += line(QByteArrayList { place, textField(record->projet), textField(record->name),
                        textField(record->date), textField(record->clim) }
            + sums(record->values, coolingLoad(record->values)));
    }
    // The four empty fields put the sums under the columns they add up.
    csv += line(QByteArrayList { textField(QStringLiteral("Total bâtiment")), {}, {}, {}, {} }
        + sums(building.totals(), building.load()));
    return csv;
}
