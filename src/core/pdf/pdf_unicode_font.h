#pragma once

#include "font_coverage.h"

#include <QHash>
#include <QString>

#include <hpdf.h>

#include <memory>

class PdfDocument;

// An embedded TrueType font of the sheet, for the texts that the standard fonts cannot show: the
// characters it can draw, and their widths.
class PdfUnicodeFont {
public:
    // Nothing when the file is missing or cannot be read.
    [[nodiscard]] static std::unique_ptr<PdfUnicodeFont> load(PdfDocument& document, const QString& path);

    [[nodiscard]] HPDF_Font handle() const { return m_font; }

    // The font has a glyph for the character, and the character needs nothing but that glyph:
    // libharu draws one glyph after the other, left to right, so a script whose letters change
    // shape with their neighbours or that runs right to left (Arabic, Hebrew, the Indic scripts)
    // would come out wrong, and a control character has nothing to show.
    [[nodiscard]] bool canDraw(char32_t c) const;

    // In thousandths of the font size; 0 for what it cannot draw.
    [[nodiscard]] HPDF_UINT width(char32_t c) const;

private:
    PdfUnicodeFont(HPDF_Font font, FontCoverage coverage);

    HPDF_Font m_font;
    FontCoverage m_coverage;
    mutable QHash<char32_t, HPDF_UINT> m_widths;
};
