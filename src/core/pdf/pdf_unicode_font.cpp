#include "pdf_unicode_font.h"

#include "pdf_document.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace {

// Scripts written one glyph after the other, left to right, with marks that need no placing
// beyond the font's own.
constexpr std::array simpleScripts {
    QChar::Script_Common,   QChar::Script_Inherited, QChar::Script_Latin,    QChar::Script_Greek,
    QChar::Script_Cyrillic, QChar::Script_Armenian,  QChar::Script_Georgian, QChar::Script_Coptic,
    QChar::Script_Tifinagh, QChar::Script_Cherokee,  QChar::Script_CanadianAboriginal,
};

bool rightToLeft(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return true;
    default:
        return false;
    }
}

}

PdfUnicodeFont::PdfUnicodeFont(HPDF_Font font, FontCoverage coverage)
    : m_font(font)
    , m_coverage(std::move(coverage))
{
}

std::unique_ptr<PdfUnicodeFont> PdfUnicodeFont::load(PdfDocument& document, const QString& path)
{
    // Read first by this code, so that a missing or foreign file never reaches libharu.
    std::optional<FontCoverage> coverage = FontCoverage::fromFile(path);
    if (!coverage)
        return nullptr;
    HPDF_Font font = document.addUnicodeFont(path);
    if (!font)
        return nullptr;
    return std::unique_ptr<PdfUnicodeFont>(new PdfUnicodeFont(font, std::move(*coverage)));
}

bool PdfUnicodeFont::canDraw(char32_t c) const
{
    if (!m_coverage.has(c) || QChar::category(c) == QChar::Other_Control || rightToLeft(c))
        return false;
    return std::ranges::find(simpleScripts, QChar::script(c)) != simpleScripts.end();
}

HPDF_UINT PdfUnicodeFont::width(char32_t c) const
{
    if (!canDraw(c))
        return 0;
    // libharu marks each glyph it measures as one to embed: only drawn characters are measured.
    auto found = m_widths.constFind(c);
    if (found == m_widths.constEnd()) {
        const HPDF_INT width = HPDF_Font_GetUnicodeWidth(m_font, HPDF_UNICODE(c));
        found = m_widths.insert(c, HPDF_UINT(std::max(0, width)));
    }
    return *found;
}
