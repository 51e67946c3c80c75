#pragma once

#include "pdf_text_style.h"

#include <QByteArray>

#include <hpdf.h>

#include <array>
#include <vector>

// The standard fonts of one document, and the measuring of WinAnsi text in them.
class PdfFonts {
public:
    explicit PdfFonts(HPDF_Doc document);

    [[nodiscard]] HPDF_Font font(PdfFont which) const { return m_fonts[static_cast<std::size_t>(which)]; }

    // Any length of text: libharu measures at most 65,535 bytes at a time, so each font's
    // character widths are taken from it once and added up here.
    [[nodiscard]] double width(const PdfTextStyle& style, const QByteArray& text) const;
    [[nodiscard]] double ascent(const PdfTextStyle& style) const;
    // From the highest ascender to the lowest descender.
    [[nodiscard]] double lineHeight(const PdfTextStyle& style) const;

    // Lines of at most maxWidth, broken at blanks; a word wider than a line is broken too.
    [[nodiscard]] std::vector<QByteArray> wrap(const PdfTextStyle& style, const QByteArray& text,
                                               double maxWidth) const;

private:
    using Widths = std::array<HPDF_UINT, 256>; // in thousandths of the font size

    std::array<HPDF_Font, 3> m_fonts {};
    std::array<Widths, 3> m_widths {};
};
