/*
 * Drives one notice bar on a plain window with posted notices, real mouse events and the bar's
 * shown and hidden signals. A fresh window and bar are built before each test, with a 1 ms slide
 * and a 60 ms display, so waiting for a notice to leave by itself is quick. Tests that need a
 * notice to stay raise the display time to an hour before posting, so that what then removes it is
 * the gesture or call under test. The last test is data-driven: it resizes the window step by step
 * and has NoticeLines judge where the label's lines were broken.
 */
#include "notice_lines.h"
#include "shell/notice_bar.h"
#include "style/theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestNotices : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsAtTheBottomAndLeavesByItself();
    void laterNoticesWaitTheirTurn();
    void redTone();
    void equalNoticesShowOnce();
    void swipeDownDismisses();
    void shortDragSnapsBack();
    void clickClosesAtOnce();
    void followsTheWindowSize();
    void pathsWrapOnlyAtTheirSeparators_data();
    void pathsWrapOnlyAtTheirSeparators();

private:
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so it dangles from cleanup() until the next init() and must
    // not be deleted here.
    NoticeBar* m_notices = nullptr;
};

void TestNotices::init()
{
    Theme::apply();
    m_window = std::make_unique<QWidget>();
    m_window->resize(900, 600);
    m_notices = new NoticeBar(m_window.get());
    // Both durations are set before any post; a test that wants others overrides them before its
    // own first post.
    m_notices->setSlideDuration(1ms);
    m_notices->setDisplayDuration(60ms);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestNotices::cleanup()
{
    m_window.reset();
}

void TestNotices::showsAtTheBottomAndLeavesByItself()
{
    QSignalSpy hidden(m_notices, &NoticeBar::noticeHidden);
    m_notices->post(QStringLiteral("the value must be a number "));
    QVERIFY(m_notices->isShowing());
    QCOMPARE(m_notices->text(), QStringLiteral("the value must be a number "));
    QCOMPARE(m_notices->accessibleName(), QStringLiteral("the value must be a number "));
    // QRect::bottom() is y + height - 1, hence the extra 1 beside the 16 pixel margin: in a window
    // 600 high the bar comes to rest with its bottom at 583.
    QTRY_COMPARE(m_notices->geometry().bottom(), m_window->height() - 16 - 1);
    QVERIFY(m_notices->isVisible());
    QVERIFY(m_notices->width() <= 600);
    // The gap on the left must equal the one on the right: a bar 600 wide in this window of 900
    // leaves 150 on either side.
    QCOMPARE(m_notices->x(), m_window->width() - m_notices->x() - m_notices->width());

    QVERIFY(hidden.wait(2000));
    QVERIFY(!m_notices->isShowing());
    QVERIFY(!m_notices->isVisible());
}

void TestNotices::laterNoticesWaitTheirTurn()
{
    QStringList shown;
    connect(m_notices, &NoticeBar::noticeShown, this, [&](const QString& text) { shown << text; });
    m_notices->post(QStringLiteral("first"));
    m_notices->post(QStringLiteral("second"));
    m_notices->post(QStringLiteral("third"));
    // No event loop has run yet, so the first post must show its notice within the call itself,
    // and pendingCount() counts the waiting notices without the one on show.
    QCOMPARE(shown, QStringList({ "first" }));
    QCOMPARE(m_notices->pendingCount(), std::size_t(2));

    QTRY_COMPARE(shown, QStringList({ "first", "second", "third" }));
    QTRY_VERIFY(!m_notices->isShowing());
    QCOMPARE(m_notices->pendingCount(), std::size_t(0));
}

void TestNotices::redTone()
{
    m_notices->post(QStringLiteral("plain"));
    QCOMPARE(m_notices->tone(), NoticeTone::Plain);
    m_notices->dismiss();
    m_notices->post(QStringLiteral("error"), NoticeTone::Red);
    // The dismissed notice may still be sliding out when the red one is posted, so the bar is
    // given time to change over.
    QTRY_COMPARE(m_notices->text(), QStringLiteral("error"));
    QCOMPARE(m_notices->tone(), NoticeTone::Red);
    QTest::qWait(5);
    const QImage picture = m_notices->grab().toImage();
    // Samples the middle of the width, 3 pixels below the top edge, to read the bar's background
    // rather than its text.
    QCOMPARE(picture.pixelColor(picture.width() / 2, 3), Theme::errorRed);
}

void TestNotices::equalNoticesShowOnce()
{
    m_notices->setDisplayDuration(1h);
    QStringList shown;
    connect(m_notices, &NoticeBar::noticeShown, this, [&](const QString& text) { shown << text; });
    const QString bad = QStringLiteral("the value must be a number ");
    // "1..............." fails on each of its fourteen last keystrokes.
    for (int i = 0; i < 14; ++i)
        m_notices->post(bad);
    // The first post is shown and the thirteen after it equal the notice on show, so none of them
    // is queued.
    QCOMPARE(m_notices->pendingCount(), std::size_t(0));

    m_notices->post(QStringLiteral("other"));
    m_notices->post(bad);
    m_notices->post(QStringLiteral("other"));
    // The first "other" is queued; bad equals the notice on show and the second "other" equals the
    // one waiting, so both are dropped and the count stays at 1.
    QCOMPARE(m_notices->pendingCount(), std::size_t(1));
    m_notices->post(QStringLiteral("other"), NoticeTone::Red); // another tone is another notice
    QCOMPARE(m_notices->pendingCount(), std::size_t(2));

    // Once it has gone, the same notice may come again.
    m_notices->dismiss();
    QTRY_COMPARE(shown, QStringList({ bad, "other" }));
    m_notices->post(bad);
    // With "other" on show and its red twin waiting, bad matches neither, so it joins the queue as
    // the second.
    QCOMPARE(m_notices->pendingCount(), std::size_t(2));
}

void TestNotices::swipeDownDismisses()
{
    m_notices->setDisplayDuration(1h);
    QSignalSpy hidden(m_notices, &NoticeBar::noticeHidden);
    m_notices->post(QStringLiteral("swipe me"));
    // Waits for the slide in to end, so that the drag starts from the resting place.
    QTRY_COMPARE(m_notices->geometry().bottom(), m_window->height() - 16 - 1);

    const QPoint start(20, 5);
    QTest::mousePress(m_notices, Qt::LeftButton, {}, start);
    QTest::mouseMove(m_notices, start + QPoint(0, m_notices->height()));
    QTest::mouseRelease(m_notices, Qt::LeftButton, {}, start + QPoint(0, m_notices->height()));
    // The display time is an hour, so a notice hidden within two seconds was removed by the swipe.
    QVERIFY(hidden.wait(2000));
    QVERIFY(!m_notices->isShowing());
}

void TestNotices::shortDragSnapsBack()
{
    m_notices->setDisplayDuration(1h);
    m_notices->post(QStringLiteral("stay"));
    QTRY_COMPARE(m_notices->geometry().bottom(), m_window->height() - 16 - 1);
    const int shownTop = m_notices->y();

    // Far enough to be a drag rather than a click, not far enough to swipe it away.
    const int pull = QApplication::startDragDistance() + 1;
    // Guards the test's own premise: with a start distance of 10 the pull is 11, which needs a bar
    // at least 33 pixels high to stay within a third of it.
    QVERIFY(pull <= m_notices->height() / 3);
    QTest::mousePress(m_notices, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseMove(m_notices, QPoint(20, 5 + pull));
    QTest::mouseRelease(m_notices, Qt::LeftButton, {}, QPoint(20, 5 + pull));
    QVERIFY(m_notices->isShowing());
    // Compared without retrying, so the bar has to be back in place by the time the release
    // returns.
    QCOMPARE(m_notices->y(), shownTop);
}

void TestNotices::clickClosesAtOnce()
{
    // Slides that would take an hour: whatever happens within the test happens at once.
    m_notices->setSlideDuration(1h);
    m_notices->setDisplayDuration(1h);
    QStringList shown;
    connect(m_notices, &NoticeBar::noticeShown, this, [&](const QString& text) { shown << text; });
    QSignalSpy hidden(m_notices, &NoticeBar::noticeHidden);
    m_notices->post(QStringLiteral("first"));
    m_notices->post(QStringLiteral("second"));

    QTest::mouseClick(m_notices, Qt::LeftButton, {}, QPoint(20, 5));
    // The click must do everything before it returns: hide the first notice, report it and put the
    // second on show, without waiting for a slide.
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(shown, QStringList({ "first", "second" }));
    QCOMPARE(m_notices->text(), QStringLiteral("second"));

    QTest::mouseClick(m_notices, Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(hidden.size(), 2);
    QVERIFY(!m_notices->isShowing());
    QVERIFY(!m_notices->isVisible());
}

void TestNotices::followsTheWindowSize()
{
    m_notices->setDisplayDuration(1h);
    m_notices->post(QStringLiteral("resize"));
    m_window->resize(400, 300);
    QTRY_COMPARE(m_notices->geometry().bottom(), 300 - 16 - 1);
    // Even a one-word notice takes the full width allowed, here 368, which leaves 16 pixels on
    // either side.
    QCOMPARE(m_notices->width(), 400 - 32);
}

void TestNotices::pathsWrapOnlyAtTheirSeparators_data()
{
    // Has to come first: newRow() below needs the columns to exist, and this function declares
    // none itself.
    NoticeLines::addPathRows();
    const QString saved = QStringLiteral("La fiche est enregistrée dans : ");
    // The sentence has 32 characters and the path 71 times 8, or 568, which makes the 600 of the
    // row's name.
    QTest::newRow("600 characters") << saved << QStringLiteral("/dossier").repeated(71) << "";
}

void TestNotices::pathsWrapOnlyAtTheirSeparators()
{
    QFETCH(QString, before);
    QFETCH(QString, path);
    QFETCH(QString, after);
    const QString text = before + path + after;

    m_notices->setDisplayDuration(1h);
    m_notices->post(text);
    auto* label = m_notices->findChild<QLabel*>(QStringLiteral("noticeText"));
    QVERIFY(label);
    // Measures with the label's own font, so that the widths computed here are those the label
    // draws with.
    const QFontMetricsF metrics(label->font());
    // Every width from a small window's to a wide one's, so that every separator and every blank
    // comes to a line's end.
    for (int window = 400; window <= 960; window += 7) {
        m_window->resize(window, 600);
        // The cap of 600 takes over from a window of 632: the step at 631 expects 599, the next at
        // 638 expects 600.
        const int width = std::min(600, window - 32);
        QTRY_COMPARE(m_notices->width(), width);
        // Line breaks belong to the label alone; text() and the accessible name must keep the
        // message as it was posted.
        QCOMPARE(m_notices->text(), text);
        QCOMPARE(m_notices->accessibleName(), text);

        const QStringList lines = label->text().split(u'\n');
        // Holds both ways: text that fits must stay on one line, and text that does not must be
        // broken. The label has the bar's width less 32, so 336 in a window of 400.
        QCOMPARE(lines.size() > 1, metrics.horizontalAdvance(text) > width - 32);
        QVERIFY(m_notices->height() >= lines.size() * metrics.lineSpacing());
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= width - 32, qPrintable(line));
        // An empty string means that the breaks are right; otherwise it says what is wrong, and
        // the window's width is put before it in the failure message.
        const QString fault = NoticeLines::fault(before, path, after, lines);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("in a window of %1: ").arg(window) + fault));
    }
}

QTEST_MAIN(TestNotices)
#include "test_notices.moc"
