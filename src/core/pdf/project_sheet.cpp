/*
 * Turns one project record into the blocks of its sheet, from the title down to the total.
 * document() and generate() each fill a PdfSheet of their own through compose(), so both have the
 * same content; the first returns the document in memory, the second saves it.
 */
#include "project_sheet.h"

#include "pdf_document.h"
#include "pdf_sheet.h"
#include "projects/category_titles.h"
#include "projects/cooling_load.h"
#include "text/number_text.h"

namespace {

constexpr double cm = PdfPageFormat::cm;

}

void ProjectSheet::compose(PdfSheet& sheet, const ProjetRecord& record)
{
    const PdfBlocks& blocks = sheet.blocks();
    const double half = blocks.width() / 2;
    // Makes one line of the table from two cells of equal width, the number centred in the right
    // one. The total goes through it too, and so stays aligned with the gains above it.
    const auto row = [&](const QString& title, double value, const PdfTextStyle& valueStyle) {
        const QString text = QString::fromStdString(numberText(value));
        return blocks.row({ { title, PdfBlocks::rowTitleStyle }, { text, valueStyle, PdfCell::Align::Centre } },
                          { half, half });
    };

    sheet.add(blocks.header(QStringLiteral("Fiche Technique BRISAVEN")));
    sheet.add(PdfBlock::gap(0.7 * cm));
    sheet.add(blocks.identity({ { QStringLiteral("Name :"), record.name },
                                { QStringLiteral("Date :"), record.date },
                                { QStringLiteral("Projet :"), record.projet },
                                { QStringLiteral("Type de climatiseur :"), record.clim } },
                              sheet.logoSize()));
    sheet.add(blocks.rule(0.1 * cm, 0));
    sheet.add(PdfBlock::gap(1 * cm));
    sheet.add(blocks.heading({ QStringLiteral("APPORTS"), QStringLiteral("VALEURS") }));
    sheet.add(PdfBlock::gap(0.3 * cm));
    // The index alone ties a title to its value, so the order of categoryTitles must stay that of
    // record.values. Rules go between the rows only: eight rows take seven, and the one after the
    // loop parts the last row from the total.
    for (std::size_t i = 0; i < categoryTitles.size(); ++i) {
        if (i > 0)
            sheet.add(blocks.rule());
        sheet.add(row(QString::fromUtf16(categoryTitles[i]), record.values[i], PdfBlocks::valueStyle));
    }
    sheet.add(blocks.rule());
    // The record holds no total: it is summed here from the eight values.
    sheet.add(
        row(QStringLiteral("Charge thermique totale"), coolingLoad(record.values), PdfBlocks::strongStyle));
}

std::unique_ptr<PdfDocument> ProjectSheet::document(const ProjetRecord& record, bool* unprinted)
{
    PdfSheet sheet;
    compose(sheet, record);
    return sheet.finish(unprinted);
}

std::optional<QString> ProjectSheet::generate(const ProjetRecord& record, QString* failure, QString* notice)
{
    PdfSheet sheet;
    compose(sheet, record);
    return sheet.write(QLatin1StringView(fileName), failure, notice);
}
