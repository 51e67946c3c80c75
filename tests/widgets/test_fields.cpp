/*
 * Exercises the widgets that take in numbers, and the style and layout helpers around them,
 * through real Qt events and geometry. A text test follows one path: characters arrive as key,
 * clipboard or drop events, the field keeps those its filter allows, and the result is checked in
 * the shown text, in the changed signal or number handler, and in the notices requested for text
 * that is no number. Text written by code takes another path, shown unfiltered and reported to
 * nobody. The layout and picture tests compare exact pixel rectangles, so a change to spacing,
 * rounding or step sizes shows up there. Each test builds its own widgets; what they share is the
 * theme applied at the start and the system clipboard.
 */
#include "display/fitted_picture.h"
#include "fields/input2.h"
#include "shell/notice_bar.h"
#include "fields/number_field.h"
#include "layouts/spread_layout.h"
#include "style/spacing.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it runs
// before the slot of the same name and fills the table, whose rows that slot then reads one at a
// time with QFETCH. Column names and types must match between the two, or the fetch aborts the
// run.
class TestFields : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name, once, before the first test.
    void initTestCase();

    void layout();
    void typingDropsOtherCharacters_data();
    void typingDropsOtherCharacters();
    void pastingDropsOtherCharacters();
    void longValueShowsItsBeginningOnceLeft();
    void textSetByCodeIsShownAsItIsAndReportsNothing();
    void editingAroundTextSetByCodeKeepsIt();
    void worksWithoutHandler();
    void lineEditIsTheOneSourceOfText_data();
    void lineEditIsTheOneSourceOfText();
    void everyWayInIsFiltered_data();
    void everyWayInIsFiltered();
    void numbersReachTheHandler_data();
    void numbersReachTheHandler();
    void aCommaIsTheDecimalPoint_data();
    void aCommaIsTheDecimalPoint();
    void aFailingHandlerPostsItsNotice();
    void spacing();
    void textRoles();
    void spreadLayout_data();
    void spreadLayout();
    void spreadLayoutShares();
    void fittedPictureKeepsItsProportions();
};

void TestFields::initTestCase()
{
    Theme::apply();
}

void TestFields::layout()
{
    Input2 input(QStringLiteral("Oe"), QStringLiteral("hint"), 70, Theme::Fill::Input);
    QCOMPARE(input.width(), 70);
    QCOMPARE(input.label(), QStringLiteral("Oe"));
    QCOMPARE(input.field()->placeholderText(), QStringLiteral("hint"));
    QCOMPARE(input.field()->accessibleName(), QStringLiteral("Oe"));
    // The buddy link ties the visible label to the field, so a mnemonic in the label would move
    // the focus there.
    QCOMPARE(input.findChild<QLabel*>()->buddy(), input.field());
}

void TestFields::typingDropsOtherCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // One entry for each keystroke that changes the text. In "12a.5b" the a and the b are dropped
    // and leave the text as it was, so six keys give four reports.
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("letters") << "12a.5b" << "12.5" << QStringList({ "1", "12", "12.", "12.5" });
    // The filter looks at single characters, not at whether the whole is a number, so a second
    // full stop stays in the text.
    QTest::newRow("second full stop") << "1.5." << "1.5." << QStringList({ "1", "1.", "1.5", "1.5." });
    QTest::newRow("signs and blanks") << "-3 e+2" << "32" << QStringList({ "3", "32" });
    QTest::newRow("lone full stop") << "." << "." << QStringList({ "." });
    QTest::newRow("nothing kept") << "abc" << "" << QStringList();
}

void TestFields::typingDropsOtherCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, reported);

    Input2 input(QStringLiteral("h"), QStringLiteral("hint"), 70, Theme::Fill::Input);
    QStringList received;
    connect(&input, &Input2::changed, this, [&](const QString& text) { received << text; });
    QTest::keyClicks(input.field(), typed);
    QCOMPARE(input.field()->text(), shown);
    QCOMPARE(input.text(), shown);
    QCOMPARE(received, reported);
    // A dropped character must not move the caret either: after "12a.5b" it stands at 4, behind
    // "12.5".
    QCOMPARE(input.field()->cursorPosition(), shown.size());
}

void TestFields::pastingDropsOtherCharacters()
{
    Input2 input(QStringLiteral("k"), QStringLiteral("hint"), 70, Theme::Fill::Input);
    QSignalSpy changed(&input, &Input2::changed);
    // Text set by code is not reported, so the spy still stands at zero when the paste comes.
    input.setText(QStringLiteral("19"));
    input.field()->setCursorPosition(1);

    QGuiApplication::clipboard()->setText(QStringLiteral("2a.5b"));
    // Read back because a platform may ignore the write; the paste would then insert something
    // else and fail for a reason outside the field.
    if (QGuiApplication::clipboard()->text() != QStringLiteral("2a.5b"))
        QSKIP("this platform has no clipboard");
    input.field()->paste();

    QCOMPARE(input.field()->text(), QStringLiteral("12.59"));
    // Three characters of "2a.5b" survive, so the caret goes from 1 to 4, just behind them and
    // before the 9.
    QCOMPARE(input.field()->cursorPosition(), 4);
    // A paste is one edit, however many characters it brings or loses, so it gives one report.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("12.59"));
}

void TestFields::longValueShowsItsBeginningOnceLeft()
{
    QWidget window;
    auto* input = new Input2(QStringLiteral("h"), QStringLiteral("hint"), 70, Theme::Fill::Input, &window);
    // Gives Tab somewhere to go. Without a second widget that takes focus, the field would not
    // lose it.
    auto* next = new QLineEdit(&window);
    next->move(0, 100);
    window.show();
    window.activateWindow();
    // Focus is only granted inside an active window, so the steps below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    NumberField* field = input->field();
    const QString typed = QStringLiteral("196.83000000000004");

    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, typed);
    QCOMPARE(field->cursorPosition(), typed.size());
    // A menu over the field keeps the caret where it was.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(field, &popup);
    QCOMPARE(field->cursorPosition(), typed.size());

    // A real loss of focus, unlike the popup above: the caret goes back to 0, which scrolls a
    // value wider than the field to its first digits. The text itself must not change.
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(field->cursorPosition(), 0);
    QCOMPARE(field->text(), typed);
}

void TestFields::textSetByCodeIsShownAsItIsAndReportsNothing()
{
    Input2 result(QStringLiteral("Q1a"), QStringLiteral("resultat"), 100, Theme::Fill::Result);
    QSignalSpy changed(&result, &Input2::changed);
    // Results a calculation can yield, with signs, exponents and words that typing would have lost
    // to the filter.
    for (const QString& text : { QStringLiteral("-270.0"), QStringLiteral("1e+21"), QStringLiteral("NaN"),
                                  QStringLiteral("-Infinity") }) {
        result.setText(text);
        QCOMPARE(result.field()->text(), text);
        QCOMPARE(result.text(), text);
    }
    QCOMPARE(changed.size(), 0);
}

void TestFields::editingAroundTextSetByCodeKeepsIt()
{
    Input2 input(QStringLiteral("Oi"), QStringLiteral("hint"), 70, Theme::Fill::Input);
    QSignalSpy changed(&input, &Input2::changed);
    input.setText(QStringLiteral("-1e+21"));
    input.field()->end(false);
    // The filter judges what is being inserted, not the text already there. The x is dropped
    // without a report and the 5 is added, so "-1e+21" becomes "-1e+215" with its sign and
    // exponent intact, after one change.
    QTest::keyClicks(input.field(), QStringLiteral("x5"));
    QCOMPARE(input.field()->text(), QStringLiteral("-1e+215"));
    QCOMPARE(changed.size(), 1);

    // Deleting must work on such text too: a check of the whole content would refuse the edit,
    // since what remains still holds a minus and an e.
    QTest::keyClick(input.field(), Qt::Key_Backspace);
    QCOMPARE(input.field()->text(), QStringLiteral("-1e+21"));
    QCOMPARE(changed.size(), 2);
}

// Nothing is connected to changed here; the typed text must still be kept and readable through
// text().
void TestFields::worksWithoutHandler()
{
    Input2 input(QStringLiteral("l"), QStringLiteral("hint"), 70, Theme::Fill::Input);
    QTest::keyClicks(input.field(), QStringLiteral("4.5"));
    QCOMPARE(input.text(), QStringLiteral("4.5"));
}

void TestFields::lineEditIsTheOneSourceOfText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("code through the line edit") << "setText";
    QTest::newRow("undo") << "undo";
    QTest::newRow("screen reader") << "accessible";
}

// Whatever changes the line edit's text, the next keystroke is filtered against what the field
// shows, and text() and the handler agree with it.
void TestFields::lineEditIsTheOneSourceOfText()
{
    QFETCH(QString, how);
    Input2 input(QStringLiteral("Oe"), QStringLiteral("hint"), 70, Theme::Fill::Input);
    QStringList received;
    connect(&input, &Input2::changed, this, [&](const QString& text) { received << text; });
    QTest::keyClicks(input.field(), QStringLiteral("12"));

    if (how == "setText") {
        input.field()->setText(QStringLiteral("7"));
    } else if (how == "undo") {
        // How much one undo takes back is left to the line edit, which is why the expected text is
        // read from the field afterwards and not written out here.
        input.field()->undo();
    } else {
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(input.field());
        QVERIFY(accessible);
        accessible->setText(QAccessible::Value, QStringLiteral("7x"));
    }
    // The starting point for the next keystroke. With "setText" it is "7", so typing "a5" must
    // give "75"; a copy of the text kept elsewhere and gone stale would give "125".
    const QString before = input.field()->text();
    QCOMPARE(input.text(), before);

    input.field()->end(false);
    QTest::keyClicks(input.field(), QStringLiteral("a5"));
    QCOMPARE(input.field()->text(), before + "5");
    QCOMPARE(input.text(), before + "5");
    QCOMPARE(received.last(), before + "5");
}

void TestFields::everyWayInIsFiltered_data()
{
    QTest::addColumn<QString>("way");
    // Whether one undo is expected to bring "19" back after the insertion.
    QTest::addColumn<bool>("undoable");
    QTest::newRow("typed") << "typed" << true;
    QTest::newRow("Ctrl+V") << "shortcut" << true;
    QTest::newRow("context menu") << "menu" << false; // Qt drops the undo history when a validator edits
    QTest::newRow("middle button") << "middle" << true;
    QTest::newRow("dropped") << "drop" << true;
}

// "2a.5b" put between the 1 and the 9 of "19" leaves 12.59, reported once, whatever the way in.
void TestFields::everyWayInIsFiltered()
{
    QFETCH(QString, way);
    QFETCH(bool, undoable);
    const QString offered = QStringLiteral("2a.5b");
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (way == "shortcut" || way == "menu") {
        clipboard->setText(offered);
        if (clipboard->text() != offered)
            QSKIP("this platform has no clipboard");
    } else if (way == "middle") {
        // The middle button pastes the selection, a second clipboard that not every platform has.
        if (!clipboard->supportsSelection())
            QSKIP("this platform has no selection to paste with the middle button");
        clipboard->setText(offered, QClipboard::Selection);
    }

    Input2 input(QStringLiteral("k"), QStringLiteral("hint"), 70, Theme::Fill::Input);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    NumberField* field = input.field();
    QTest::keyClicks(field, QStringLiteral("19"));
    // Puts the caret between the two digits, where the offered text has to land.
    field->setCursorPosition(1);
    // The centre of the caret's rectangle, in the field's coordinates. The middle click and the
    // drop insert where they point and not at the caret, so they need this position to land
    // between the digits as well.
    const QPoint between = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // Created after "19" was typed, so those two reports are not counted.
    QSignalSpy changed(&input, &Input2::changed);

    if (way == "typed") {
        QTest::keyClicks(field, offered);
    } else if (way == "shortcut") {
        QTest::keySequence(field, QKeySequence::Paste);
    } else if (way == "menu") {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, between, field->mapToGlobal(between));
        QApplication::sendEvent(field, &request);
        // The line edit opens its menu without waiting for a choice, so the event has returned and
        // the menu is the active popup.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        // Matched by its beginning, because the action's text can carry the shortcut after the
        // word.
        const auto paste = std::find_if(actions.begin(), actions.end(),
                                        [](QAction* action) { return action->text().startsWith(QStringLiteral("&Paste")); });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        menu->close();
    } else if (way == "middle") {
        QTest::mouseClick(field, Qt::MiddleButton, {}, between);
    } else {
        QMimeData data;
        data.setText(offered);
        // A drag is offered before it is dropped, and Qt only delivers a drop to a widget that
        // accepted the offer. Both events are sent by hand here, so both acceptances are checked.
        QDragEnterEvent enter(between, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(between, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &drop);
        QVERIFY(drop.isAccepted());
    }

    QCOMPARE(field->text(), QStringLiteral("12.59"));
    // Typing reports each kept character, giving "129", "12.9" and "12.59"; the other ways insert
    // everything in one edit.
    QCOMPARE(changed.size(), way == "typed" ? 3 : 1);
    QCOMPARE(changed.last().first().toString(), QStringLiteral("12.59"));
    if (undoable) {
        // The insertion must come back as one step, and the undo must be reported like any other
        // edit.
        QTest::keySequence(field, QKeySequence::Undo);
        QCOMPARE(field->text(), QStringLiteral("19"));
        QCOMPARE(changed.last().first().toString(), QStringLiteral("19"));
    }
}

void TestFields::numbersReachTheHandler_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<double>>("numbers");
    QTest::addColumn<int>("notices");
    QTest::newRow("whole") << "35" << QList<double> { 3, 35 } << 0;
    // "2", "2." and "2.5" are each read as a number, so the handler gets 2 twice: a full stop at
    // the end does not make the text invalid.
    QTest::newRow("stop last, then first") << "2.5" << QList<double> { 2, 2, 2.5 } << 0;
    QTest::newRow("lone stop") << "." << QList<double> {} << 1;
    // "1", "1." and "1.2" reach the handler; "1.2." and "1.2.3" are no numbers, so each asks for a
    // notice and the handler keeps 1.2 as its last value.
    QTest::newRow("second stop") << "1.2.3" << QList<double> { 1, 1, 1.2 } << 2;
    // Dropped letters leave the text unchanged, so there is neither a number nor a notice.
    QTest::newRow("no digit kept") << "ab" << QList<double> {} << 0;
}

void TestFields::numbersReachTheHandler()
{
    QFETCH(QString, typed);
    QFETCH(QList<double>, numbers);
    QFETCH(int, notices);

    QWidget window;
    NoticeBar bar(&window);
    bar.setDisplayDuration(std::chrono::milliseconds(1));
    QSignalSpy shown(&bar, &NoticeBar::noticeShown);
    NumberField field(NumberField::decimalCharacter, &window);
    QSignalSpy rejected(&field, &NumberField::rejected);
    QList<double> received;
    field.onNumber([&](double value) { received << value; });
    // The field only asks for a notice; it is this connection that brings the text to the bar.
    connect(&field, &NumberField::noticeRequested, &bar, [&bar](const QString& text) { bar.post(text); });

    QTest::keyClicks(&field, typed);
    QCOMPARE(received, numbers);
    QCOMPARE(rejected.size(), notices);
    // Equal notices posted while one is shown merge into it.
    QTRY_COMPARE(shown.size(), std::min(notices, 1));
    for (const QList<QVariant>& notice : shown)
        QCOMPARE(notice.first().toString(), QStringLiteral("the value must be a number "));

    // Text written by code reaches no handler and posts nothing, whatever it holds.
    field.write(QStringLiteral("1e+21"));
    field.write(QStringLiteral("."));
    QCOMPARE(received, numbers);
    QCOMPARE(rejected.size(), notices);
}

void TestFields::aCommaIsTheDecimalPoint_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("number"); // the last the handler got; NaN for none
    QTest::addColumn<bool>("notice");

    const double none = std::numeric_limits<double>::quiet_NaN();
    for (const bool pasted : { false, true }) {
        // Fills the first two columns, leaving four to each row. It returns a pointer because a
        // plain auto return type would try to copy the row, which cannot be copied.
        const auto row = [pasted](const char* name) {
            return &(QTest::addRow("%s, %s", pasted ? "pasted" : "typed", name) << pasted << false);
        };
        *row("2,5") << "2,5" << "2.5" << 2.5 << false;
        *row("0,75") << "0,75" << "0.75" << 0.75 << false;
        *row(",5") << ",5" << ".5" << 0.5 << !pasted; // typed, it goes through a lone separator
        *row("25,") << "25," << "25." << 25.0 << false;
        // Two separators, whichever they are: as "1.2.3", not a number.
        *row("1,2,3") << "1,2,3" << "1.2.3" << (pasted ? none : 1.2) << true;
        *row("1.2,3") << "1.2,3" << "1.2.3" << (pasted ? none : 1.2) << true;
        *row("lone comma") << "," << "." << none << true;
        *row("blank as thousands separator") << "1 234,5" << "1234.5" << 1234.5 << false;
        *row("no-break blank as thousands separator") << "1\u00a0234,5" << "1234.5" << 1234.5 << false;
        *row("narrow no-break blank as thousands separator") << "1\u202f234,5" << "1234.5" << 1234.5 << false;
        *row("letters still dropped") << "2,5 kW" << "2.5" << 2.5 << false;
        // With the digit filter a comma is no separator but a dropped character, so "1,5" becomes
        // 15 and not 1.5.
        QTest::addRow("%s, hours: the comma dropped as the full stop", pasted ? "pasted" : "typed")
            << pasted << true << "1,5" << "15" << 15.0 << false;
    }
}

// Through the real field, as the user types or pastes a number: what it shows (and so what drafts
// and saves keep) and the number it hands on.
void TestFields::aCommaIsTheDecimalPoint()
{
    QFETCH(bool, pasted);
    QFETCH(bool, digitsOnly);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, number);
    QFETCH(bool, notice);

    QWidget window;
    NumberField field(digitsOnly ? NumberField::digit : NumberField::decimalCharacter, &window);
    QList<double> received;
    field.onNumber([&](double value) { received << value; });
    QSignalSpy notices(&field, &NumberField::noticeRequested);
    // Pasted text is judged once, as a whole; typed text is judged after each key. That is why
    // "1,2,3" typed still hands on 1.2 before the second separator, while pasted it hands on
    // nothing.
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        if (QGuiApplication::clipboard()->text() != text)
            QSKIP("this platform has no clipboard");
        QTest::keySequence(&field, QKeySequence::Paste);
    } else {
        // keyClicks sends Latin-1 only: the blanks beyond it are typed as the keyboard sends them.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QCOMPARE(field.text(), shown);
    // NaN is not equal to itself, so it has to be recognised with isnan. For the other rows an
    // empty list yields -1, which no row expects, so a handler never called fails the comparison.
    if (std::isnan(number))
        QVERIFY2(received.isEmpty(), qPrintable(QString::number(received.value(0))));
    else
        QCOMPARE(received.value(received.size() - 1, -1), number);
    QCOMPARE(!notices.isEmpty(), notice);
    if (notice)
        QCOMPARE(notices.last().first().toString(), QStringLiteral("the value must be a number "));
}

void TestFields::aFailingHandlerPostsItsNotice()
{
    QWidget window;
    NoticeBar bar(&window);
    NumberField field(NumberField::digit, &window);
    double kept = 0;
    connect(&field, &NumberField::noticeRequested, &bar, [&bar](const QString& text) { bar.post(text); });
    field.onNumber([&](double value) {
        kept = value;
        // The exception must be caught by the field, since it may not travel through Qt's event
        // delivery. What the user sees is the text given to onNumber beside the handler, not the
        // exception's own message.
        throw std::runtime_error("the total could not be updated");
    }, QStringLiteral("Somthing whent wrong "));
    QTest::keyClicks(&field, QStringLiteral("7"));
    // Stored before the throw, so it shows the handler did run with the typed value.
    QCOMPARE(kept, 7.0);
    QCOMPARE(bar.text(), QStringLiteral("Somthing whent wrong "));
}

void TestFields::spacing()
{
    // No layout takes these spacers over, so the test has to delete them itself.
    const std::unique_ptr<QSpacerItem> h(Hspace());
    QCOMPARE(h->sizeHint(), QSize(0, 15));
    const std::unique_ptr<QSpacerItem> w(Wspace(10));
    QCOMPARE(w->sizeHint(), QSize(10, 0));
    const std::unique_ptr<QSpacerItem> noWidth(Wspace(0));
    QCOMPARE(noWidth->sizeHint(), QSize(0, 0));
    const std::unique_ptr<QSpacerItem> noHeight(spacerheight(0));
    QCOMPARE(noHeight->sizeHint(), QSize(0, 0));
    const std::unique_ptr<QSpacerItem> height(spacerheight(20));
    QCOMPARE(height->sizeHint(), QSize(0, 20));
}

void TestFields::textRoles()
{
    // A role sets its size, its weight and its colour; the rest comes from the text around it,
    // and goes on following it.
    QWidget parent;
    QFont italic(QStringLiteral("Poppins"));
    italic.setItalic(true);
    // Set before the roles, so the labels inherit italic and Poppins. family() returns the family
    // asked for, so the check holds even where that font is not installed.
    parent.setFont(italic);
    QLabel heading(&parent);
    Theme::setTextRole(&heading, Theme::TextRole::Heading);
    QLabel error(&parent);
    Theme::setTextRole(&error, Theme::TextRole::Error);
    QVERIFY(heading.font().italic());
    QCOMPARE(heading.font().family(), QStringLiteral("Poppins"));
    QCOMPARE(heading.font().pixelSize(), 18);
    QCOMPARE(heading.font().weight(), QFont::ExtraBold);
    QCOMPARE(error.palette().color(QPalette::WindowText), Theme::errorRed);

    QFont bold = italic;
    bold.setWeight(QFont::Bold);
    bold.setPixelSize(30);
    // Changes the surrounding font after the roles were set. Whatever a role fixes must resist it,
    // such as the heading's 18 pixels against 30; whatever it leaves open must follow.
    parent.setFont(bold);
    QCOMPARE(heading.font().weight(), QFont::ExtraBold);
    QCOMPARE(heading.font().pixelSize(), 18);
    QCOMPARE(error.font().weight(), QFont::Bold); // an error keeps the weight around it
    QCOMPARE(error.font().pixelSize(), 12);

    // Painted, a role's text is as a label's would be.
    const QFont painted = Theme::font(Theme::TextRole::Heading, parent.font());
    QCOMPARE(painted.pixelSize(), 18);
    QCOMPARE(painted.weight(), QFont::ExtraBold);
    QVERIFY(painted.italic());
}

// A form of fixed width beside a picture that narrows from 400 to 240 in steps of 4, 40 apart, as
// the wizard's header lays them out.
void TestFields::spreadLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QRect>("picture");
    // Form, gap and picture need 500 + 40 + 400 = 940, which leaves 160. A third of that, 53, goes
    // before, between and after, so the picture starts at 53 + 500 + 40 + 53 = 646.
    QTest::newRow("room to spare, spread evenly") << 1100 << QRect(53, 0, 500, 250) << QRect(646, 0, 400, 300);
    QTest::newRow("just room") << 940 << QRect(0, 0, 500, 250) << QRect(540, 0, 400, 300);
    // 883 - 540 leaves 343 for the picture, which takes the next lower step, 340, and so 255 in
    // height. The 3 pixels left over are spread as 1 each, putting the form at 1 and the picture
    // at 542.
    QTest::newRow("picture narrower, in its steps") << 883 << QRect(1, 0, 500, 250) << QRect(542, 0, 340, 255);
    QTest::newRow("narrowest picture beside") << 780 << QRect(0, 0, 500, 250) << QRect(540, 0, 240, 180);
    // One pixel less leaves 239, below the picture's minimum of 240. It moves under the form, at
    // 250 + 40 = 290, and gets its full size back.
    QTest::newRow("one under the other") << 779 << QRect(0, 0, 500, 250) << QRect(0, 290, 400, 300);
}

void TestFields::spreadLayout()
{
    QFETCH(int, width);
    QFETCH(QRect, form);
    QFETCH(QRect, picture);
    QWidget row;
    auto* layout = new SpreadLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(40);
    auto* formBox = new QWidget;
    formBox->setFixedSize(500, 250);
    QImage image(1200, 600, QImage::Format_RGB32);
    image.fill(Qt::blue);
    auto* pictureBox = new FittedPicture(image, QSize(400, 300));
    // These two limits bound the narrowing: the layout may go from 400 down to 240 before it has
    // to stack the boxes.
    pictureBox->setMinimumWidth(240);
    pictureBox->setMaximumWidth(400);
    layout->addWidget(formBox);
    layout->addWidget(pictureBox);

    // Placing the items directly gives their rectangles at once, with no window shown and no
    // events to wait for.
    layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width)));
    QCOMPARE(formBox->geometry(), form);
    QCOMPARE(pictureBox->geometry(), picture);
    QCOMPARE(layout->isSideBySide(width), form.top() == picture.top());
    // QRect::bottom() is top + height - 1, hence the 1 added. Stacked, the picture ends at 589 and
    // the row is 590 high.
    QCOMPARE(layout->heightForWidth(width), std::max(form.bottom(), picture.bottom()) + 1);
    // One under the other, the row is as narrow as its form.
    QCOMPARE(layout->minimumSize().width(), 500);
}

// An item with a share takes that part of the whole width, margins included, and no more than
// its maximum; another one keeps its own width and narrows first when the row is short.
void TestFields::spreadLayoutShares()
{
    QWidget row;
    auto* layout = new SpreadLayout(&row);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(30);
    auto* shared = new QWidget;
    auto* preferred = new QLabel(QString(40, QLatin1Char('x')));
    preferred->setMinimumWidth(240);
    layout->addWidget(shared, 1.0 / 3);
    layout->addWidget(preferred);

    // 1200 wide: 400 and the label's own width, the rest in three equal parts.
    const int labelWidth = preferred->sizeHint().width();
    QVERIFY(labelWidth > 240 && labelWidth < 500);
    layout->setGeometry(QRect(0, 0, 1200, 100));
    // A third of the whole 1200. Taken from the 1160 inside the margins it would be about 387.
    QCOMPARE(shared->width(), 400);
    QCOMPARE(preferred->width(), labelWidth);
    // 40 stands for both margins and 30 for the spacing; what remains is split before, between and
    // after the two items.
    const int extra = (1200 - 40 - 400 - 30 - labelWidth) / 3;
    QCOMPARE(shared->x(), 20 + extra);
    QCOMPARE(preferred->x(), 20 + extra + 400 + 30 + extra);

    // Too short for both: the label narrows first, towards its minimum; the share stays.
    const int width = (labelWidth + 70) * 3 / 2 - 30;
    layout->setGeometry(QRect(0, 0, width, 100));
    QCOMPARE(shared->width(), qRound(width / 3.0));
    QCOMPARE(preferred->width(), width - 40 - 30 - shared->width());
    QVERIFY(preferred->width() >= 240 && preferred->width() < labelWidth);
    // With nothing left to spread, the first item stands right at the margin.
    QCOMPARE(shared->x(), 20);
}

void TestFields::fittedPictureKeepsItsProportions()
{
    QImage image(1200, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A dark stripe at the left and at the right end of the picture: cut away in a 4:3 box.
    for (int y = 0; y < image.height(); ++y)
        for (int x : { 0, 1, 2, image.width() - 3, image.width() - 2, image.width() - 1 })
            image.setPixelColor(x, y, Qt::black);
    // The picture is 2:1 and the box 4:3, so at full height only the middle 800 of its 1200
    // columns fit and 200 go at each end, the stripes with them.
    FittedPicture picture(image, QSize(400, 300));
    QCOMPARE(picture.sizeHint(), QSize(400, 300));
    QVERIFY(picture.hasHeightForWidth());
    QCOMPARE(picture.heightForWidth(400), 300);
    QCOMPARE(picture.heightForWidth(240), 180);
    // The smallest whole-pixel step that keeps 4:3, so a width taken in these steps never needs a
    // rounded height.
    QCOMPARE(picture.sizeIncrement(), QSize(4, 3));

    picture.resize(240, 180);
    const QImage shown = picture.grab().toImage();
    // A grab is measured in device pixels, so on a scaled screen it is larger than the widget.
    QCOMPARE(shown.size(), QSize(240, 180) * picture.devicePixelRatio());
    // Were the whole picture squeezed into 240 pixels, each would cover 5 of its columns, and the
    // outermost would be darkened by the 3 black ones. White at both ends shows that it was cut
    // and not squeezed.
    QCOMPARE(shown.pixelColor(0, 90), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(shown.width() - 1, 90), QColor(Qt::white));
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, and the generated code has to see
// that definition.
QTEST_MAIN(TestFields)
#include "test_fields.moc"
