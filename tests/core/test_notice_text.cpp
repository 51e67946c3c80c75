#include "notice_lines.h"
#include "text/notice_text.h"

#include <QTest>

// A notice broken into lines: prose at its blanks, a path only after its separators, nothing
// added or lost. Measured here in characters, so that every width puts every break to the test.
class TestNoticeText : public QObject {
    Q_OBJECT

private slots:
    void pathsBreakOnlyAfterTheirSeparators_data();
    void pathsBreakOnlyAfterTheirSeparators();
    void aPieceWiderThanALineIsCut();
};

void TestNoticeText::pathsBreakOnlyAfterTheirSeparators_data()
{
    NoticeLines::addPathRows();
}

void TestNoticeText::pathsBreakOnlyAfterTheirSeparators()
{
    QFETCH(QString, before);
    QFETCH(QString, path);
    QFETCH(QString, after);
    const QString text = before + path + after;
    // From the longest piece that cannot be broken (the damaged copy's name); a piece wider than
    // a line is cut anywhere.
    for (qsizetype width = 41; width <= text.size() + 1; ++width) {
        const QStringList lines = NoticeText::wrapped(text, [width](const QString& line) { return line.size() <= width; }).split(u'\n');
        for (const QString& line : lines)
            QVERIFY2(line.size() <= width, qPrintable(line));
        const QString fault = NoticeLines::fault(before, path, after, lines);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 wide: ").arg(width) + fault));
        QCOMPARE(lines.size() == 1, text.size() <= width);
    }
}

void TestNoticeText::aPieceWiderThanALineIsCut()
{
    const QString path = QStringLiteral("/dossier-").repeated(3) + QStringLiteral("ɓ\u0301ŋ"); // an accent with its letter
    const QString wrapped = NoticeText::wrapped(path, [](const QString& line) { return line.size() <= 7; });
    QCOMPARE(QString(wrapped).remove(u'\n'), path);
    for (const QString& line : wrapped.split(u'\n'))
        QVERIFY2(!line.isEmpty() && line.size() <= 7 && !line.startsWith(u'\u0301'), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestNoticeText)
#include "test_notice_text.moc"
