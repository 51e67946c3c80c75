/*
 * Turns text into bytes that a PDF font can draw, then measures and wraps those bytes. encode()
 * picks one encoding for a whole text and, when WinAnsi cannot hold it, has unicodeFont() load the
 * embedded font of that role. Measuring and wrapping take the encoding that encode() returned; in
 * UTF-8 they see zero widths until that font is loaded. Sums stay in thousandths of the font size
 * until they are scaled to points. The font folder is shared by the whole process, behind a mutex.
 */
#include "pdf_fonts.h"

#include "pdf_document.h"
#include "pdf_unicode_font.h"
#include "win_ansi.h"

#include <QChar>
#include <QCoreApplication>
#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// Where the fonts are when none was set: on Windows, the folder "fonts" beside the program,
// where the installer puts them; elsewhere, where Debian's fonts-dejavu-core puts them.
QString defaultFontFolder()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
#else
    return QStringLiteral("/usr/share/fonts/truetype/dejavu");
#endif
}

QMutex folderLock;
QString& fontFolder()
{
    // Callers hold folderLock for as long as they use the returned reference.
    static QString folder;
    return folder;
}

// The character that starts at i in well-formed UTF-8, and where the next one starts.
std::pair<char32_t, qsizetype> decodeAt(QByteArrayView text, qsizetype i)
{
    const auto byte = [&](qsizetype at) { return char32_t(quint8(text[at])); };
    const char32_t lead = byte(i);
    // The lead byte tells the length; the clamp keeps a sequence cut short at the end from being
    // read past it. i itself must lie inside the text.
    const qsizetype length = std::min<qsizetype>(lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4,
                                                 text.size() - i);
    // The mask strips the length bits from the lead byte: for C3 A9, length is 2, C3 & 1F gives 3,
    // and 3 << 6 | 29 gives E9, the letter é.
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (qsizetype k = 1; k < length; ++k)
        c = (c << 6) | (byte(i + k) & 0x3F);
    return { c, i + length };
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The text's lines as typed, its tabs as blanks, its accents joined to their letters where
// Unicode has the letter whole.
QStringList typedLines(QStringView text)
{
    // Composing comes first so that an e followed by U+0301 becomes the single é, which WinAnsi
    // holds, and the text can stay in the standard font.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QStringList lines(1);
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed[i];
        if (isLineBreak(c)) {
            // CR LF counts as one break, not two.
            if (c == u'\r' && i + 1 < composed.size() && composed[i + 1] == u'\n')
                ++i;
            lines.append(QString());
        } else {
            lines.last() += c == u'\t' ? QChar(u' ') : c;
        }
    }
    return lines;
}

}

PdfFonts::PdfFonts(PdfDocument& document)
    : m_document(document)
{
    // The order must match the values of PdfFont, which index m_fonts, m_widths and m_unicode
    // alike.
    const char* const names[] = { "Helvetica", "Helvetica-Bold", "Times-Bold" };
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        m_fonts[i] = HPDF_GetFont(document.handle(), names[i], "WinAnsiEncoding");
        // A font that libharu does not give keeps its widths at zero.
        if (!m_fonts[i])
            continue;
        for (int byte = 1; byte < 256; ++byte) {
            const auto character = static_cast<HPDF_BYTE>(byte);
            m_widths[i][static_cast<std::size_t>(byte)] = HPDF_Font_TextWidth(m_fonts[i], &character, 1).width;
        }
    }
}

// Defined here because destroying the unique_ptr members needs the complete PdfUnicodeFont, which
// the header only declares.
PdfFonts::~PdfFonts() = default;

QString PdfFonts::unicodeFontFile(PdfFont role)
{
    const char* const files[] = { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf" };
    const QMutexLocker lock(&folderLock);
    const QString folder = fontFolder().isEmpty() ? defaultFontFolder() : fontFolder();
    return folder + u'/' + QLatin1StringView(files[static_cast<std::size_t>(role)]);
}

void PdfFonts::setUnicodeFontFolder(QString folder)
{
    const QMutexLocker lock(&folderLock);
    fontFolder() = std::move(folder);
}

HPDF_Font PdfFonts::font(PdfFont which, PdfEncoding encoding) const
{
    if (encoding == PdfEncoding::WinAnsi)
        return font(which);
    const auto& unicode = m_unicode[static_cast<std::size_t>(which)];
    return unicode ? unicode->handle() : nullptr;
}

const PdfUnicodeFont* PdfFonts::unicodeFont(PdfFont role)
{
    const auto i = static_cast<std::size_t>(role);
    if (!m_unicodeTried[i]) {
        // Marked before loading, so a font that fails to load is tried once per PdfFonts and not
        // again for every text. A folder set later does not change a role already tried.
        m_unicodeTried[i] = true;
        m_unicode[i] = PdfUnicodeFont::load(m_document, unicodeFontFile(role));
    }
    return m_unicode[i].get();
}

quint64 PdfFonts::measure(const PdfTextStyle& style, PdfEncoding encoding, QByteArrayView text) const
{
    const auto i = static_cast<std::size_t>(style.font);
    quint64 sum = 0;
    if (encoding == PdfEncoding::WinAnsi) {
        for (const char byte : text)
            sum += m_widths[i][static_cast<unsigned char>(byte)];
    } else if (const PdfUnicodeFont* unicode = m_unicode[i].get()) {
        for (qsizetype at = 0; at < text.size();) {
            const auto [c, next] = decodeAt(text, at);
            sum += unicode->width(c);
            at = next;
        }
    }
    return sum;
}

double PdfFonts::width(const PdfTextStyle& style, PdfEncoding encoding, const QByteArray& text) const
{
    // A sum of 1500 at size 12 is 18 points.
    return static_cast<double>(measure(style, encoding, text)) * style.size / 1000.0;
}

double PdfFonts::ascent(const PdfTextStyle& style, PdfEncoding encoding) const
{
    HPDF_Font f = font(style.font, encoding);
    return f ? HPDF_Font_GetAscent(f) * style.size / 1000.0 : 0;
}

double PdfFonts::lineHeight(const PdfTextStyle& style, PdfEncoding encoding) const
{
    HPDF_Font f = font(style.font, encoding);
    // The descent is negative below the baseline, so subtracting it adds its depth.
    return f ? (HPDF_Font_GetAscent(f) - HPDF_Font_GetDescent(f)) * style.size / 1000.0 : 0;
}

std::vector<QByteArray> PdfFonts::wrap(const PdfTextStyle& style, PdfEncoding encoding, const QByteArray& text,
                                       double maxWidth) const
{
    std::vector<QByteArray> lines;
    QByteArray line;
    // Kept apart from line.isEmpty(): a text that begins with a blank splits into an empty first
    // word, which starts a line that is still empty, and the blank is then put back before the
    // next word.
    bool lineStarted = false;

    const auto finishLine = [&] {
        while (line.endsWith(' '))
            line.chop(1);
        lines.push_back(line);
        line.clear();
        lineStarted = false;
    };
    // Where the piece of a word that starts at i may end: after one byte of WinAnsi, after one
    // character of UTF-8 with the accents that follow it.
    const auto nextBreak = [&](const QByteArray& word, qsizetype i) {
        if (encoding == PdfEncoding::WinAnsi)
            return i + 1;
        qsizetype next = decodeAt(word, i).second;
        while (next < word.size()) {
            const auto [c, after] = decodeAt(word, next);
            // Marks stay with the character before them, so a break never parts them.
            if (!QChar::isMark(c))
                break;
            next = after;
        }
        return next;
    };
    // A word too wide for any line goes in pieces, each as long as fits (one character at least).
    const auto placeLongWord = [&](const QByteArray& word) {
        qsizetype start = 0;
        quint64 piece = 0;
        for (qsizetype i = 0; i < word.size();) {
            const qsizetype next = nextBreak(word, i);
            const quint64 character = measure(style, encoding, QByteArrayView(word).sliced(i, next - i));
            // With characters of 6 points and a maxWidth of 12, "abcde" gives the lines "ab" and
            // "cd". The test i > start lets a single character through even when it is too wide,
            // so every line advances.
            if (i > start && (piece + character) * style.size / 1000.0 > maxWidth) {
                line = word.sliced(start, i - start);
                finishLine();
                start = i;
                piece = 0;
            }
            piece += character;
            i = next;
        }
        // The rest stays open for the next words to join; a word that fits arrives here whole.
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
        if (width(style, encoding, candidate) <= maxWidth) {
            line = candidate;
        } else {
            finishLine();
            if (!word.isEmpty())
                placeLongWord(word);
        }
    }
    // Closes the open line; an empty text therefore still gives one empty line.
    finishLine();
    return lines;
}

PdfEncodedText PdfFonts::encode(PdfFont role, QStringView text)
{
    const QStringList lines = typedLines(text);
    PdfEncodedText encoded;
    const auto allWinAnsi = [&] {
        for (const QString& line : lines)
            for (const char32_t c : line.toUcs4())
                if (!isWinAnsi(c))
                    return false;
        return true;
    };
    // Decided over all the lines at once, since the result carries a single encoding.
    const bool winAnsi = allWinAnsi();
    const PdfUnicodeFont* unicode = winAnsi ? nullptr : unicodeFont(role);
    if (!unicode) {
        // Once set, the flag stays set for later texts. Coming here with WinAnsi text replaces
        // nothing.
        m_replaced = m_replaced || !winAnsi;
        for (const QString& line : lines)
            encoded.lines.push_back(toWinAnsi(line));
        return encoded;
    }

    encoded.encoding = PdfEncoding::Utf8;
    const char32_t replacement = unicode->canDraw(0xFFFD) ? 0xFFFD : U'?';
    for (const QString& line : lines) {
        QString drawn;
        drawn.reserve(line.size());
        bool replacing = false;
        // Going by code points keeps a surrogate pair together as one character, so it gets one
        // replacement and not two.
        for (const char32_t c : line.toUcs4()) {
            if (unicode->canDraw(c)) {
                drawn += QChar::fromUcs4(c);
                // A drawn character ends the run, so marks after it are judged on their own.
                replacing = false;
            } else if (!(replacing && QChar::isMark(c))) { // the accents of a replaced letter go with it
                drawn += QChar::fromUcs4(replacement);
                replacing = true;
                m_replaced = true;
            }
        }
        encoded.lines.push_back(drawn.toUtf8());
    }
    return encoded;
}
