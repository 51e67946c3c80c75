/*
 * Lays out the pieces of a sheet as blocks of positioned items, with nothing drawn yet. Text goes
 * through the wrapping paragraph(), which encodes, wraps and measures it with the document's
 * fonts; row() sets such paragraphs side by side, and headings and tables are made of rows.
 * Positions are relative to each block's own corner, and place() shifts them into the block around
 * it.
 */
#include "pdf_blocks.h"

#include "pdf_fonts.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr double cm = PdfPageFormat::cm;

}

PdfBlocks::PdfBlocks(PdfFonts& fonts, double width)
    : m_fonts(fonts)
    , m_width(width)
{
}

PdfBlock PdfBlocks::header(const QString& title) const
{
    constexpr double gap = 0.5 * cm;
    constexpr double bottomPadding = 0.3 * cm;
    constexpr double lineWidth = 2;

    const double titleX = PdfMarkItem::width + gap;
    const PdfBlock titleBlock = paragraph(titleStyle, title, std::max(m_width - titleX, 1.0));
    // The taller of mark and title sets the row and the other is centred on it: beside a title 23
    // high, the mark's 27 rules and the title moves down by 2.
    const double rowHeight = std::max(PdfMarkItem::height, titleBlock.height);

    PdfBlock header { rowHeight + bottomPadding + lineWidth, {} };
    header.items.push_back(PdfMarkItem { 0, (rowHeight - PdfMarkItem::height) / 2 });
    header.place(titleBlock, titleX, (rowHeight - titleBlock.height) / 2);
    header.items.push_back(PdfBoxItem { 0, header.height - lineWidth, m_width, lineWidth, 0, blue });
    return header;
}

PdfBlock PdfBlocks::identity(const std::vector<std::pair<QString, QString>>& tiles, QSizeF logo) const
{
    constexpr double padding = 12;
    const double logoHeight = 7 * cm;
    // The logo keeps its proportions at a fixed height; an empty size gives no width instead of a
    // division by zero.
    const double logoWidth = logo.isEmpty() ? 0 : logoHeight * logo.width() / logo.height();
    const double inner = m_width - 2 * padding;

    PdfBlock column;
    for (const auto& [label, value] : tiles) {
        if (!column.items.empty())
            column.height += 0.4 * cm;
        const PdfBlock labelled = tile(label, value, std::max(inner - logoWidth, 1.0));
        column.place(labelled, 0, column.height);
        column.height += labelled.height;
    }

    // Measured from the laid-out text, not from the width allowed, so that short tiles leave more
    // space to share out.
    const double columnWidth = column.contentWidth();
    const double rowHeight = std::max(column.height, logoHeight);
    // Four equal spaces, one on each side of the column and of the logo: 80 left over puts 20
    // before the column, 40 between the two and 20 after the logo. Content that is too wide gets
    // no space rather than a negative one.
    const double space = std::max(0.0, inner - columnWidth - logoWidth) / 4;

    PdfBlock block { rowHeight + 2 * padding, {} };
    block.place(column, padding + space, padding + (rowHeight - column.height) / 2);
    block.items.push_back(PdfImageItem { padding + 3 * space + columnWidth,
                                         padding + (rowHeight - logoHeight) / 2, logoWidth, logoHeight });
    return block;
}

PdfBlock PdfBlocks::tile(const QString& label, const QString& value, double maxWidth) const
{
    PdfBlock tile = paragraph(labelStyle, label, maxWidth);
    tile.height += 3;
    const PdfBlock valueBlock = paragraph(valueStyle, value, maxWidth);
    // The label's height, with 3 added, is where the value starts, so it must be raised before the
    // value is placed.
    tile.place(valueBlock, 0, tile.height);
    tile.height += valueBlock.height;
    return tile;
}

PdfBlock PdfBlocks::heading(const std::vector<QString>& titles) const
{
    // Without titles the band is still drawn, 20 high from its padding alone.
    if (titles.empty())
        return row({}, {}, headingLook);
    // At a width of 500, three titles get (500 - 20) / 3 = 160 each.
    const double column = (m_width - 2 * headingLook.padding) / static_cast<double>(titles.size());
    std::vector<PdfCell> cells;
    for (const QString& title : titles)
        cells.push_back({ title, textStyle, PdfCell::Align::Centre });
    return row(cells, std::vector<double>(titles.size(), column), headingLook);
}

PdfBlock PdfBlocks::paragraph(const PdfTextStyle& style, const QString& text) const
{
    return paragraph(style, text, m_width);
}

PdfBlock PdfBlocks::paragraph(const PdfTextStyle& style, const QString& text, double maxWidth,
                              PdfCell::Align align) const
{
    // One encoding serves the whole text, so all its lines share one line height.
    const PdfEncodedText encoded = m_fonts.encode(style.font, text);
    const double lineHeight = m_fonts.lineHeight(style, encoded.encoding);
    PdfBlock block;
    for (const QByteArray& typedLine : encoded.lines) {
        for (const QByteArray& bytes : m_fonts.wrap(style, encoded.encoding, typedLine, maxWidth)) {
            const double width = m_fonts.width(style, encoded.encoding, bytes);
            const double x = align == PdfCell::Align::Centre ? (maxWidth - width) / 2 : 0;
            block.items.push_back(
                PdfTextItem { bytes, style, x, block.height, width, lineHeight, encoded.encoding });
            block.height += lineHeight;
        }
    }
    return block;
}

PdfBlock PdfBlocks::rule(double thickness, double margin) const
{
    // The margin counts in the block's height, so stacked blocks keep clear of the line.
    return { thickness + 2 * margin,
             { PdfBoxItem { margin, margin, m_width - 2 * margin, thickness, 0.5, ruleGrey } } };
}

PdfBlock PdfBlocks::row(const std::vector<PdfCell>& cells, const std::vector<double>& widths,
                        const PdfRowLook& look) const
{
    std::vector<PdfBlock> texts;
    double inner = 0;
    // Stops at the shorter list: a cell without a width, or a width without a cell, is left out.
    for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
        texts.push_back(paragraph(cells[i].style, cells[i].text, widths[i], cells[i].align));
        inner = std::max(inner, texts.back().height);
    }

    PdfBlock row { inner + 2 * look.padding, {} };
    // The band goes in ahead of the texts, so that items drawn in order leave it behind them.
    if (look.fill.isValid())
        row.items.push_back(PdfBoxItem { 0, 0, m_width, row.height, 0, look.fill });
    double x = look.padding;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Each cell is centred on the tallest: one of 14 beside one of 28 moves down by 7.
        row.place(texts[i], x, look.padding + (inner - texts[i].height) / 2);
        x += widths[i];
    }
    return row;
}

PdfTable PdfBlocks::table(const std::vector<PdfCell>& header, const std::vector<std::vector<PdfCell>>& rows,
                          const std::vector<double>& shares) const
{
    // Shares are relative: 2, 1 and 1 at a width of 508 give 250, 125 and 125 once the padding of
    // 4 at each end is off. If they add up to 0, the columns get no width.
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    std::vector<double> widths;
    for (const double share : shares)
        widths.push_back(total > 0 ? (m_width - 2 * tableLook.padding) * share / total : 0);

    PdfTable table;
    // The header takes the same widths as the rows, and both looks have the same padding, which
    // keeps the columns in line.
    if (!header.empty())
        table.header = row(header, widths, tableHeaderLook);
    const PdfBlock under = rule();
    for (const std::vector<PdfCell>& cells : rows) {
        PdfBlock ruled = row(cells, widths, tableLook);
        // The rule belongs to the row's own block, so the two travel together; it is placed at the
        // old height before that height grows.
        ruled.place(under, 0, ruled.height);
        ruled.height += under.height;
        table.rows.push_back(std::move(ruled));
    }
    return table;
}
