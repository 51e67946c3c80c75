/*
 * Tests the PDF sheet made from a ProjetRecord, largely by writing it into a temporary folder and
 * reading the file back with poppler's tools and qpdf, which have to be installed. A test that
 * makes a sheet starts from sample(), changes the fields it is about, calls PdfParagraphApi and
 * compares the text, word boxes, fonts or bytes that come out; others go straight to FontCoverage,
 * PdfDocument, PdfFonts or PdfBlock. The documents folder, the opener and the font folder are
 * settings shared by the whole process, so init() sets the first two afresh and cleanup() resets
 * all three. Positions, font names and hashes are pinned as constants, so a deliberate change of
 * layout means changing them here too.
 */
#include "disk_faults.h"
#include "pdf/font_coverage.h"
#include "pdf/pdf_api.h"
#include "pdf/pdf_block.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_paragraph_api.h"
#include "pdf/win_ansi.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The values of the table's eight rows above the total. 0.1 + 0.2 prints as 0.30000000000000004,
// 0.1 * 0.2 as 0.020000000000000004, and -0.0 keeps its sign, so rounding or a lost sign shows in
// the sheet's text. Their order matters as well: the sum depends on the side it starts from.
const std::array<double, 8> totals { 270, 0.1 + 0.2, 0, 297, 336, 0.1 * 0.2, 2400, -0.0 };

// Nothing here depends on the day or the machine: the date is a constant and so is the instant,
// 21:20 UTC on that same 5 June 2023. The byte-for-byte tests could not hold otherwise. Tests take
// a fresh copy and overwrite only the fields they are about.
ProjetRecord sample()
{
    return ProjetRecord::make(totals, QStringLiteral("climatiseur murale"), QStringLiteral("Zoé Ndiaye"),
                              QStringLiteral("Bureau du directeur"), QDate(2023, 6, 5),
                              QDateTime::fromMSecsSinceEpoch(1686000000000, Qt::UTC));
}

// Returns standard output followed by error output, for checks that look for a phrase in either. A
// program that does not finish normally gives an empty string, so the search for the phrase fails.
// The exit code is not looked at.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is false for a program that could not start as well as for one still
    // running after 30 seconds; a crash shows in the exit status instead.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// What a reader says of a file, its warnings apart.
struct Read {
    QString out;
    // Tests compare this with an empty string, so read() also uses it to say that the program did
    // not finish.
    QString warnings;
};

// Unlike run(), keeps the two outputs apart, so that a test can ask for the right text and for no
// warning at all, even when the reader recovered from a fault in the file.
Read read(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return { {}, QStringLiteral("%1 did not finish").arg(program) };
    return { QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}

// The fonts that pdffonts lists, by name, with whether each is embedded.
QMap<QString, bool> fontsOf(const QString& pdf)
{
    // Sorted by name, so a comparison with an expected map does not depend on the order in which
    // pdffonts lists the fonts. Two rows of the same name would leave one entry, the later row's.
    QMap<QString, bool> fonts;
    // The first two lines are the column headings and the dashes under them.
    const QStringList rows = read(QStringLiteral("pdffonts"), { pdf }).out.split(u'\n', Qt::SkipEmptyParts).mid(2);
    for (const QString& row : rows) {
        const QStringList columns = row.simplified().split(u' ');
        // Columns are counted from the end because a font type such as "Type 1" or "CID TrueType"
        // holds a blank of its own. After "emb" come "sub", "uni" and the two numbers of the
        // object ID, which puts "emb" fifth from the last.
        fonts.insert(columns.first(), columns.at(columns.size() - 5) == QStringLiteral("yes"));
    }
    return fonts;
}

// The identity block's value under a label, as pdftotext reads it: its lines, up to the next label.
QString valueUnder(const QString& text, const QString& label, const QString& next)
{
    // For "Name :\nabc\nDate :" the label is found at 0 and the break before the next label at 10,
    // so the value is the 10 - 0 - 6 - 1 = 3 characters from 7 on. The label must end its line to
    // be found, and line breaks inside the value are kept.
    const qsizetype start = text.indexOf(label + u'\n');
    const qsizetype end = text.indexOf(u'\n' + next, start);
    // The text returned here matches no expected value, and it puts all that the reader saw into
    // the message of the failed comparison.
    if (start < 0 || end < 0)
        return QStringLiteral("<no %1 block in: %2>").arg(label, text);
    return text.sliced(start + label.size() + 1, end - start - label.size() - 1);
}

// A font file of a character map and a head table only. The map, format 4, takes "A" to "C"
// through a delta, U+0100 to U+0102 through its glyph array, where U+0101 has no glyph, and ends
// with the closing segment.
QByteArray tinyFont(int unitsPerEm = 2048)
{
    QByteArray font;
    // Font files are big-endian, so the high byte goes first.
    const auto u16 = [&](int value) {
        font.append(char(value >> 8 & 0xFF));
        font.append(char(value & 0xFF));
    };
    const auto u32 = [&](quint32 value) {
        u16(int(value >> 16));
        u16(int(value & 0xFFFF));
    };
    // The file header takes 12 bytes and each of the two table records 16, so the character map
    // starts at byte 44.
    constexpr quint32 cmapAt = 12 + 2 * 16;
    // The map's header and its one record take 12 bytes, the format 4 header 14, its five arrays
    // of three 16-bit numbers 30, and the reserved number 2. The head table thus starts at 44 + 58
    // = 102, and both offsets must follow when the map changes size.
    constexpr quint32 headAt = cmapAt + 12 + 14 + 5 * 6 + 2;
    u32(0x00010000); // TrueType
    u16(2);          // tables
    // The search fields that go with two tables: 2 * 16 = 32, the base-2 logarithm of 2, and a
    // remainder of 0.
    u16(32); u16(1); u16(0);
    // Each record holds a tag, a checksum left at 0, the table's offset and its length; the map's
    // length comes to 58 bytes.
    u32(0x636D6170); u32(0); u32(cmapAt); u32(headAt - cmapAt); // "cmap"
    u32(0x68656164); u32(0); u32(headAt); u32(54);             // "head"
    // One map, Windows Unicode, 12 bytes in.
    u16(0); u16(1); u16(3); u16(1); u32(12);
    // Format 4, three segments.
    u16(4); u16(0); u16(0); u16(6); u16(0); u16(0); u16(0);
    // The ends, starts, deltas and range offsets are parallel arrays: the first number of each
    // belongs to "A" to "C", the second to U+0100 to U+0102 and the third to the closing segment.
    u16(0x43); u16(0x102); u16(0xFFFF); // ends
    u16(0);                             // reserved
    u16(0x41); u16(0x100); u16(0xFFFF); // starts
    // Deltas are added modulo 65,536: 0x41 + 0xFFC0 = 0x10001 leaves 1. The closing segment's
    // delta of 1 takes 0xFFFF to 0, the glyph that stands for a missing character, which is why
    // U+FFFF is expected among the missing.
    u16(0x10000 - 0x40); u16(0); u16(1); // deltas: "A" is glyph 1
    // A range offset counts bytes from its own place. The second one is followed by itself and the
    // third, 2 bytes each, so 4 leads to the first number of the glyph array; an offset of 0 means
    // that the delta alone decides.
    u16(0); u16(4); u16(0);             // range offsets: the second's glyphs follow the offsets
    // U+0101 falls inside its segment and still has no glyph: a coverage check that looked only at
    // the segments' bounds would count it as drawn.
    u16(7); u16(0); u16(9);             // glyphs of U+0100 to U+0102
    // The head table, its units per em 18 bytes in.
    for (int i = 0; i < 9; ++i)
        u16(0);
    // Written at bytes 120 and 121, so a file of 122 bytes is the shortest that holds the field.
    // fontCoverage() relies on that number.
    u16(unitsPerEm);
    // Fills the rest of the 54-byte head table with zeros, up to a file of 156 bytes.
    while (font.size() < qsizetype(headAt + 54))
        u16(0);
    return font;
}

const QString dejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The page's words with their boxes, as poppler's reader places them.
struct Word {
    QString text;
    // In points from the page's top left corner, y growing downwards: yMin is the top of the word
    // and yMax its bottom.
    double xMin, yMin, xMax, yMax;
    // Counted from 1, in the order of the reader's output.
    int page;
};

std::vector<Word> words(const QString& pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    std::vector<Word> found;
    int page = 0;
    // The pattern matches either the opening of a page or a whole word, so one pass over the
    // output keeps the two in order and gives each word the page counted so far.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QRegularExpressionMatch& match : pattern.globalMatch(html)) {
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        // The text is taken as the HTML has it: a character written there as an entity, such as
        // &amp;, stays in that form.
        found.push_back({ match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                          match.captured(3).toDouble(), match.captured(4).toDouble(), page });
    }
    return found;
}

}

// The tests themselves, one private slot each. Qt Test runs a slot once for each row that the slot
// of the same name ending in _data adds, and once if there is no such slot. A failed QVERIFY or
// QCOMPARE returns from the function it stands in, so whatever has to be undone must be undone
// before the checks or in cleanup().
class TestSheet : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and before every row of one, so no row sees the files of another.
    void init();
    void cleanup();

    void winAnsi_data();
    void winAnsi();
    void fontCoverage_data();
    void fontCoverage();
    void fontCoverageRefusesWhatLibharuCannotTake_data();
    void fontCoverageRefusesWhatLibharuCannotTake();
    void documentGoesOnWithoutAnUnreadableFont();
    void typedTextReadsBackAsTyped_data();
    void typedTextReadsBackAsTyped();
    void unprintableCharactersShowAndAreTold_data();
    void unprintableCharactersShowAndAreTold();
    void withoutTheUnicodeFontsEveryCharacterStillShows_data();
    void withoutTheUnicodeFontsEveryCharacterStillShows();
    void fontsInAFolderNamedInAnyAlphabetAreFound();
    void winAnsiSheetLeavesTheUnicodeFontsAlone();
    void longUnicodeWordBreaksBetweenLetters();
    void unicodeLinesBreakBetweenLetters_data();
    void unicodeLinesBreakBetweenLetters();
    void onePageReadByRealReaders();
    void everyTextInOrder();
    void titlesKeepTheirBlanks();
    void loadRow_data();
    void loadRow();
    void sameRecordSameBytes();
    void sheetKeepsItsBytes_data();
    void sheetKeepsItsBytes();
    void longTextsFlowOntoMorePages_data();
    void longTextsFlowOntoMorePages();
    void wordWiderThanItsColumnIsBroken();
    void widthsAreLibharusAtAnyLength();
    void blockWithoutACleanCutIsCutThrough();
    void replacesALongerFileWhole();
    void unwritableFolderLeavesTheOldFile();
    void fullDiskLeavesTheOldFile();
    void missingFolderIsCreated();
    void sheetOpenInAViewerIsNotReplaced_data();
    void sheetOpenInAViewerIsNotReplaced();
    void openFileHandsAFileUrlToTheOpener();

private:
    // Where generate() is expected to put the sheet while init()'s folder is in force. Tests also
    // use it to place an old file there first.
    [[nodiscard]] QString sheetPath() const { return m_documents->path() + QStringLiteral("/Brisaven.pdf"); }

    // Held by pointer so that init() can make a new folder for each run; destroying it deletes the
    // folder with its files.
    std::unique_ptr<QTemporaryDir> m_documents;
    // The URLs handed to the opener since init(), oldest first.
    QList<QUrl> m_opened;
};

void TestSheet::init()
{
    // Made before the folder is handed on, since the callback below reads m_documents each time it
    // is called.
    m_documents = std::make_unique<QTemporaryDir>();
    QVERIFY(m_documents->isValid());
    PdfApi::setDocumentsDirectory([this] { return m_documents->path(); });
    m_opened.clear();
    // Takes the place of the desktop's own opener: the URL is noted, no program starts, and the
    // caller is told that it worked.
    PdfApi::setOpener([this](const QUrl& url) {
        m_opened.append(url);
        return true;
    });
}

void TestSheet::cleanup()
{
    // Both callbacks hold this object's pointer and the first reads m_documents, so they are taken
    // away before the folder is.
    PdfApi::setDocumentsDirectory({});
    PdfApi::setOpener({});
    // Tests that set a font folder use a temporary one that is gone when they return; without
    // this, the next test would look for its fonts there.
    PdfFonts::setUnicodeFontFolder({});
    m_documents.reset();
}

void TestSheet::winAnsi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Name :" << QByteArray("Name :");
    QTest::newRow("accents") << "éàçÉ" << QByteArray("\xE9\xE0\xE7\xC9");
    QTest::newRow("euro and quotes") << "€ “x” – Œ" << QByteArray("\x80 \x93x\x94 \x96 \x8C");
    // ž has a byte of its own in WinAnsi, 0x9E, while the arrow and the Greek letter have none and
    // become one question mark each.
    QTest::newRow("outside WinAnsi") << "ž→Ω" << QByteArray("\x9E??");
    QTest::newRow("emoji is one character") << "a😀b" << QByteArray("a?b");
    QTest::newRow("control characters") << "a\tb\nc" << QByteArray("a?b?c");
}

void TestSheet::winAnsi()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWinAnsi(text), bytes);
}

void TestSheet::fontCoverage_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<QList<char32_t>>("drawn");
    QTest::addColumn<QList<char32_t>>("missing");

    // The checks in a data function stop it before it adds its rows, so a machine without the font
    // is reported here.
    QFile file(dejaVuSans);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTest::newRow("DejaVu Sans") << file.readAll()
                                 << QList<char32_t> { U'A', U'é', 0x0181, 0x014A, 0x0198, 0x018A, 0x0190, 0x0254,
                                                      0x01B3, 0x0253, 0x03A9, 0x0416, 0x0301, 0xFFFD }
                                 << QList<char32_t> { 0x4E2D, 0xAC00, 0x1F600, 0x10000, 0xFFFF };
    // The characters asked for lie on both sides of each segment's edges: "@" and "D" around "A"
    // to "C", U+0103 just after the second segment, and U+0101 as the hole inside it.
    QTest::newRow("delta and glyph array") << tinyFont() << QList<char32_t> { U'A', U'B', U'C', 0x0100, 0x0102 }
                                           << QList<char32_t> { U'@', U'D', 0x0101, 0x0103, 0xFFFF };
}

void TestSheet::fontCoverage()
{
    QFETCH(QByteArray, font);
    QFETCH(QList<char32_t>, drawn);
    QFETCH(QList<char32_t>, missing);
    // The coverage is read once and then asked about each character; a font that cannot be used
    // gives no value at all rather than an empty coverage.
    const std::optional<FontCoverage> coverage = FontCoverage::fromData(font);
    QVERIFY(coverage);
    for (const char32_t c : drawn)
        QVERIFY2(coverage->has(c), qPrintable(QString::number(c, 16)));
    for (const char32_t c : missing)
        QVERIFY2(!coverage->has(c), qPrintable(QString::number(c, 16)));

    // Cut short before the last field read (the small font's units per em, the table directory of
    // DejaVu Sans), the font is refused rather than read past its end.
    for (qsizetype size = 0; size < 122; ++size)
        QVERIFY2(!FontCoverage::fromData(QByteArrayView(font).first(size)), qPrintable(QString::number(size)));
}

void TestSheet::fontCoverageRefusesWhatLibharuCannotTake_data()
{
    QTest::addColumn<QByteArray>("font");
    QFile file(dejaVuSans);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // 0, 15 and 16,385 lie just outside or well outside the 16 to 16,384 units per em that the
    // TrueType format allows. The rest of the small font is the one that fontCoverage() accepts,
    // so only this field can be the reason for the refusal.
    QTest::newRow("units per em of 0") << tinyFont(0);
    QTest::newRow("units per em of 15") << tinyFont(15);
    QTest::newRow("units per em of 16,385") << tinyFont(16385);
    // Its map whole, the rest zeros: libharu would divide by zero.
    QTest::newRow("DejaVu Sans zeroed after its map") << whole.first(60'000) + QByteArray(whole.size() - 60'000, 0);
    // Turns the map's platform 3, encoding 1 into platform 1, encoding 0, which is no Windows
    // Unicode map. The lengths are given because the bytes hold zeros, at which a plain C string
    // would end.
    QTest::newRow("no Windows Unicode map") << QByteArray(tinyFont()).replace(QByteArray("\0\3\0\1", 4), QByteArray("\0\1\0\0", 4));
}

void TestSheet::fontCoverageRefusesWhatLibharuCannotTake()
{
    QFETCH(QByteArray, font);
    QVERIFY(!FontCoverage::fromData(font));
}

void TestSheet::documentGoesOnWithoutAnUnreadableFont()
{
    // libharu may keep an error of its own after a file it could not read; the document must
    // not, or it would refuse to be written.
    PdfDocument document;
    QTemporaryDir folder;
    QFile garbage(folder.filePath(QStringLiteral("garbage.ttf")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("garbage garbage garbage");
    garbage.close();
    QVERIFY(!document.addUnicodeFont(folder.filePath(QStringLiteral("missing.ttf"))));
    QVERIFY(!document.failed());
    QVERIFY(!document.addUnicodeFont(garbage.fileName()));
    QVERIFY(!document.failed());
    // A good font must still be accepted after the two refusals, and the page and the save after
    // it show that the document itself can be used to its end.
    QVERIFY(document.addUnicodeFont(dejaVuSans));
    // libharu returns no page from a document that holds an error, so this would catch an error
    // that failed() did not report.
    QVERIFY(HPDF_AddPage(document.handle()));
    QVERIFY(document.save());
}

void TestSheet::typedTextReadsBackAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("projet");
    QTest::addColumn<QString>("nameRead");
    QTest::addColumn<QString>("projetRead");
    // Whether some text of the row needs the Unicode font, which is then embedded in the file.
    QTest::addColumn<bool>("embedded");
    const QString bureau = QStringLiteral("Bureau du directeur");

    // The letters of the African reference alphabets, in one font with the rest of the name.
    QTest::newRow("Aïssatou Ɓaldé") << "Aïssatou Ɓaldé" << bureau << "Aïssatou Ɓaldé" << bureau << true;
    QTest::newRow("Ŋoné Ndiaye") << "Ŋoné Ndiaye" << bureau << "Ŋoné Ndiaye" << bureau << true;
    QTest::newRow("Ƙasim Ɗanjuma") << "Ƙasim Ɗanjuma" << bureau << "Ƙasim Ɗanjuma" << bureau << true;
    QTest::newRow("Ɛsi Mɔkɔ") << "Ɛsi Mɔkɔ" << bureau << "Ɛsi Mɔkɔ" << bureau << true;
    QTest::newRow("Ƴaya Ɗiallo, ɓ ɗ ƙ ŋ ƴ ɛ ɔ") << "Ƴaya Ɗiallo, ɓ ɗ ƙ ŋ ƴ ɛ ɔ" << bureau
                                                << "Ƴaya Ɗiallo, ɓ ɗ ƙ ŋ ƴ ɛ ɔ" << bureau << true;
    QTest::newRow("Ewe") << "Ɖɔkɔ Ƒeʋe" << bureau << "Ɖɔkɔ Ƒeʋe" << bureau << true;
    QTest::newRow("Greek and Latin") << "Ωμέγα Ɓaldé Ŋom" << bureau << "Ωμέγα Ɓaldé Ŋom" << bureau << true;
    QTest::newRow("Greek") << "Αλέξανδρος Παπαδόπουλος" << bureau << "Αλέξανδρος Παπαδόπουλος" << bureau << true;
    QTest::newRow("Cyrillic") << "Пётр Ильич Чайковский" << "Ёлка, Україна" << "Пётр Ильич Чайковский"
                              << "Ёлка, Україна" << true;
    QTest::newRow("Latin Extended-A") << "Łukasz Żółć, İsmail Çağrı" << bureau << "Łukasz Żółć, İsmail Çağrı"
                                      << bureau << true;
    QTest::newRow("Latin Extended-B") << "Ștefan Țară, ǅemal" << bureau << "Ștefan Țară, ǅemal" << bureau << true;
    QTest::newRow("Vietnamese") << "Nguyễn Thị Ánh" << bureau << "Nguyễn Thị Ánh" << bureau << true;
    // Accents that Unicode has no letter for stay on theirs.
    QTest::newRow("combining accents") << "Ɛ̀sì Mɔ̀kɔ́" << "Ọ̀ṣun" << "Ɛ̀sì Mɔ̀kɔ́" << "Ọ̀ṣun" << true;
    QTest::newRow("what PDF strings escape") << "Ɓaldé (Zoé) \\ ) (" << "Ŋ%<>[]{}#/" << "Ɓaldé (Zoé) \\ ) ("
                                            << "Ŋ%<>[]{}#/" << true;
    // The title in the Unicode font, the name in Helvetica: each text has its own.
    QTest::newRow("only the title") << "Zoé Ndiaye" << "Salle Ŋom" << "Zoé Ndiaye" << "Salle Ŋom" << true;

    // WinAnsi text, however typed, stays in the standard fonts.
    QTest::newRow("WinAnsi") << "Zoé Ndiaye" << "Œuvre – « 2 € »" << "Zoé Ndiaye" << "Œuvre – « 2 € »" << false;
    // The letter e followed by U+0301 is put together into é, which WinAnsi has, so the text needs
    // no Unicode font and reads back as the single letter.
    QTest::newRow("accents typed apart") << "Zoe\u0301 Ndiaye" << "Re\u0301union" << "Zoé Ndiaye" << "Réunion"
                                         << false;
    QTest::newRow("tab") << "Aïssatou\tDiallo" << "Salle\tde réunion" << "Aïssatou Diallo"
                         << "Salle de réunion" << false;
    // A carriage return with its line feed counts as one break, and a carriage return alone as
    // another, so the title reads back in three lines without an empty one.
    QTest::newRow("line breaks") << "Zoé\nNdiaye" << "Salle\r\nde\rréunion" << "Zoé\nNdiaye"
                                 << "Salle\nde\nréunion" << false;
    // U+2028, Unicode's line separator, breaks the line as "\n" does, and a tab becomes a blank in
    // this font as in the standard ones.
    QTest::newRow("tab and line break in the Unicode font") << "Ωμέγα\tƁaldé" << "Ŋom\u2028Ɗanjuma"
                                                             << "Ωμέγα Ɓaldé" << "Ŋom\nƊanjuma" << true;
    // The font is chosen for the whole text, not for its first line.
    QTest::newRow("WinAnsi first line, African second") << "Zoé\nƁaldé" << "Salle\nŊom" << "Zoé\nƁaldé"
                                                         << "Salle\nŊom" << true;
}

void TestSheet::typedTextReadsBackAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QString, projet);
    QFETCH(QString, nameRead);
    QFETCH(QString, projetRead);
    QFETCH(bool, embedded);
    ProjetRecord record = sample();
    record.name = name;
    record.projet = projet;
    // Starts as the opposite of what is expected, so the check also fails if the call leaves the
    // flag untouched. The notice below starts as "not set" for the same reason.
    bool unprinted = true;
    QVERIFY(PdfParagraphApi::document(record, &unprinted));
    QVERIFY(!unprinted);
    QString notice = QStringLiteral("not set");
    const std::optional<QString> path = PdfParagraphApi::generate(record, nullptr, &notice);
    QVERIFY(path);
    QCOMPARE(notice, QString());

    const Read text = read(QStringLiteral("pdftotext"), { *path, QStringLiteral("-") });
    QCOMPARE(text.warnings, QString());
    QCOMPARE(valueUnder(text.out, QStringLiteral("Name :"), QStringLiteral("Date :")), nameRead);
    QCOMPARE(valueUnder(text.out, QStringLiteral("Projet :"), QStringLiteral("Type de climatiseur :")), projetRead);
    // Characters that a standard font cannot draw become question marks, and none of the rows has
    // one in its own text.
    QVERIFY(!text.out.contains(u'?'));

    // An embedded font only when some text needs it, and then the Unicode font of the values.
    QMap<QString, bool> expected { { "Helvetica", false }, { "Helvetica-Bold", false }, { "Times-Bold", false } };
    if (embedded)
        expected.insert(QStringLiteral("HPDFAA+DejaVuSans,Book"), true);
    QCOMPARE(fontsOf(*path), expected);

    const Read info = read(QStringLiteral("pdfinfo"), { *path });
    QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info.out));
    QVERIFY(info.out.contains(QStringLiteral("595.28 x 841.89 pts (A4)")));
    QVERIFY(text.out.contains(QStringLiteral("Page 1 of 1")));
    const Read check = read(QStringLiteral("qpdf"), { QStringLiteral("--check"), *path });
    QVERIFY2(check.out.contains(QStringLiteral("No syntax or stream encoding errors found")), qPrintable(check.out));
    QCOMPARE(check.warnings, QString());
}

void TestSheet::unprintableCharactersShowAndAreTold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameRead");
    const QString r(QChar(0xFFFD));
    // Scripts whose letters join or run right to left, scripts no font of ours has, characters
    // beyond the first plane, control characters: one replacement for each letter, its accents
    // and vowel signs with it.
    QTest::newRow("Arabic") << "Zoé مرحبا" << "Zoé " + r.repeated(5);
    QTest::newRow("Hebrew") << "שלום Ŋom" << r.repeated(4) + " Ŋom";
    // Six code points but four letters: the third carries a virama and the fourth a vowel sign,
    // and neither gets a replacement of its own.
    QTest::newRow("Devanagari with its signs") << "नमस्ते" << r.repeated(4);
    QTest::newRow("Chinese") << "李小龍" << r.repeated(3);
    QTest::newRow("emoji") << "Ana 😀 Ɓa" << "Ana " + r + " Ɓa";
    QTest::newRow("control character") << QStringLiteral("Zoé\u0007Ndiaye") << "Zoé" + r + "Ndiaye";
}

void TestSheet::unprintableCharactersShowAndAreTold()
{
    QFETCH(QString, name);
    QFETCH(QString, nameRead);
    ProjetRecord record = sample();
    record.name = name;
    bool unprinted = false;
    QVERIFY(PdfParagraphApi::document(record, &unprinted));
    QVERIFY(unprinted);
    QString notice;
    const std::optional<QString> path = PdfParagraphApi::generate(record, nullptr, &notice);
    QVERIFY(path);
    QCOMPARE(notice, QStringLiteral("Certains caractères n'ont pas pu être imprimés sur la fiche."));
    QCOMPARE(notice, PdfParagraphApi::unprintedNotice());

    const Read text = read(QStringLiteral("pdftotext"), { *path, QStringLiteral("-") });
    QCOMPARE(text.warnings, QString());
    QCOMPARE(valueUnder(text.out, QStringLiteral("Name :"), QStringLiteral("Date :")), nameRead);
    // The replacement character comes from the Unicode font, so that font is embedded even where
    // the rest of the name would do without it. value() gives false both for a font that is absent
    // and for one that is not embedded.
    QVERIFY(fontsOf(*path).value(QStringLiteral("HPDFAA+DejaVuSans,Book")));
    QVERIFY(run(QStringLiteral("qpdf"), { QStringLiteral("--check"), *path })
                .contains(QStringLiteral("No syntax or stream encoding errors found")));
}

void TestSheet::withoutTheUnicodeFontsEveryCharacterStillShows_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content"); // of the file in DejaVu Sans's place
    QFile font(dejaVuSans);
    QVERIFY(font.open(QIODevice::ReadOnly));
    const QByteArray whole = font.readAll();
    // The font folder exists in this row too, but it is empty.
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("not a font") << true << QByteArray("some words");
    QTest::newRow("cut in its character map") << true << whole.first(50'000);
    // Its character map is whole, so only libharu finds it wanting.
    QTest::newRow("cut after its character map") << true << whole.first(60'000);
    QTest::newRow("zeroed after its character map") << true << whole.first(60'000) + QByteArray(whole.size() - 60'000, 0);
}

void TestSheet::withoutTheUnicodeFontsEveryCharacterStillShows()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QTemporaryDir fonts;
    QVERIFY(fonts.isValid());
    if (present) {
        // The file is closed at the end of this block, so its whole content is on disk before the
        // fonts are looked for.
        QFile file(fonts.filePath(QStringLiteral("DejaVuSans.ttf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    PdfFonts::setUnicodeFontFolder(fonts.path());

    ProjetRecord record = sample();
    record.name = QStringLiteral("Ωμέγα Ɓaldé");
    QString notice;
    const std::optional<QString> path = PdfParagraphApi::generate(record, nullptr, &notice);
    QVERIFY(path);
    QCOMPARE(notice, PdfParagraphApi::unprintedNotice());
    const Read text = read(QStringLiteral("pdftotext"), { *path, QStringLiteral("-") });
    // Without the Unicode font, each character outside WinAnsi becomes one question mark: five for
    // the Greek word and one for the hooked B, while é stays. The notice is the one given for
    // replaced characters.
    QCOMPARE(valueUnder(text.out, QStringLiteral("Name :"), QStringLiteral("Date :")), QStringLiteral("????? ?aldé"));
    // Nothing of the rejected font may be left in the file: only the three standard fonts are
    // listed.
    QCOMPARE(fontsOf(*path), (QMap<QString, bool> { { "Helvetica", false }, { "Helvetica-Bold", false },
                                                      { "Times-Bold", false } }));
    QVERIFY(run(QStringLiteral("qpdf"), { QStringLiteral("--check"), *path })
                .contains(QStringLiteral("No syntax or stream encoding errors found")));
}

void TestSheet::fontsInAFolderNamedInAnyAlphabetAreFound()
{
    // Installed for a user named in letters that Windows' ANSI code page lacks, the program finds
    // its fonts in a folder so named.
#ifdef Q_OS_WIN
    const QDir installed(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
#else
    const QDir installed(QStringLiteral("/usr/share/fonts/truetype/dejavu"));
#endif
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString folder = home.filePath(QStringLiteral("Ŋoné Ɓaldé Ωμέγα Юлия/fonts"));
    // The folder is two levels below the temporary one, so mkpath() has to make both.
    QVERIFY(QDir().mkpath(folder));
    for (const char* name : { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf" })
        QVERIFY2(QFile::copy(installed.filePath(QLatin1StringView(name)), folder + u'/' + QLatin1StringView(name)), name);
    PdfFonts::setUnicodeFontFolder(folder);

    ProjetRecord record = sample();
    record.name = QStringLiteral("Ωμέγα Ɓaldé");
    QString notice = QStringLiteral("not set");
    const std::optional<QString> path = PdfParagraphApi::generate(record, nullptr, &notice);
    QVERIFY(path);
    QCOMPARE(notice, QString());
    const Read text = read(QStringLiteral("pdftotext"), { *path, QStringLiteral("-") });
    // The name reads back whole only if the font was found in this folder: with no font it would
    // come out as question marks, as in the test before.
    QCOMPARE(valueUnder(text.out, QStringLiteral("Name :"), QStringLiteral("Date :")), record.name);
    QVERIFY(fontsOf(*path).contains(QStringLiteral("HPDFAA+DejaVuSans,Book")));
}

void TestSheet::winAnsiSheetLeavesTheUnicodeFontsAlone()
{
    // With the Unicode fonts or without them, a sheet of WinAnsi text is the same to the byte.
    ProjetRecord record = sample();
    // A tab, a line break and French quotation marks all have to be handled without a look at the
    // Unicode fonts.
    record.projet = QStringLiteral("Salle\tde « réunion »\nétage 2");
    const auto withFonts = PdfParagraphApi::document(record)->save();
    QTemporaryDir noFonts;
    // The folder is empty, so the second sheet is made with no Unicode font to be had. The first
    // was made before this line, with the default folder.
    PdfFonts::setUnicodeFontFolder(noFonts.path());
    const auto withoutFonts = PdfParagraphApi::document(record)->save();
    QVERIFY(withFonts && withoutFonts);
    QCOMPARE(*withFonts, *withoutFonts);
    // FontFile2 is the entry under which a PDF embeds a TrueType font, and Identity-H the encoding
    // of text in such a font by glyph number. Either would show that the Unicode font was brought
    // in, even if both sheets agreed.
    QVERIFY(!withFonts->contains("FontFile2"));
    QVERIFY(!withFonts->contains("Identity-H"));
}

void TestSheet::longUnicodeWordBreaksBetweenLetters()
{
    // One word of ɛ̀, a letter and its accent, long enough for several lines.
    ProjetRecord record = sample();
    record.name = QStringLiteral("Ɓ") + QStringLiteral("ɛ̀").repeated(300);
    const std::optional<QString> path = PdfParagraphApi::generate(record);
    QVERIFY(path);
    const QString name = valueUnder(read(QStringLiteral("pdftotext"), { *path, QStringLiteral("-") }).out,
                                    QStringLiteral("Name :"), QStringLiteral("Date :"));
    const QStringList lines = name.split(u'\n');
    // Fewer lines would leave no inner line, one that starts and ends at a break inside the word.
    QVERIFY2(lines.size() >= 3, qPrintable(name));
    for (const QString& line : lines) {
        QVERIFY2(!line.isEmpty() && !line.front().isMark(), qPrintable(line));
        // The first letter has no accent and each of the others has one, so a line that ends with
        // anything but an accent was cut between a letter and its own.
        QVERIFY2(line.back().isMark(), qPrintable(line));
    }
    // Joined without anything in between, the lines give the name back: the breaks add no hyphen
    // and no blank, and lose no letter.
    QCOMPARE(lines.join(QString()), record.name);
    for (const Word& word : words(*path))
        QVERIFY2(word.xMax <= 595.28 - 56.6, qPrintable(word.text));
}

void TestSheet::unicodeLinesBreakBetweenLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters and their accents") << "Ɓɛ̀sì Mɔ̀kɔ́ Ọ̀ṣun";
    QTest::newRow("Greek and Cyrillic") << "Ωμέγα Пётр";
    QTest::newRow("one long word") << QStringLiteral("ɛ̀ɔ́Ŋ").repeated(40);
}

void TestSheet::unicodeLinesBreakBetweenLetters()
{
    // At every width down to less than a letter: whole characters, each with its accents.
    QFETCH(QString, text);
    PdfDocument document;
    PdfFonts fonts(document);
    const PdfEncodedText encoded = fonts.encode(PdfFont::Helvetica, text);
    // encode() picks the encoding, and wrap() must be given the same one, since it has to know
    // where the characters of its bytes begin.
    QCOMPARE(encoded.encoding, PdfEncoding::Utf8);
    QCOMPARE(encoded.lines.size(), std::size_t(1));
    const PdfTextStyle style { PdfFont::Helvetica, 12, Qt::black };
    // The widths run 1, 4.5, 8 and so on up to 298.5. At 1 point no letter fits, yet a line must
    // still carry one: an empty line fails the check below.
    for (double width = 1; width < 300; width += 3.5) {
        QString joined;
        for (const QByteArray& line : fonts.wrap(style, PdfEncoding::Utf8, encoded.lines.front(), width)) {
            const QString decoded = QString::fromUtf8(line);
            // A line cut inside a character holds bytes that are not UTF-8; they decode to U+FFFD
            // and do not come back as the same bytes.
            QCOMPARE(decoded.toUtf8(), line);
            QVERIFY(!decoded.contains(QChar(0xFFFD)));
            QVERIFY2(!decoded.isEmpty() && !decoded.front().isMark(), qPrintable(decoded));
            joined += decoded;
        }
        // Blanks are taken out on both sides, as those at a break are not part of any line. The
        // text is compared in composed form, the form in which encode() gives it.
        QCOMPARE(joined.remove(u' '), QString(text).normalized(QString::NormalizationForm_C).remove(u' '));
    }
    QVERIFY(!document.failed());
}

void TestSheet::onePageReadByRealReaders()
{
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    QVERIFY(path);
    // The path returned is the one that the documents folder of init() leads to.
    QCOMPARE(*path, sheetPath());

    const QString info = run(QStringLiteral("pdfinfo"), { *path });
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("595.28 x 841.89 pts (A4)")), qPrintable(info));

    const QString fonts = run(QStringLiteral("pdffonts"), { *path });
    const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QStringList names;
    for (const QString& row : rows) {
        const QStringList columns = row.simplified().split(u' ');
        names << columns.first();
        // Counted from the end, as in fontsOf().
        QCOMPARE(columns.at(columns.size() - 5), QStringLiteral("no")); // not embedded
    }
    names.sort();
    QCOMPARE(names, QStringList({ "Helvetica", "Helvetica-Bold", "Times-Bold" }));

    const QString check = run(QStringLiteral("qpdf"), { QStringLiteral("--check"), *path });
    QVERIFY2(check.contains(QStringLiteral("No syntax or stream encoding errors found")), qPrintable(check));
}

void TestSheet::everyTextInOrder()
{
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    QVERIFY(path);
    // The layout option keeps a row's title and value side by side, and simplified() turns the
    // blanks and breaks between them into single blanks.
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), *path, QStringLiteral("-") }).simplified();

    const QStringList expected {
        "Fiche Technique BRISAVEN", "Name :", "Zoé Ndiaye", "Date :", "Monday 05 Jun 2023", "Projet :",
        "Bureau du directeur", "Type de climatiseur :", "climatiseur murale", "APPORTS", "VALEURS",
        "Apport thermique par", "270.0", "Apport de chaleur par", "0.30000000000000004",
        "Apport de chaleur par", "0.0", "Apport de chaleur", "297.0", "Apport de chaleur", "336.0",
        "Apport de chaleur sensible par", "0.020000000000000004", "Apport de chaleur du au occupant", "2400.0",
        "Apport de chaleur du au machines", "-0.0", "Charge thermique totale", "3303.3199999999997", "Page 1 of 1",
    };
    // Each search starts where the last match ended. That is what checks the order, and what makes
    // a label listed twice be found at two places.
    qsizetype from = 0;
    for (const QString& needle : expected) {
        const qsizetype at = text.indexOf(needle, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" missing after %2 in: %3").arg(needle).arg(from).arg(text)));
        from = at + needle.size();
    }
}

void TestSheet::titlesKeepTheirBlanks()
{
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    QVERIFY(path);
    const QString uncompressed = m_documents->path() + QStringLiteral("/plain.pdf");
    // qpdf's QDF form leaves the page content uncompressed, so the strings can be looked for as
    // bytes. Reading the text with pdftotext and simplifying it, as above, would hide a doubled
    // blank.
    run(QStringLiteral("qpdf"), { QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), *path, uncompressed });
    QFile file(uncompressed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Each wrapped title starts its own line of text, with its blanks and its accent as written.
    QVERIFY(content.contains("(Apport de chaleur  sensible par"));
    QVERIFY(content.contains("(Apport de chaleur  latente par"));
    // \xE9 is é in WinAnsi. The literal is split because "c" is a hexadecimal digit and would be
    // taken into the escape. The accented word may follow "par" on its line or start one of its
    // own.
    QVERIFY(content.contains("par \xE9" "clairage") || content.contains("(\xE9" "clairage)"));
    QVERIFY(content.contains("(Page 1 of 1)"));
}

void TestSheet::loadRow_data()
{
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<QString>("load");
    // Added from the right, these two come to 3303.32 and 0.6; eight negative zeros added to a
    // starting 0 would give 0.0.
    QTest::newRow("sample") << QList<double>(totals.begin(), totals.end()) << "3303.3199999999997";
    QTest::newRow("tenths") << QList<double> { 0.1, 0.2, 0.3, 0, 0, 0, 0, 0 } << "0.6000000000000001";
    // A sum of negative zeros alone stays negative, so the sheet must show the sign.
    QTest::newRow("negative zeros") << QList<double>(8, -0.0) << "-0.0";
}

void TestSheet::loadRow()
{
    QFETCH(QList<double>, totals);
    QFETCH(QString, load);
    ProjetRecord record = sample();
    // Any eight values fit here; the record's other fields stay those of the sample.
    std::copy(totals.begin(), totals.end(), record.values.begin());
    const std::optional<QString> path = PdfParagraphApi::generate(record);
    QVERIFY(path);

    // The title of the ninth row, after the eighth.
    const std::vector<Word> all = words(*path);
    // Finds the first word of the page that reads exactly so.
    const auto at = [&](const QString& text) {
        return std::find_if(all.begin(), all.end(), [&](const Word& word) { return word.text == text; });
    };
    const auto title = at(QStringLiteral("Charge"));
    QVERIFY(title != all.end() && std::next(title, 2) < all.end());
    QCOMPARE(std::next(title)->text, QStringLiteral("thermique"));
    QCOMPARE(std::next(title, 2)->text, QStringLiteral("totale"));
    // The title starts at the left margin of 56.69 points, give or take half a point.
    QVERIFY(title->xMin < 56.69 + 0.5);
    QVERIFY(at(QStringLiteral("machines"))->yMax < title->yMin);

    // Its value alone on the row's right half, centred in it; under it, only the footer.
    const double half = 56.69 + 481.89 / 2;
    QStringList right;
    QStringList below;
    for (const Word& word : all) {
        // A word whose top is under the title's bottom lies below the row; one that only overlaps
        // the title's height belongs to the row, whatever its own height.
        if (word.yMin > title->yMax)
            below << word.text;
        else if (word.yMax > title->yMin && word.xMin >= half) {
            right << word.text;
            QVERIFY(std::abs((word.xMin + word.xMax) / 2 - (half + 481.89 / 4)) < 0.5);
        }
    }
    // A single word: the value is neither split nor joined by anything else in the right half.
    QCOMPARE(right, QStringList { load });
    QCOMPARE(below, QStringList({ "Page", "1", "of", "1" }));

    // In Helvetica Bold 12, the title in the category titles' Times Bold.
    const QString xml = run(QStringLiteral("pdftohtml"),
        { QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-zoom"), QStringLiteral("1"),
            QStringLiteral("-stdout"), *path });
    // From the id of a font to its family, size and colour. The id is what the text elements refer
    // to.
    QHash<QString, QString> fonts;
    static const QRegularExpression fontLine(
        QStringLiteral(R"re(<fontspec id="(\d+)" size="(\d+)" family="([^"]+)" color="([^"]+)")re"));
    for (const QRegularExpressionMatch& match : fontLine.globalMatch(xml))
        fonts.insert(
            match.captured(1), match.captured(3) + u' ' + match.captured(2) + u' ' + match.captured(4));
    // The font of the last text of the page that reads so.
    const auto fontOf = [&](const QString& text) {
        const QRegularExpression element(QStringLiteral(R"re(font="(\d+)">(<b>)?%1(</b>)?</text>)re")
                                             .arg(QRegularExpression::escape(text)));
        // The last one counts because a value can appear earlier too: in the row of negative zeros
        // the table's values also read -0.0. With no match at all the result is an empty string,
        // which fails the comparison.
        QRegularExpressionMatch last;
        for (const QRegularExpressionMatch& match : element.globalMatch(xml))
            last = match;
        // The family comes without its weight; bold shows as a tag around the text.
        return (last.captured(2).isEmpty() ? QString() : QStringLiteral("Bold "))
            + fonts.value(last.captured(1));
    };
    QCOMPARE(fontOf(load), QStringLiteral("Bold Helvetica 12 #000000"));
    QCOMPARE(fontOf(QStringLiteral("Charge thermique totale")), QStringLiteral("Bold Times 12 #000000"));
}

// Two sheets of equal records must agree in every byte, so nothing in the file may come from the
// clock, from chance or from an address in memory. The pinned hashes of the next test rest on
// this.
void TestSheet::sameRecordSameBytes()
{
    const auto first = PdfParagraphApi::document(sample())->save();
    const auto second = PdfParagraphApi::document(sample())->save();
    QVERIFY(first && second);
    QCOMPARE(*first, *second);
}

void TestSheet::sheetKeepsItsBytes_data()
{
    // The sheets of these records as written before: any change to their layout, their fonts or
    // their file shows here first. Recorded with Debian 12's libharu 2.3.0, zlib 1.2.13 and
    // DejaVu 2.37.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("projet");
    QTest::addColumn<int>("pages");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<QByteArray>("sha256");
    // The bytes on Debian's libharu, then on the libharu built for Windows from upstream's source of
    // the same version: the same pages, three bytes apart in what libharu writes of itself.
    struct Pinned {
        qsizetype size;
        const char* sha256;
    };
    // Adds one row with the size and hash for the platform it runs on; the names, the titles and
    // the page count are the same for both.
    const auto row = [](const char* tag, const QString& name, const QString& projet, int pages, Pinned debian,
                        Pinned windows) {
#ifdef Q_OS_WIN
        const Pinned pinned = windows;
#else
        const Pinned pinned = debian;
#endif
        QTest::newRow(tag) << name << projet << pages << pinned.size << QByteArray(pinned.sha256);
    };

    row("WinAnsi", QStringLiteral("Zoé Ndiaye"), QStringLiteral("Bureau du directeur"), 1,
        { 27'037, "103b877da390a8d257a5b0f4c2d232277d4a36dec34b652a4002c30f0fcd38cc" },
        { 27'040, "398fb8306761c8b45fe010868fc139ac0d35667ac7ed454ecb600da3b0774d3c" });
    row("Unicode font", QStringLiteral("Ωμέγα Ɓaldé, Пётр"), QStringLiteral("Salle Ŋom\nétage 2"), 1,
        { 116'541, "7c568c2ddcd0e0ac9735933848fcef26c9e2617fc7406bf05584f4ea8c6d50f2" },
        { 116'544, "08acc990fce11171a095bd2a8132a1cfd275dbb42115b92007133b8b8953cd02" });
    // The client's name pushes the table's last five rows onto the second page.
    row("table over two pages", QStringLiteral("Client au nom très long ").repeated(55),
        QStringLiteral("Bureau du directeur"), 2,
        { 27'774, "03718feb2fb9031ae4e1d8f0555da577fe02c867ee83d87652f8f240b217227b" },
        { 27'777, "01b189921305a5f2e6e51a15db7743d34514dc13aaf1693f43d2b4f6bfce8617" });
    // 60 repeats of the 24-character phrase make a name of 1,440 characters, and the title adds
    // 800 more.
    row("over three pages", QStringLiteral("Client au nom très long ").repeated(60),
        QStringLiteral("Un projet ").repeated(80), 3,
        { 28'213, "82b0320396b14d87907722ec2e17c0201a328c0eca4f7226d79866491d93c840" },
        { 28'216, "a8beadc8991a43472dedbaa546300b0e626ce3211e256eae8166ad605dcbc9bd" });
    row("Unicode font over two pages", QStringLiteral("Ɓaldé Ŋom ").repeated(150), QStringLiteral("Zoé"), 2,
        { 115'318, "a403017fbec56a2c05900745c253de6f42b1ed0ef140cf998dcfb9de1abd3420" },
        { 115'321, "8c64cce84f47fd9d71ca832a5dd7e857212a1a4d9c3d933542f33e52eb4ca86c" });
}

void TestSheet::sheetKeepsItsBytes()
{
    QFETCH(QString, name);
    QFETCH(QString, projet);
    QFETCH(int, pages);
    QFETCH(qsizetype, size);
    QFETCH(QByteArray, sha256);
    ProjetRecord record = sample();
    record.name = name;
    record.projet = projet;
    const std::optional<QString> path = PdfParagraphApi::generate(record);
    // Compares the optional itself, so a failed call is reported here, before the path is used.
    QCOMPARE(path, std::optional<QString>(sheetPath()));
    QFile file(*path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // The last part keeps out "/Type /Pages", the node above the pages. Read as Latin-1, every
    // byte is one character, so binary content cannot upset the count.
    static const QRegularExpression page(QStringLiteral("/Type /Page[^s]"));
    // Checked before the hash, so a change in the number of pages is named as such.
    QCOMPARE(QString::fromLatin1(bytes).count(page), pages);
    // Both told on a failure, to pin them again after a deliberate change.
    const QByteArray written = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    QVERIFY2(bytes.size() == size && written == sha256,
             qPrintable(QStringLiteral("%1 bytes, %2").arg(bytes.size()).arg(QString::fromLatin1(written))));
}

void TestSheet::longTextsFlowOntoMorePages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("projet");

    QTest::newRow("long name and title") << QStringLiteral("Client au nom très long ").repeated(60)
                                         << QStringLiteral("Un projet ").repeated(80);
    // Once a block has been moved up, its lines touch only within rounding.
    QTest::newRow("name over 4 pages") << QStringLiteral("abcdefgh ").repeated(620) << QStringLiteral("Bureau");
    QTest::newRow("name over 6 pages") << QStringLiteral("abcdefgh ").repeated(1000) << QStringLiteral("Bureau");
    QTest::newRow("title over 5 pages") << QStringLiteral("Zoé") << QStringLiteral("Salle de réunion ").repeated(500);
    // 11,112 repeats of nine characters make 100,008, cut to exactly 100,000.
    QTest::newRow("100,000 characters") << QStringLiteral("abcdefgh ").repeated(11112).left(100'000)
                                        << QStringLiteral("Bureau");
    // Words longer than libharu measures in one call.
    QTest::newRow("65,536 a") << QString(65'536, u'a') << QStringLiteral("Bureau");
    QTest::newRow("100,000 é") << QString(100'000, u'é') << QString(70'000, u'W');
}

void TestSheet::longTextsFlowOntoMorePages()
{
    QFETCH(QString, name);
    QFETCH(QString, projet);
    ProjetRecord record = sample();
    record.name = name;
    record.projet = projet;
    const std::optional<QString> path = PdfParagraphApi::generate(record);
    QVERIFY(path);
    QVERIFY(run(QStringLiteral("qpdf"), { QStringLiteral("--check"), *path }).contains(QStringLiteral("No syntax or stream encoding errors")));

    const QString info = run(QStringLiteral("pdfinfo"), { *path });
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QVERIFY2(pages >= 2, qPrintable(info));

    // Every character of the name and the title is on some page, in order.
    QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), *path, QStringLiteral("-") });
    for (int page = 1; page <= pages; ++page) {
        const QString counter = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
        // Each page must carry its number once, with the right total. The counters are then
        // removed, since one may stand in the middle of a name that goes on over the page.
        QCOMPARE(text.count(counter), 1);
        text.remove(counter);
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Line breaks fall in place of blanks or inside a long word, so the text can be compared with
    // what was typed only once all blanks are gone from both.
    text.remove(blanks);
    QVERIFY(text.contains(QString(name).remove(blanks)));
    QVERIFY(text.contains(QString(projet).remove(blanks)));

    // Nothing is drawn off the page or over the footer.
    const double footerTop = 841.89 - 56.69 - 11.1 - 28.35;
    for (const Word& word : words(*path)) {
        QVERIFY2(word.xMin >= 56.6 && word.xMax <= 595.28 - 56.6, qPrintable(word.text.left(20)));
        QVERIFY2(word.yMin >= 56.6 && word.yMax <= 841.89 - 56.6, qPrintable(word.text.left(20)));
        // The footer's own words lie below that line and are told by their text: "Page", "of" and
        // whatever starts with a digit.
        if (!word.text.startsWith(QStringLiteral("Page")) && word.text != QStringLiteral("of")
            && !word.text.at(0).isDigit())
            QVERIFY2(word.yMax <= footerTop + 0.5, qPrintable(word.text.left(20)));
    }
}

void TestSheet::wordWiderThanItsColumnIsBroken()
{
    ProjetRecord record = sample();
    record.name = QString(400, u'W');
    const std::optional<QString> path = PdfParagraphApi::generate(record);
    QVERIFY(path);
    int drawn = 0;
    for (const Word& word : words(*path)) {
        QVERIFY2(word.xMax <= 595.28 - 56.6, qPrintable(word.text));
        if (word.text.startsWith(u'W'))
            drawn += static_cast<int>(word.text.size());
    }
    QCOMPARE(drawn, 400);
}

void TestSheet::widthsAreLibharusAtAnyLength()
{
    PdfDocument document;
    const PdfFonts fonts(document);
    const QByteArray text = toWinAnsi(QStringLiteral("Zoé Ndiaye, « Bureau » 2400 W – fin"));
    for (const PdfFont font : { PdfFont::Helvetica, PdfFont::HelveticaBold, PdfFont::TimesBold }) {
        const HPDF_TextWidth measured = HPDF_Font_TextWidth(fonts.font(font), reinterpret_cast<const HPDF_BYTE*>(text.constData()),
                                                            static_cast<HPDF_UINT>(text.size()));
        // libharu gives widths in thousandths of the font size, so a width of 500 at size 12 is 6
        // points.
        QCOMPARE(fonts.width({ font, 12, Qt::black }, text), measured.width * 12 / 1000.0);
    }
    // Beyond the 65,535 bytes that libharu measures at once.
    const PdfTextStyle style { PdfFont::Helvetica, 10, Qt::black };
    // A length cut to 16 bits would measure 100,000 letters as 34,464, and the product would not
    // match.
    QCOMPARE(fonts.width(style, QByteArray(100'000, 'a')), 100'000 * fonts.width(style, "a"));
    QVERIFY(!document.failed());
}

void TestSheet::blockWithoutACleanCutIsCutThrough()
{
    // A background box under every line: no height is free of items, so only a cut through works.
    PdfBlock block { 1000, { PdfBoxItem { 0, 0, 100, 1000, 4, Qt::gray } } };
    for (int line = 0; line < 50; ++line)
        block.items.push_back(PdfTextItem { "line", {}, 0, 5 + line * 19.7, 20, 14 });
    QVERIFY(!block.split(730));

    const auto parts = block.cutThrough(720);
    QVERIFY(parts);
    const auto& [upper, lower] = *parts;
    QVERIFY(upper.height <= 720);
    QCOMPARE(upper.height + lower.height, 1000.0);
    // Of the 51 items, the box is divided in two and the 50 lines are shared out whole, 36 above
    // the cut and 14 below, which makes 52.
    QCOMPARE(upper.items.size() + lower.items.size(), block.items.size() + 1); // the box is in both
    for (const PdfItem& item : upper.items)
        QVERIFY(itemBottom(item) <= upper.height + PdfBlock::tolerance);
    // The lower part's items are measured from its own top, so they have to be moved up by the
    // height of the upper part.
    for (const PdfItem& item : lower.items)
        QVERIFY(itemTop(item) >= -PdfBlock::tolerance && itemBottom(item) <= lower.height + PdfBlock::tolerance);
    // The cut moved up to the top of the line it would have crossed.
    QCOMPARE(upper.height, 5 + 36 * 19.7);

    // A line at the top taller than the room left cannot be cut.
    const PdfBlock tall { 40, { PdfTextItem { "tall", {}, 0, 0, 20, 40 } } };
    // The line starts at 0, so moving the cut up to its top would leave an upper part of no
    // height.
    QVERIFY(!tall.cutThrough(30));
}

void TestSheet::replacesALongerFileWhole()
{
    QFile old(sheetPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Far longer than the sheet: written over in place, the file would keep a tail of x after the
    // new content.
    old.write(QByteArray(2 * 1024 * 1024, 'x'));
    old.close();

    const auto expected = PdfParagraphApi::document(sample())->save();
    QVERIFY(PdfParagraphApi::generate(sample()));
    QFile written(sheetPath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), *expected);
}

void TestSheet::unwritableFolderLeavesTheOldFile()
{
#ifdef Q_OS_WIN
    QSKIP("a read-only folder keeps no file out on Windows; the full-disk case covers the same path on Linux");
#endif
    QFile old(sheetPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old sheet");
    old.close();
    // The folder must belong to the user that the helper runs as, or the owner's rights set below
    // would not be the ones that bind it.
    QVERIFY(DiskFaults::handToUser(m_documents->path()));
    QFile::setPermissions(m_documents->path(), QFile::ReadOwner | QFile::ExeOwner);

    // Written by a user, whom rights bind: as root, a process that has given root up.
    const DiskFaults::Ran ran = DiskFaults::run(QCoreApplication::applicationDirPath() + QStringLiteral("/disk_helper"),
                                                { QStringLiteral("sheet"), m_documents->path(), QStringLiteral("Kéba") },
                                                DiskFaults::asUser());
    // Given back before the first check, since a failed check returns at once and the folder could
    // then not be emptied and removed.
    QFile::setPermissions(m_documents->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The helper passes on the message that generate() gives for its failure, so this checks both
    // the refusal and its wording.
    QCOMPARE(ran.out, QStringLiteral("l'écriture dans le dossier %1 n'est pas permise.").arg(QDir::toNativeSeparators(m_documents->path())));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old sheet"));
}

void TestSheet::fullDiskLeavesTheOldFile()
{
    QFile old(sheetPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old sheet");
    old.close();

#ifdef Q_OS_WIN
    QSKIP("Windows has no limit on the size of a process's files (RLIMIT_FSIZE) to stand for a full disk");
#else
    // No file of this process may grow past 1 KiB, as on a full disk.
    std::optional<QString> path;
    {
        const DiskFaults::FileSizeLimit full(1024);
        // A limit that could not be set would let the sheet be written, and the test would then
        // blame the wrong thing.
        QVERIFY(full.active());
        // The object that sets the limit lives for this one call. A sheet takes more than 1,024
        // bytes, so writing it cannot succeed.
        path = PdfParagraphApi::generate(sample());
    }

    QVERIFY(!path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old sheet"));
    // The old sheet is the only file left: whatever was written on the way has been removed as
    // well.
    QCOMPARE(QDir(m_documents->path()).entryList(QDir::Files), QStringList({ "Brisaven.pdf" }));
#endif
}

void TestSheet::sheetOpenInAViewerIsNotReplaced_data()
{
    // What the program that holds the sheet shares of it.
    QTest::addColumn<int>("shared");
#ifdef Q_OS_WIN
    QTest::newRow("a PDF viewer: reading only") << int(FILE_SHARE_READ);
    // Sharing deletion would let Windows rename or delete the file under its holder, yet the sheet
    // must be refused in this case too.
    QTest::newRow("a scanner: deletion too") << int(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
#else
    // A single row with a value that is not used: the test skips itself on these platforms.
    QTest::newRow("any") << 0;
#endif
}

void TestSheet::sheetOpenInAViewerIsNotReplaced()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows keeps a file that another program holds open from being replaced");
#else
    // Held open on Windows, whatever the holder shares: named as such, not as a file that cannot
    // be written.
    QFETCH(int, shared);
    QFile old(sheetPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old sheet");
    old.close();
    // Stands for the other program: a handle open for reading, which lets others do with the file
    // only what the row says.
    const HANDLE viewer = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(sheetPath()).utf16()),
                                      GENERIC_READ, DWORD(shared), nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    QVERIFY(viewer != INVALID_HANDLE_VALUE);
    QString failure;
    const std::optional<QString> path = PdfParagraphApi::generate(sample(), &failure);
    // Closed before the checks, as a failed one returns at once and an open handle would keep the
    // folder from being removed.
    CloseHandle(viewer);
    QVERIFY(!path);
    QCOMPARE(failure, QStringLiteral("le fichier %1 est ouvert dans un autre programme : fermez-le, puis appuyez de nouveau.")
                          .arg(QDir::toNativeSeparators(sheetPath())));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old sheet"));
    // Closed again before the second attempt, which this test's own handle would otherwise stand
    // in the way of.
    old.close();

    // Closed in the viewer, it is replaced.
    QCOMPARE(PdfParagraphApi::generate(sample(), &failure), std::optional<QString>(sheetPath()));
#endif
}

void TestSheet::missingFolderIsCreated()
{
    // Two levels that do not exist yet, so the sheet can be written only if both are made.
    const QString nested = m_documents->path() + QStringLiteral("/not/yet");
    PdfApi::setDocumentsDirectory([nested] { return nested; });
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    QCOMPARE(path, std::optional<QString>(nested + QStringLiteral("/Brisaven.pdf")));
    QVERIFY(QFile::exists(*path));

    // A folder that cannot exist, under a plain file, fails cleanly.
    PdfApi::setDocumentsDirectory([path] { return *path + QStringLiteral("/inside"); });
    // The callback now leads to a folder under the sheet just written, and no folder can be made
    // under a file: the call must return no path.
    QVERIFY(!PdfParagraphApi::generate(sample()));
}

void TestSheet::openFileHandsAFileUrlToTheOpener()
{
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    QVERIFY(path);
    // Ends in the opener that init() set, so the URL can be looked at without a viewer being
    // started.
    PdfApi::openFile(*path);
    QCOMPARE(m_opened.size(), 1);
    // Passed as a bare path instead, the URL would have no file scheme and this check would fail.
    QVERIFY(m_opened.first().isLocalFile());
    QCOMPARE(m_opened.first().toLocalFile(), sheetPath());
}

// Runs with a QCoreApplication, so no display is needed. The .moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSheet)
#include "test_sheet.moc"
