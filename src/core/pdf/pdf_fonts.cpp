#include "pdf_fonts.h"

PdfFonts::PdfFonts(HPDF_Doc document)
{
    const char* const names[] = { "Helvetica", "Helvetica-Bold", "Times-Bold" };
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        m_fonts[i] = HPDF_GetFont(document, names[i], "WinAnsiEncoding");
}

double PdfFonts::width(const PdfTextStyle& style, const QByteArray& text) const
{
    HPDF_Font f = font(style.font);
    if (!f || text.isEmpty())
        return 0;
    const HPDF_TextWidth measured = HPDF_Font_TextWidth(f, reinterpret_cast<const HPDF_BYTE*>(text.constData()),
                                                        static_cast<HPDF_UINT>(text.size()));
    return measured.width * style.size / 1000.0;
}

double PdfFonts::ascent(const PdfTextStyle& style) const
{
    HPDF_Font f = font(style.font);
    return f ? HPDF_Font_GetAscent(f) * style.size / 1000.0 : 0;
}

double PdfFonts::lineHeight(const PdfTextStyle& style) const
{
    HPDF_Font f = font(style.font);
    return f ? (HPDF_Font_GetAscent(f) - HPDF_Font_GetDescent(f)) * style.size / 1000.0 : 0;
}

std::vector<QByteArray> PdfFonts::wrap(const PdfTextStyle& style, const QByteArray& text, double maxWidth) const
{
    std::vector<QByteArray> lines;
    QByteArray line;
    bool lineStarted = false;

    const auto finishLine = [&] {
        while (line.endsWith(' '))
            line.chop(1);
        lines.push_back(line);
        line.clear();
        lineStarted = false;
    };
    // A word too wide for any line goes in pieces, each as long as fits (one character at least).
    const auto placeLongWord = [&](QByteArray word) {
        while (width(style, word) > maxWidth) {
            qsizetype fits = 1;
            while (fits < word.size() && width(style, word.left(fits + 1)) <= maxWidth)
                ++fits;
            line = word.left(fits);
            finishLine();
            word.remove(0, fits);
        }
        line = word;
        lineStarted = true;
    };

    // Blanks inside a line are kept as typed, doubled ones included.
    for (const QByteArray& word : text.split(' ')) {
        if (!lineStarted) {
            if (!word.isEmpty() || lines.empty()) // no blank at the start of a wrapped line
                placeLongWord(word);
            continue;
        }
        const QByteArray candidate = line + ' ' + word;
        if (width(style, candidate) <= maxWidth) {
            line = candidate;
        } else {
            finishLine();
            if (!word.isEmpty())
                placeLongWord(word);
        }
    }
    finishLine();
    return lines;
}
