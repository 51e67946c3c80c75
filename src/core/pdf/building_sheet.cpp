/*
 * Lays out the printed summary of a building: its identity, a table of its rooms, the totals by
 * category, the count of air-conditioner types and the overall load. One compose function adds the
 * blocks in page order, and both ways out, a document in memory or a file on disk, run it on a new
 * sheet of the same format. Sums and counts come ready from the resolved building; just the load
 * of a single room is worked out here. Rooms whose record was not found stay visible in the table
 * and are mentioned again at the end. A separate function picks a file name that tells apart
 * buildings with the same stem.
 */
#include "building_sheet.h"

#include "building/building_file_names.h"
#include "pdf_document.h"
#include "pdf_sheet.h"
#include "projects/category_titles.h"
#include "projects/cooling_load.h"
#include "text/number_text.h"

namespace {

constexpr double cm = PdfPageFormat::cm;

// Six columns of names and numbers: a landscape page keeps a load of seventeen digits on one line.
constexpr PdfPageFormat format { PdfPageFormat::a4, PdfPageFormat::Orientation::Landscape };

const PdfTextStyle cellStyle { PdfFont::Helvetica, 10, Qt::black };
const PdfTextStyle cellStrongStyle { PdfFont::HelveticaBold, 10, Qt::black };
const PdfTextStyle numberStyle { PdfFont::Helvetica, 10, QColor(0x61, 0x61, 0x61) };

// Uses the same number text as the results in the wizard, so a value reads alike on screen and on
// paper.
QString number(double value)
{
    return QString::fromStdString(numberText(value));
}

// The first number includes the rooms not found: five rooms of which two are missing give "5 (dont
// 2 introuvables)". Singular and plural need separate texts, and with none missing the number
// stands alone.
QString roomsText(const ResolvedBuilding& building)
{
    QString text = QString::number(building.rooms().size());
    if (building.missing() == 1)
        text += QStringLiteral(" (dont 1 introuvable)");
    else if (building.missing() > 1)
        text += QStringLiteral(" (dont %1 introuvables)").arg(building.missing());
    return text;
}

PdfTable roomsTable(const PdfBlocks& blocks, const ResolvedBuilding& building)
{
    const auto centred = [](const QString& text, const PdfTextStyle& style) {
        return PdfCell { text, style, PdfCell::Align::Centre };
    };
    // The six headings set the column order that the room rows, the total row and the list of
    // widths below must all follow.
    const std::vector<PdfCell> header {
        centred(QStringLiteral("N°"), cellStrongStyle),
        { QStringLiteral("Titre du projet"), cellStrongStyle },
        { QStringLiteral("Client"), cellStrongStyle },
        { QStringLiteral("Date"), cellStrongStyle },
        { QStringLiteral("Type de climatiseur"), cellStrongStyle },
        centred(QStringLiteral("Charge thermique totale"), cellStrongStyle),
    };
    std::vector<std::vector<PdfCell>> rows;
    // One more than the rooms, for the total row.
    rows.reserve(building.rooms().size() + 1);
    for (qsizetype i = 0; i < building.rooms().size(); ++i) {
        // The number is the room's place in the building, counting rooms not found: if the second
        // of three is missing, the last is still 3.
        const PdfCell place = centred(QString::number(i + 1), cellStyle);
        const std::optional<ProjetRecord>& record = building.rooms()[i].record;
        // The record must be tested before its fields are read. A missing room gets a row with
        // just its number and a notice.
        if (!record) {
            rows.push_back({ place, { QStringLiteral("Pièce introuvable"), cellStrongStyle } });
            continue;
        }
        rows.push_back({ place, { record->projet, cellStyle }, { record->name, cellStyle },
                         { record->date, cellStyle }, { record->clim, cellStyle },
                         centred(number(coolingLoad(record->values)), numberStyle) });
    }
    // The empty cells hold the places of the first, third, fourth and fifth columns, so that the
    // total falls under the loads. It is the building's own load, not a sum made from the printed
    // texts.
    rows.push_back({ {}, { QStringLiteral("Total bâtiment"), cellStrongStyle }, {}, {}, {},
                     centred(number(building.load()), cellStrongStyle) });
    return blocks.table(header, rows, { 0.5, 2.4, 2.2, 2.0, 1.8, 2.0 });
}

} // namespace

// The rank counts the buildings listed before this one with the same stem. Of three such buildings
// the first gets the plain sheet name, the second a name ending in " (2).pdf" and the third "
// (3).pdf". The name thus depends on the order of the list, which must be the same from one call
// to the next for names to stay put.
QString BuildingSheet::fileName(const Building& building, const QList<Building>& buildings)
{
    const QString stem = BuildingFileNames::stem(building.name());
    int rank = 1;
    for (const Building& other : buildings) {
        // Buildings are matched by id, since two may share a name. Stopping here keeps later ones
        // out of the rank.
        if (other.id() == building.id())
            break;
        // Case is ignored because file systems such as those of Windows treat names differing just
        // in case as one file.
        if (BuildingFileNames::stem(other.name()).compare(stem, Qt::CaseInsensitive) == 0)
            ++rank;
    }
    if (rank == 1)
        return BuildingFileNames::sheet(building.name());
    return stem + QStringLiteral(" (%1).pdf").arg(rank);
}

// Blocks appear in the order they are added. The print date comes from the caller, not from the
// clock, so the same building and date give the same content.
void BuildingSheet::compose(PdfSheet& sheet, const ResolvedBuilding& building, QDate printedOn)
{
    const PdfBlocks& blocks = sheet.blocks();
    const double half = blocks.width() / 2;
    const auto row = [&](const QString& title, const QString& value) {
        return blocks.row({ { title, PdfBlocks::rowTitleStyle }, { value, PdfBlocks::valueStyle, PdfCell::Align::Centre } },
                          { half, half });
    };
    // Keeps the spacing around the two section headings identical.
    const auto headed = [&](const QString& left, const QString& right) {
        sheet.add(PdfBlock::gap(1 * cm));
        sheet.add(blocks.heading({ left, right }));
        sheet.add(PdfBlock::gap(0.3 * cm));
    };

    sheet.add(blocks.header(QStringLiteral("Fiche Récapitulative BRISAVEN")));
    sheet.add(PdfBlock::gap(0.7 * cm));
    sheet.add(blocks.identity({ { QStringLiteral("Bâtiment :"), building.building().name() },
                                { QStringLiteral("Client(s) :"), building.clients().join(QStringLiteral(", ")) },
                                { QStringLiteral("Date :"), ProjetRecord::dateText(printedOn) },
                                { QStringLiteral("Nombre de pièces :"), roomsText(building) } },
                              sheet.logoSize()));
    sheet.add(blocks.rule(0.1 * cm, 0));
    sheet.add(PdfBlock::gap(1 * cm));
    sheet.add(roomsTable(blocks, building));

    headed(QStringLiteral("APPORTS"), QStringLiteral("VALEURS"));
    // Titles and totals are matched by index, so both must keep the same category order. The rule
    // goes before each row but the first, which leaves none above the first or below the last.
    for (std::size_t i = 0; i < categoryTitles.size(); ++i) {
        if (i > 0)
            sheet.add(blocks.rule());
        sheet.add(row(QString::fromUtf16(categoryTitles[i]), number(building.totals()[i])));
    }

    headed(QStringLiteral("TYPE DE CLIMATISEUR"), QStringLiteral("PIÈCES"));
    for (qsizetype i = 0; i < building.types().size(); ++i) {
        if (i > 0)
            sheet.add(blocks.rule());
        const TypeCount& type = building.types()[i];
        sheet.add(row(type.clim, QString::number(type.rooms)));
    }

    sheet.add(PdfBlock::gap(1 * cm));
    sheet.add(blocks.paragraph(PdfBlocks::strongStyle,
                               QStringLiteral("Charge totale du bâtiment (somme des pièces) : ") + number(building.load())));
    // Added just when a room is missing, to explain why the table can list more rooms than the
    // sums cover.
    if (building.missing() > 0) {
        sheet.add(PdfBlock::gap(0.3 * cm));
        sheet.add(blocks.paragraph(PdfBlocks::textStyle,
                                   QStringLiteral("Les pièces introuvables ne comptent dans aucune somme.")));
    }
}

// The sheet is local to the call; the finished document is handed to the caller, who owns it.
std::unique_ptr<PdfDocument> BuildingSheet::document(const ResolvedBuilding& building, QDate printedOn, bool* unprinted)
{
    PdfSheet sheet(format);
    compose(sheet, building, printedOn);
    return sheet.finish(unprinted);
}

// Composes anew rather than reusing a document made earlier, so the file reflects the building as
// passed here. The outcome, with failure and notice, is whatever the sheet's write reports.
std::optional<QString> BuildingSheet::generate(const ResolvedBuilding& building, QDate printedOn,
                                               const QString& fileName, QString* failure, QString* notice)
{
    PdfSheet sheet(format);
    compose(sheet, building, printedOn);
    return sheet.write(fileName, failure, notice);
}
