#include "pdf/pdf_api.h"
#include "pdf/pdf_block.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_paragraph_api.h"
#include "pdf/win_ansi.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const std::array<double, 8> totals { 270, 0.1 + 0.2, 0, 297, 336, 0.1 * 0.2, 2400, -0.0 };

ProjetRecord sample()
{
    return ProjetRecord::make(totals, QStringLiteral("climatiseur murale"), QStringLiteral("Zoé Ndiaye"),
                              QStringLiteral("Bureau du directeur"), QDate(2023, 6, 5),
                              QDateTime::fromMSecsSinceEpoch(1686000000000, Qt::UTC));
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The page's words with their boxes, as poppler's reader places them.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
    int page;
};

std::vector<Word> words(const QString& pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    std::vector<Word> found;
    int page = 0;
    static const QRegularExpression pattern(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QRegularExpressionMatch& match : pattern.globalMatch(html)) {
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        found.push_back({ match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                          match.captured(3).toDouble(), match.captured(4).toDouble(), page });
    }
    return found;
}

}

class TestSheet : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void winAnsi_data();
    void winAnsi();
    void onePageReadByRealReaders();
    void everyTextInOrder();
    void titlesKeepTheirBlanks();
    void loadRow_data();
    void loadRow();
    void sameRecordSameBytes();
    void longTextsFlowOntoMorePages_data();
    void longTextsFlowOntoMorePages();
    void wordWiderThanItsColumnIsBroken();
    void widthsAreLibharusAtAnyLength();
    void blockWithoutACleanCutIsCutThrough();
    void replacesALongerFileWhole();
    void unwritableFolderLeavesTheOldFile();
    void fullDiskLeavesTheOldFile();
    void missingFolderIsCreated();
    void openFileHandsAFileUrlToTheOpener();

private:
    [[nodiscard]] QString sheetPath() const { return m_documents->path() + QStringLiteral("/Brisaven.pdf"); }

    std::unique_ptr<QTemporaryDir> m_documents;
    QList<QUrl> m_opened;
};

void TestSheet::init()
{
    m_documents = std::make_unique<QTemporaryDir>();
    QVERIFY(m_documents->isValid());
    PdfApi::setDocumentsDirectory([this] { return m_documents->path(); });
    m_opened.clear();
    PdfApi::setOpener([this](const QUrl& url) {
        m_opened.append(url);
        return true;
    });
}

void TestSheet::cleanup()
{
    PdfApi::setDocumentsDirectory({});
    PdfApi::setOpener({});
    m_documents.reset();
}

void TestSheet::winAnsi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Name :" << QByteArray("Name :");
    QTest::newRow("accents") << "éàçÉ" << QByteArray("\xE9\xE0\xE7\xC9");
    QTest::newRow("euro and quotes") << "€ “x” – Œ" << QByteArray("\x80 \x93x\x94 \x96 \x8C");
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

void TestSheet::onePageReadByRealReaders()
{
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    QVERIFY(path);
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
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), *path, QStringLiteral("-") }).simplified();

    const QStringList expected {
        "Fiche Technique BRISAVEN", "Name :", "Zoé Ndiaye", "Date :", "Monday 05 Jun 2023", "Projet :",
        "Bureau du directeur", "Type de climatiseur :", "climatiseur murale", "APPORTS", "VALEURS",
        "Apport thermique par", "270.0", "Apport de chaleur par", "0.30000000000000004",
        "Apport de chaleur par", "0.0", "Apport de chaleur", "297.0", "Apport de chaleur", "336.0",
        "Apport de chaleur sensible par", "0.020000000000000004", "Apport de chaleur du au occupant", "2400.0",
        "Apport de chaleur du au machines", "-0.0", "Charge thermique totale", "3303.3199999999997", "Page 1 of 1",
    };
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
    run(QStringLiteral("qpdf"), { QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), *path, uncompressed });
    QFile file(uncompressed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Each wrapped title starts its own line of text, with its blanks and its accent as written.
    QVERIFY(content.contains("(Apport de chaleur  sensible par"));
    QVERIFY(content.contains("(Apport de chaleur  latente par"));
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
    QTest::newRow("negative zeros") << QList<double>(8, -0.0) << "-0.0";
}

void TestSheet::loadRow()
{
    QFETCH(QList<double>, totals);
    QFETCH(QString, load);
    ProjetRecord record = sample();
    std::copy(totals.begin(), totals.end(), record.values.begin());
    const std::optional<QString> path = PdfParagraphApi::generate(record);
    QVERIFY(path);

    // The title of the ninth row, after the eighth.
    const std::vector<Word> all = words(*path);
    const auto at = [&](const QString& text) {
        return std::find_if(all.begin(), all.end(), [&](const Word& word) { return word.text == text; });
    };
    const auto title = at(QStringLiteral("Charge"));
    QVERIFY(title != all.end() && std::next(title, 2) < all.end());
    QCOMPARE(std::next(title)->text, QStringLiteral("thermique"));
    QCOMPARE(std::next(title, 2)->text, QStringLiteral("totale"));
    QVERIFY(title->xMin < 56.69 + 0.5);
    QVERIFY(at(QStringLiteral("machines"))->yMax < title->yMin);

    // Its value alone on the row's right half, centred in it; under it, only the footer.
    const double half = 56.69 + 481.89 / 2;
    QStringList right;
    QStringList below;
    for (const Word& word : all) {
        if (word.yMin > title->yMax)
            below << word.text;
        else if (word.yMax > title->yMin && word.xMin >= half) {
            right << word.text;
            QVERIFY(std::abs((word.xMin + word.xMax) / 2 - (half + 481.89 / 4)) < 0.5);
        }
    }
    QCOMPARE(right, QStringList { load });
    QCOMPARE(below, QStringList({ "Page", "1", "of", "1" }));

    // In Helvetica Bold 12, the title in the category titles' Times Bold.
    const QString xml = run(QStringLiteral("pdftohtml"),
        { QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-zoom"), QStringLiteral("1"),
            QStringLiteral("-stdout"), *path });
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
        QRegularExpressionMatch last;
        for (const QRegularExpressionMatch& match : element.globalMatch(xml))
            last = match;
        return (last.captured(2).isEmpty() ? QString() : QStringLiteral("Bold "))
            + fonts.value(last.captured(1));
    };
    QCOMPARE(fontOf(load), QStringLiteral("Bold Helvetica 12 #000000"));
    QCOMPARE(fontOf(QStringLiteral("Charge thermique totale")), QStringLiteral("Bold Times 12 #000000"));
}

void TestSheet::sameRecordSameBytes()
{
    const auto first = PdfParagraphApi::document(sample())->save();
    const auto second = PdfParagraphApi::document(sample())->save();
    QVERIFY(first && second);
    QCOMPARE(*first, *second);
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
        QCOMPARE(text.count(counter), 1);
        text.remove(counter);
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.remove(blanks);
    QVERIFY(text.contains(QString(name).remove(blanks)));
    QVERIFY(text.contains(QString(projet).remove(blanks)));

    // Nothing is drawn off the page or over the footer.
    const double footerTop = 841.89 - 56.69 - 11.1 - 28.35;
    for (const Word& word : words(*path)) {
        QVERIFY2(word.xMin >= 56.6 && word.xMax <= 595.28 - 56.6, qPrintable(word.text.left(20)));
        QVERIFY2(word.yMin >= 56.6 && word.yMax <= 841.89 - 56.6, qPrintable(word.text.left(20)));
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
    const PdfDocument document;
    const PdfFonts fonts(document.handle());
    const QByteArray text = toWinAnsi(QStringLiteral("Zoé Ndiaye, « Bureau » 2400 W – fin"));
    for (const PdfFont font : { PdfFont::Helvetica, PdfFont::HelveticaBold, PdfFont::TimesBold }) {
        const HPDF_TextWidth measured = HPDF_Font_TextWidth(fonts.font(font), reinterpret_cast<const HPDF_BYTE*>(text.constData()),
                                                            static_cast<HPDF_UINT>(text.size()));
        QCOMPARE(fonts.width({ font, 12, Qt::black }, text), measured.width * 12 / 1000.0);
    }
    // Beyond the 65,535 bytes that libharu measures at once.
    const PdfTextStyle style { PdfFont::Helvetica, 10, Qt::black };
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
    QCOMPARE(upper.items.size() + lower.items.size(), block.items.size() + 1); // the box is in both
    for (const PdfItem& item : upper.items)
        QVERIFY(itemBottom(item) <= upper.height + PdfBlock::tolerance);
    for (const PdfItem& item : lower.items)
        QVERIFY(itemTop(item) >= -PdfBlock::tolerance && itemBottom(item) <= lower.height + PdfBlock::tolerance);
    // The cut moved up to the top of the line it would have crossed.
    QCOMPARE(upper.height, 5 + 36 * 19.7);

    // A line at the top taller than the room left cannot be cut.
    const PdfBlock tall { 40, { PdfTextItem { "tall", {}, 0, 0, 20, 40 } } };
    QVERIFY(!tall.cutThrough(30));
}

void TestSheet::replacesALongerFileWhole()
{
    QFile old(sheetPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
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
    if (geteuid() == 0)
        QSKIP("permissions do not bind root; the full-disk case covers the same path");
    QFile old(sheetPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old sheet");
    old.close();
    QFile::setPermissions(m_documents->path(), QFile::ReadOwner | QFile::ExeOwner);

    QVERIFY(!PdfParagraphApi::generate(sample()));
    QFile::setPermissions(m_documents->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old sheet"));
}

void TestSheet::fullDiskLeavesTheOldFile()
{
    QFile old(sheetPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old sheet");
    old.close();

    // No file of this process may grow past 1 KiB, as on a full disk.
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    tiny.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old sheet"));
    QCOMPARE(QDir(m_documents->path()).entryList(QDir::Files), QStringList({ "Brisaven.pdf" }));
}

void TestSheet::missingFolderIsCreated()
{
    const QString nested = m_documents->path() + QStringLiteral("/not/yet");
    PdfApi::setDocumentsDirectory([nested] { return nested; });
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    QCOMPARE(path, std::optional<QString>(nested + QStringLiteral("/Brisaven.pdf")));
    QVERIFY(QFile::exists(*path));

    // A folder that cannot exist, under a plain file, fails cleanly.
    PdfApi::setDocumentsDirectory([path] { return *path + QStringLiteral("/inside"); });
    QVERIFY(!PdfParagraphApi::generate(sample()));
}

void TestSheet::openFileHandsAFileUrlToTheOpener()
{
    const std::optional<QString> path = PdfParagraphApi::generate(sample());
    QVERIFY(path);
    PdfApi::openFile(*path);
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_opened.first().isLocalFile());
    QCOMPARE(m_opened.first().toLocalFile(), sheetPath());
}

QTEST_GUILESS_MAIN(TestSheet)
#include "test_sheet.moc"
