#include "pdf_fonts.h"

PdfFonts::PdfFonts(HPDF_Doc document)
{
    const char* const names[] = { "Helvetica", "Helvetica-Bold", "Times-Bold" };
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        m_fonts[i] = HPDF_GetFont(document, names[i], "WinAnsiEncoding");
        if (!m_fonts[i])
            continue;
        for (int byte = 1; byte < 256; ++byte) {
            const auto character = static_cast<HPDF_BYTE>(byte);
            m_widths[i][static_cast<std::size_t>(byte)] = HPDF_Font_TextWidth(m_fonts[i], &character, 1).width;
        }
    }
}

double PdfFonts::width(const PdfTextStyle& style, const QByteArray& text) const
{
    const Widths& widths = m_widths[static_cast<std::size_t>(style.font)];
    quint64 sum = 0;
    for (const char byte : text)
        sum += widths[static_cast<unsigned char>(byte)];
    return static_cast<double>(sum) * style.size / 1000.0;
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
    const Widths& widths = m_widths[static_cast<std::size_t>(style.font)];
    const auto placeLongWord = [&](const QByteArray& word) {
        qsizetype start = 0;
        HPDF_UINT piece = 0;
        for (qsizetype i = 0; i < word.size(); ++i) {
            const HPDF_UINT character = widths[static_cast<unsigned char>(word[i])];
            if (i > start && (piece + character) * style.size / 1000.0 > maxWidth) {
                line = word.sliced(start, i - start);
                finishLine();
                start = i;
                piece = 0;
            }
            piece += character;
        }
        line = word.sliced(start);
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
