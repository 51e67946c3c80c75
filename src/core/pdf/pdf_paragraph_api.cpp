#include "pdf_paragraph_api.h"

#include "pdf_api.h"
#include "pdf_document.h"
#include "pdf_fonts.h"
#include "pdf_page_flow.h"
#include "projects/category_titles.h"
#include "projects/cooling_load.h"
#include "text/number_text.h"
#include "utils/pictures.h"

#include <algorithm>
#include <array>

namespace {

constexpr double cm = 72 / 2.54;

const QColor blue(0x21, 0x96, 0xF3);
const QColor ruleGrey(0x9E, 0x9E, 0x9E);
const QColor headingGrey(0xBD, 0xBD, 0xBD);

const PdfTextStyle plainStyle { PdfFont::Helvetica, 12, Qt::black };
const PdfTextStyle headerTitleStyle { PdfFont::Helvetica, 20, blue };
const PdfTextStyle categoryTitleStyle { PdfFont::TimesBold, 12, Qt::black };
const PdfTextStyle loadStyle { PdfFont::HelveticaBold, 12, Qt::black };

enum class Align { Left, Centre };

// Text wrapped within maxWidth, one item a line; a line break typed in it starts a new line.
PdfBlock paragraph(PdfFonts& fonts, const PdfTextStyle& style, const QString& text, double maxWidth,
                   Align align = Align::Left)
{
    const PdfEncodedText encoded = fonts.encode(style.font, text);
    const double lineHeight = fonts.lineHeight(style, encoded.encoding);
    PdfBlock block;
    for (const QByteArray& typedLine : encoded.lines) {
        for (const QByteArray& bytes : fonts.wrap(style, encoded.encoding, typedLine, maxWidth)) {
            const double width = fonts.width(style, encoded.encoding, bytes);
            const double x = align == Align::Centre ? (maxWidth - width) / 2 : 0;
            block.items.push_back(PdfTextItem { bytes, style, x, block.height, width, lineHeight, encoded.encoding });
            block.height += lineHeight;
        }
    }
    return block;
}

// The column of the four tiles beside the logo, spread as a row with equal space around each.
PdfBlock identity(PdfFonts& fonts, const ProjetRecord& record, double width, QSizeF logo)
{
    constexpr double padding = 12;
    const double logoHeight = 7 * cm;
    const double logoWidth = logo.isEmpty() ? 0 : logoHeight * logo.width() / logo.height();
    const double inner = width - 2 * padding;

    const std::pair<const char*, const QString*> tiles[] {
        { "Name :", &record.name }, { "Date :", &record.date }, { "Projet :", &record.projet },
        { "Type de climatiseur :", &record.clim },
    };
    PdfBlock column;
    for (const auto& [label, value] : tiles) {
        if (!column.items.empty())
            column.height += 0.4 * cm;
        const PdfBlock tile = PdfParagraphApi::listTile(fonts, QString::fromLatin1(label), *value,
                                                        std::max(inner - logoWidth, 1.0));
        column.place(tile, 0, column.height);
        column.height += tile.height;
    }

    const double columnWidth = column.contentWidth();
    const double rowHeight = std::max(column.height, logoHeight);
    const double space = std::max(0.0, inner - columnWidth - logoWidth) / 4;

    PdfBlock block { rowHeight + 2 * padding, {} };
    block.place(column, padding + space, padding + (rowHeight - column.height) / 2);
    block.items.push_back(PdfImageItem { padding + 3 * space + columnWidth, padding + (rowHeight - logoHeight) / 2,
                                         logoWidth, logoHeight });
    return block;
}

PdfBlock heading(PdfFonts& fonts, double width)
{
    constexpr double padding = 10;
    const double half = (width - 2 * padding) / 2;
    const PdfBlock apports = paragraph(fonts, plainStyle, QStringLiteral("APPORTS"), half, Align::Centre);
    const PdfBlock valeurs = paragraph(fonts, plainStyle, QStringLiteral("VALEURS"), half, Align::Centre);
    const double inner = std::max(apports.height, valeurs.height);

    PdfBlock block { inner + 2 * padding, {} };
    block.items.push_back(PdfBoxItem { 0, 0, width, block.height, 0, headingGrey });
    block.place(apports, padding, padding + (inner - apports.height) / 2);
    block.place(valeurs, padding + half, padding + (inner - valeurs.height) / 2);
    return block;
}

PdfBlock tableRow(
    PdfFonts& fonts, const QString& title, double value, const PdfTextStyle& valueStyle, double width)
{
    const double half = width / 2;
    const PdfBlock titleBlock = paragraph(fonts, categoryTitleStyle, title, half);
    const PdfBlock valueBlock
        = paragraph(fonts, valueStyle, QString::fromStdString(numberText(value)), half, Align::Centre);
    PdfBlock row { std::max(titleBlock.height, valueBlock.height), {} };
    row.place(titleBlock, 0, (row.height - titleBlock.height) / 2);
    row.place(valueBlock, half, (row.height - valueBlock.height) / 2);
    return row;
}

}

const PdfTextStyle& PdfParagraphApi::policePdf()
{
    static const PdfTextStyle style { PdfFont::Helvetica, 12, QColor(0x61, 0x61, 0x61) };
    return style;
}

const PdfTextStyle& PdfParagraphApi::styletitlePdf()
{
    static const PdfTextStyle style { PdfFont::HelveticaBold, 12, QColor(0x60, 0x7D, 0x8B) };
    return style;
}

PdfBlock PdfParagraphApi::buildCustomHeader(PdfFonts& fonts, double width)
{
    constexpr double gap = 0.5 * cm;
    constexpr double bottomPadding = 0.3 * cm;
    constexpr double lineWidth = 2;

    const double titleX = PdfMarkItem::width + gap;
    const PdfBlock title = paragraph(fonts, headerTitleStyle, QStringLiteral("Fiche Technique BRISAVEN"),
                                     std::max(width - titleX, 1.0));
    const double rowHeight = std::max(PdfMarkItem::height, title.height);

    PdfBlock header { rowHeight + bottomPadding + lineWidth, {} };
    header.items.push_back(PdfMarkItem { 0, (rowHeight - PdfMarkItem::height) / 2 });
    header.place(title, titleX, (rowHeight - title.height) / 2);
    header.items.push_back(PdfBoxItem { 0, header.height - lineWidth, width, lineWidth, 0, blue });
    return header;
}

PdfBlock PdfParagraphApi::listTile(PdfFonts& fonts, const QString& label, const QString& value, double maxWidth)
{
    PdfBlock tile = paragraph(fonts, styletitlePdf(), label, maxWidth);
    tile.height += 3;
    const PdfBlock valueBlock = paragraph(fonts, policePdf(), value, maxWidth);
    tile.place(valueBlock, 0, tile.height);
    tile.height += valueBlock.height;
    return tile;
}

PdfBlock PdfParagraphApi::line(double width)
{
    constexpr double margin = 1;
    constexpr double thickness = 0.01 * cm;
    return { thickness + 2 * margin, { PdfBoxItem { margin, margin, width - 2 * margin, thickness, 0.5, ruleGrey } } };
}

std::unique_ptr<PdfDocument> PdfParagraphApi::document(const ProjetRecord& record, bool* unprinted)
{
    const QImage logo = Pictures::get(QStringLiteral(":/assets/brisaven1.png"));
    if (logo.isNull())
        return nullptr;

    auto document = std::make_unique<PdfDocument>();
    if (document->failed())
        return nullptr;
    PdfFonts fonts(*document);
    const double width = PdfPageFlow::contentWidth;

    std::vector<PdfBlock> blocks;
    blocks.push_back(buildCustomHeader(fonts, width));
    blocks.push_back(PdfBlock::gap(0.7 * cm));
    blocks.push_back(identity(fonts, record, width, logo.size()));
    blocks.push_back({ 0.1 * cm, { PdfBoxItem { 0, 0, width, 0.1 * cm, 0.5, ruleGrey } } });
    blocks.push_back(PdfBlock::gap(1 * cm));
    blocks.push_back(heading(fonts, width));
    blocks.push_back(PdfBlock::gap(0.3 * cm));
    for (std::size_t i = 0; i < categoryTitles.size(); ++i) {
        if (i > 0)
            blocks.push_back(line(width));
        blocks.push_back(
            tableRow(fonts, QString::fromUtf16(categoryTitles[i]), record.values[i], policePdf(), width));
    }
    blocks.push_back(line(width));
    blocks.push_back(tableRow(
        fonts, QStringLiteral("Charge thermique totale"), coolingLoad(record.values), loadStyle, width));

    PdfPageFlow(document->handle(), fonts, document->addImage(logo)).render(blocks);
    if (document->failed())
        return nullptr;
    if (unprinted)
        *unprinted = fonts.replacedCharacters();
    return document;
}

std::optional<QString> PdfParagraphApi::generate(const ProjetRecord& record, QString* failure, QString* notice)
{
    bool unprinted = false;
    const std::unique_ptr<PdfDocument> sheet = document(record, &unprinted);
    if (!sheet) {
        if (failure)
            *failure = QStringLiteral("le document n'a pas pu être construit.");
        return std::nullopt;
    }
    std::optional<QString> file = PdfApi::saveDocument(*sheet, failure);
    if (file && notice)
        *notice = unprinted ? unprintedNotice() : QString();
    return file;
}

QString PdfParagraphApi::unprintedNotice()
{
    return QStringLiteral("Certains caractères n'ont pas pu être imprimés sur la fiche.");
}
