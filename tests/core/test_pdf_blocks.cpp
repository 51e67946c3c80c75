/*
 * Writes PDF sheets made of headings, paragraphs and tables, then reads them back with poppler's
 * command line tools to see where everything landed. Each test builds a PdfSheet, adds blocks from
 * its PdfBlocks in reading order and calls write(), which returns the path of the file. init()
 * first points PdfApi at a fresh temporary directory, and cleanup() undoes that. The checks cover
 * how tables split over pages and how a landscape page uses its width.
 */
#include "poppler_tools.h"
#include "pdf/pdf_api.h"
#include "pdf/pdf_blocks.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_page_flow.h"
#include "pdf/pdf_sheet.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Lets a page format travel through the test table, which stores its cells as QVariant.
Q_DECLARE_METATYPE(PdfPageFormat)

namespace {

using namespace PopplerTools;

QString pageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    // Equal first and last page numbers limit the output to one page, and the final "-" sends it
    // to standard output. With -layout the cells of a table row stay on one text line, which the
    // header pattern relies on.
    return run(QStringLiteral("pdftotext"),
               { QStringLiteral("-layout"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf,
                 QStringLiteral("-") });
}

const std::vector<PdfCell> header {
    { QStringLiteral("Pièce"), PdfBlocks::strongStyle },
    { QStringLiteral("Surface"), PdfBlocks::strongStyle, PdfCell::Align::Centre },
    { QStringLiteral("Charge"), PdfBlocks::strongStyle, PdfCell::Align::Centre },
};

std::vector<std::vector<PdfCell>> rooms(int count)
{
    std::vector<std::vector<PdfCell>> rows;
    // Room 1 reads "Salle 001", "11.5", "1001.0". The numbers run from 1 without gaps, so a lost,
    // repeated or misplaced row can be spotted by counting.
    for (int i = 1; i <= count; ++i)
        rows.push_back({
            { QStringLiteral("Salle %1").arg(i, 3, 10, QLatin1Char('0')), PdfBlocks::textStyle },
            { QStringLiteral("%1.5").arg(10 + i), PdfBlocks::valueStyle, PdfCell::Align::Centre },
            { QStringLiteral("%1.0").arg(1000 + i), PdfBlocks::valueStyle, PdfCell::Align::Centre },
        });
    return rows;
}

// What the page flow lays blocks out in, between the margins and above the page counter.
double bodyHeight(const PdfPageFormat& format)
{
    // A throwaway document, needed only because the fonts that measure the line height belong to
    // one.
    PdfDocument document;
    const PdfFonts fonts(document);
    // Must follow the layout in PdfPageFlow: if the margins or the footer there change, this has
    // to change too, or the tests that fill a page exactly will miss their mark.
    return format.height() - 2 * format.margin - PdfPageFlow::footerGap
        - fonts.lineHeight(PdfBlocks::textStyle);
}

}

class TestPdfBlocks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headerRowRepeatsOnEveryPage_data();
    void headerRowRepeatsOnEveryPage();
    void headerRowGoesWithItsFirstRow();
    void landscapePageIsWide();

private:
    // Holds the files of one test; resetting it deletes the directory with all that was written.
    std::unique_ptr<QTemporaryDir> m_documents;
};

// Runs before every test and every data row. Without the poppler tools the tests are skipped, not
// failed.
void TestPdfBlocks::init()
{
    if (!hasTool(QStringLiteral("pdftotext")) || !hasTool(QStringLiteral("pdfinfo")))
        QSKIP("poppler's pdftotext and pdfinfo (poppler-utils) read the documents back");
    m_documents = std::make_unique<QTemporaryDir>();
    QVERIFY(m_documents->isValid());
    // The directory is asked for through a callback that reads m_documents when called, so it must
    // not outlive the directory.
    PdfApi::setDocumentsDirectory([this] { return m_documents->path(); });
}

void TestPdfBlocks::cleanup()
{
    // The callback goes first: once m_documents is reset, calling it would dereference a null
    // pointer.
    PdfApi::setDocumentsDirectory({});
    m_documents.reset();
}

void TestPdfBlocks::headerRowRepeatsOnEveryPage_data()
{
    QTest::addColumn<PdfPageFormat>("format");
    QTest::newRow("A4 portrait") << PdfPageFormat {};
    QTest::newRow("A4 landscape")
        << PdfPageFormat { PdfPageFormat::a4, PdfPageFormat::Orientation::Landscape };
}

void TestPdfBlocks::headerRowRepeatsOnEveryPage()
{
    QFETCH(PdfPageFormat, format);
    // Enough rows for at least three pages, so that there is also a page in the middle that holds
    // neither the start nor the end of the table.
    constexpr int count = 100;
    PdfSheet sheet(format);
    const PdfBlocks& blocks = sheet.blocks();
    sheet.add(blocks.header(QStringLiteral("Récapitulatif du bâtiment")));
    sheet.add(blocks.paragraph(PdfBlocks::textStyle, QStringLiteral("Bâtiment A, aile nord")));
    sheet.add(blocks.table(header, rooms(count), { 3, 1, 1 }));
    sheet.add(blocks.paragraph(PdfBlocks::textStyle, QStringLiteral("Fin du relevé")));
    const std::optional<QString> path = sheet.write(QStringLiteral("Récapitulatif.pdf"));
    // Also makes sure there is a path at all: a failed comparison leaves the function before *path
    // is used below.
    QCOMPARE(path, std::optional<QString>(m_documents->filePath(QStringLiteral("Récapitulatif.pdf"))));
    const int pages = pageCount(*path);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

    // Each page opens its rows with the header row; every row is there once, in order.
    static const QRegularExpression headerLine(QStringLiteral("^\\s*Pièce\\s+Surface\\s+Charge\\s*$"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression room(QStringLiteral("Salle (\\d+)"));
    // Carries on across pages and is not reset, so the first room on a page must follow the last
    // one on the page before.
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pageText(*path, page);
        // Exactly one: a missing header row fails, and so does one repeated within the page.
        QCOMPARE(text.count(headerLine), 1);
        const QRegularExpressionMatch firstRoom = room.match(text);
        QVERIFY2(firstRoom.hasMatch(), qPrintable(text));
        QVERIFY(headerLine.match(text).capturedStart() < firstRoom.capturedStart());
        for (const QRegularExpressionMatch& match : room.globalMatch(text))
            QCOMPARE(match.captured(1).toInt(), next++);
        QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
    }
    // After room 100 the counter stands at 101; a smaller number means that rows at the end were
    // dropped.
    QCOMPARE(next, count + 1);
    QVERIFY(pageText(*path, pages).contains(QStringLiteral("Fin du relevé")));
}

void TestPdfBlocks::headerRowGoesWithItsFirstRow()
{
    // Room enough at the foot of the first page for the header row, not for a row under it.
    PdfSheet sheet;
    const PdfBlocks& blocks = sheet.blocks();
    const PdfTable table = blocks.table(header, rooms(3), { 3, 1, 1 });
    QVERIFY(table.header);
    // The space to use up so that the header row and half a row remain. If both were 20 points
    // high, 30 would be left: enough for the header alone, not for the 40 that header and row need
    // together.
    const double filler = bodyHeight({}) - table.header->height - table.rows.front().height / 2;
    sheet.add(blocks.paragraph(PdfBlocks::textStyle, QStringLiteral("Avant le tableau")));
    // The opening paragraph already takes one line of that space. A one-letter paragraph in the
    // same style is just as high, so its height is taken off the gap.
    sheet.add(PdfBlock::gap(filler - blocks.paragraph(PdfBlocks::textStyle, QStringLiteral("A")).height));
    sheet.add(table);
    const std::optional<QString> path = sheet.write(QStringLiteral("Pièces.pdf"));
    QVERIFY(path);
    QCOMPARE(pageCount(*path), 2);

    const QString first = pageText(*path, 1);
    QVERIFY(first.contains(QStringLiteral("Avant le tableau")));
    // The header row would have fitted here, yet it must move on with its first row and not stay
    // behind alone.
    QVERIFY2(!first.contains(QStringLiteral("Pièce")), qPrintable(first));
    const QString second = pageText(*path, 2);
    // One header row and all three rooms: the table moved as a whole and its header was not drawn
    // twice.
    QCOMPARE(second.count(QStringLiteral("Pièce")), 1);
    QCOMPARE(second.count(QStringLiteral("Salle")), 3);
}

void TestPdfBlocks::landscapePageIsWide()
{
    PdfSheet sheet({ PdfPageFormat::a4, PdfPageFormat::Orientation::Landscape });
    const PdfBlocks& blocks = sheet.blocks();
    // The long side of A4 in points, less a margin of 2 cm on the left and on the right.
    QCOMPARE(blocks.width(), 841.89 - 4 * PdfPageFormat::cm);
    sheet.add(blocks.header(QStringLiteral("Récapitulatif du bâtiment")));
    sheet.add(blocks.table(header, rooms(2), { 3, 1, 1 }));
    const std::optional<QString> path = sheet.write(QStringLiteral("Paysage.pdf"));
    QVERIFY(path);

    const QString info = run(QStringLiteral("pdfinfo"), { *path });
    // Width comes before height, so this fails for an upright page as well as for a wrong paper
    // size.
    static const QRegularExpression size(QStringLiteral("Page size:\\s+841.89 x 595.28 pts"));
    QVERIFY2(info.contains(size), qPrintable(info));

    // The last column lies where an upright page has no room.
    const QString boxes
        = run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), *path, QStringLiteral("-") });
    // With -bbox each word comes with its coordinates, and the pattern captures the left edge of
    // "Charge". The raw string needs its own delimiter because the pattern contains a closing
    // bracket followed by a quote, which would otherwise end it.
    const QRegularExpressionMatch charge
        = QRegularExpression(QStringLiteral(R"re(<word xMin="([\d.]+)"[^>]*>Charge</word>)re")).match(boxes);
    QVERIFY2(charge.hasMatch(), qPrintable(boxes));
    // 595.28 points is the full width of an upright A4 page, so a word starting beyond it proves
    // that the table was laid out for the wide page and not just placed on it.
    QVERIFY(charge.captured(1).toDouble() > 595.28);
}

// No GUI application is created, so sheets have to be laid out and written without one.
QTEST_GUILESS_MAIN(TestPdfBlocks)
#include "test_pdf_blocks.moc"
