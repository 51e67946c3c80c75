#pragma once

#include "pdf_text_style.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <hpdf.h>

#include <array>
#include <memory>
#include <vector>

class PdfDocument;
class PdfUnicodeFont;

// A text made ready for the sheet: its lines, one per line break typed, all in one encoding.
struct PdfEncodedText {
    PdfEncoding encoding = PdfEncoding::WinAnsi;
    std::vector<QByteArray> lines;
};

// The fonts of one document and the measuring of text in them. The standard fonts are always
// there; the embedded Unicode fonts come into the document only when a text needs one.
class PdfFonts {
public:
    explicit PdfFonts(PdfDocument& document);
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // The standard font of a style.
    [[nodiscard]] HPDF_Font font(PdfFont which) const { return m_fonts[static_cast<std::size_t>(which)]; }
    // Nothing for a Unicode font that no text has needed.
    [[nodiscard]] HPDF_Font font(PdfFont which, PdfEncoding encoding) const;

    // Any length of text: libharu measures at most 65,535 bytes at a time, so each font's
    // character widths are taken from it once and added up here.
    [[nodiscard]] double width(const PdfTextStyle& style, const QByteArray& text) const
    {
        return width(style, PdfEncoding::WinAnsi, text);
    }
    [[nodiscard]] double width(const PdfTextStyle& style, PdfEncoding encoding, const QByteArray& text) const;
    [[nodiscard]] double ascent(const PdfTextStyle& style, PdfEncoding encoding = PdfEncoding::WinAnsi) const;
    // From the highest ascender to the lowest descender.
    [[nodiscard]] double lineHeight(const PdfTextStyle& style, PdfEncoding encoding = PdfEncoding::WinAnsi) const;

    // Lines of at most maxWidth, broken at blanks; a word wider than a line is broken too, never
    // inside a character nor between a letter and its accents.
    [[nodiscard]] std::vector<QByteArray> wrap(const PdfTextStyle& style, const QByteArray& text,
                                               double maxWidth) const
    {
        return wrap(style, PdfEncoding::WinAnsi, text, maxWidth);
    }
    [[nodiscard]] std::vector<QByteArray> wrap(const PdfTextStyle& style, PdfEncoding encoding,
                                               const QByteArray& text, double maxWidth) const;

    // A text as the sheet draws it in a font of the given role. Line breaks start new lines and
    // tabs are blanks. A text that WinAnsi holds whole goes in the standard font, as it always
    // has; any other goes whole in the Unicode font of the same role, so that one text never
    // mixes two fonts. A character that font cannot draw becomes a visible replacement, and so
    // does any character outside WinAnsi when the Unicode font is missing.
    [[nodiscard]] PdfEncodedText encode(PdfFont role, QStringView text);
    // Whether encode() has had to replace some character.
    [[nodiscard]] bool replacedCharacters() const { return m_replaced; }

    // The files of the Unicode fonts, from fonts-dejavu-core, by role.
    [[nodiscard]] static QString unicodeFontFile(PdfFont role);
    // Where those files are looked for; an empty folder brings back the system's own, so that
    // tests can take the fonts away.
    static void setUnicodeFontFolder(QString folder);

private:
    using Widths = std::array<HPDF_UINT, 256>; // in thousandths of the font size
    static constexpr std::size_t roles = 3;

    [[nodiscard]] const PdfUnicodeFont* unicodeFont(PdfFont role);
    // Thousandths of the font size.
    [[nodiscard]] quint64 measure(const PdfTextStyle& style, PdfEncoding encoding, QByteArrayView text) const;

    PdfDocument& m_document;
    std::array<HPDF_Font, roles> m_fonts {};
    std::array<Widths, roles> m_widths {};
    std::array<std::unique_ptr<PdfUnicodeFont>, roles> m_unicode;
    std::array<bool, roles> m_unicodeTried {};
    bool m_replaced = false;
};
