#pragma once

#include "pdf_block.h"
#include "pdf_page_format.h"
#include "pdf_table.h"
#include "pdf_text_style.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <utility>
#include <vector>

class PdfFonts;

// One cell of a table row: its text, wrapped within its column, and how it is written.
struct PdfCell {
    enum class Align { Left, Centre };

    QString text;
    PdfTextStyle style;
    Align align = Align::Left;
};

// How a table row is drawn: the room around its cells, and the band behind it when fill is a
// valid colour.
struct PdfRowLook {
    double padding = 0;
    QColor fill;
};

// The blocks that the sheets are made of, laid out at one width in one document's fonts, so
// that every document draws its header, identity block, headings, texts, rules and tables alike.
// The fonts are borrowed and must outlive it.
class PdfBlocks {
public:
    PdfBlocks(PdfFonts& fonts, double width);

    static inline const QColor blue { 0x21, 0x96, 0xF3 };
    static inline const QColor ruleGrey { 0x9E, 0x9E, 0x9E };
    static inline const QColor headingGrey { 0xBD, 0xBD, 0xBD };

    static inline const PdfTextStyle textStyle { PdfFont::Helvetica, 12, Qt::black };
    static inline const PdfTextStyle strongStyle { PdfFont::HelveticaBold, 12, Qt::black };
    static inline const PdfTextStyle rowTitleStyle { PdfFont::TimesBold, 12, Qt::black };
    static inline const PdfTextStyle titleStyle { PdfFont::Helvetica, 20, blue };
    static inline const PdfTextStyle labelStyle { PdfFont::HelveticaBold, 12, QColor(0x60, 0x7D, 0x8B) };
    static inline const PdfTextStyle valueStyle { PdfFont::Helvetica, 12, QColor(0x61, 0x61, 0x61) };

    // The grey band of a heading and of a table's header row.
    static inline const PdfRowLook headingLook { 10, headingGrey };
    // The rows of table(), and its header row.
    static inline const PdfRowLook tableLook { 4, {} };
    static inline const PdfRowLook tableHeaderLook { 4, headingGrey };

    [[nodiscard]] double width() const { return m_width; }

    // The red mark and the document's title in blue, over a blue line.
    [[nodiscard]] PdfBlock header(const QString& title) const;

    // A column of label–value tiles beside the logo, of the given size, spread as a row with
    // equal space around each.
    [[nodiscard]] PdfBlock identity(const std::vector<std::pair<QString, QString>>& tiles, QSizeF logo) const;

    // A label over its value.
    [[nodiscard]] PdfBlock tile(const QString& label, const QString& value, double maxWidth) const;

    // Titles centred in equal columns on the grey band.
    [[nodiscard]] PdfBlock heading(const std::vector<QString>& titles) const;

    // Text wrapped within maxWidth (the whole width when not given), one item a line; a line
    // break typed in it starts a new line.
    [[nodiscard]] PdfBlock paragraph(const PdfTextStyle& style, const QString& text) const;
    [[nodiscard]] PdfBlock paragraph(const PdfTextStyle& style, const QString& text, double maxWidth,
                                     PdfCell::Align align = PdfCell::Align::Left) const;

    // A grey line across the width, with margin above, below and at both ends.
    [[nodiscard]] PdfBlock rule(double thickness = 0.01 * PdfPageFormat::cm, double margin = 1) const;

    // Cells side by side in columns of the given widths, each centred on the row's height.
    [[nodiscard]] PdfBlock row(const std::vector<PdfCell>& cells, const std::vector<double>& widths,
                               const PdfRowLook& look = {}) const;

    // A table whose columns share the width in the proportions of shares, a rule under each row;
    // with a header row, unless header is empty.
    [[nodiscard]] PdfTable table(const std::vector<PdfCell>& header,
                                 const std::vector<std::vector<PdfCell>>& rows,
                                 const std::vector<double>& shares) const;

private:
    PdfFonts& m_fonts;
    double m_width;
};
