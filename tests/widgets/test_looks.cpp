// Each look of the application's style is drawn, and takes room, exactly as the style sheet that
// describes it would: a widget given the look is compared, pixel by pixel at scales 1 and 2, with
// the same widget holding the sheet. Both stand in one shown window so that the focus can be
// given to each in turn.
#include "buttons/icon_button.h"
#include "buttons/push_button.h"
#include "fields/input2.h"
#include "fields/radio_choice.h"
#include "nouveau/step_header.h"
#include "shell/page_header.h"
#include "shell/scrolling_page.h"
#include "shell/side_bar_entry.h"
#include "style/app_style.h"
#include "style/theme.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>
#include <memory>

namespace {

// A focused button shows it in its box alone, with no frame round its text.
const QString button = QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %3;"
                                      " border-radius: 4px; padding: %4; outline: none; }"
                                      " QPushButton:focus { background: %5; border-color: %6; }");

// HexArgb writes #AARRGGBB, a form style sheets read, so the opacity survives: QColor(0, 0, 0, 31)
// gives #1f000000. Plain name() would drop it and turn Qt::transparent into solid black.
QString argb(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

// The sheet a look stands for, with its colours at rest and with the focus.
QString buttonSheet(const QColor& fill, const QColor& text, const QColor& edge, const char* padding,
                    const QColor& focusedFill, const QColor& focusedEdge)
{
    // One call with six strings fills %1 to %6 in a single pass, by position. The padding has to
    // be wrapped in a string view, as this overload takes strings alone.
    return button.arg(argb(fill), argb(text), argb(edge), QLatin1StringView(padding), argb(focusedFill),
                      argb(focusedEdge));
}

// One row of drawnAsItsStyleSheet. It holds functions rather than widgets because QtTest builds
// the whole table before it runs the first row; the widgets are made when their row runs, and
// whoever calls the functions owns them.
struct Case {
    std::function<QWidget*()> looked;
    std::function<QWidget*()> sheeted;
    // Typed into both widgets when they are line edits, and ignored for the others.
    QString text = {};
    // A value below 160 is taken as the exact width, even where the size hint is wider; from 160
    // up it gives way to a wider hint.
    int width = 160; // at least
};

// The placeholder has to stay the same as in lookedField, or the pictures differ for a reason that
// has nothing to do with the style.
QLineEdit* field(const QString& sheet)
{
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(QStringLiteral("Rechercher un projet"));
    edit->setStyleSheet(sheet);
    return edit;
}

// The default corners are the ones compared with a radius of 10 pixels in the sheets; Large is
// compared with 15.
QLineEdit* lookedField(Theme::Look look, Theme::Corners corners = Theme::Corners::Medium)
{
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(QStringLiteral("Rechercher un projet"));
    Theme::setLook(edit, look);
    Theme::setCorners(edit, corners);
    return edit;
}

// The caption has to stay the same as in lookedButton, since both the size hint and the picture
// depend on it.
QPushButton* sheetedButton(const QString& sheet)
{
    auto* pushButton = new QPushButton(QStringLiteral("Générer la fiche"));
    pushButton->setStyleSheet(sheet);
    return pushButton;
}

// Without a fill, setFill is not called at all and the button keeps what its look gave it.
QPushButton* lookedButton(Theme::Look look, std::optional<Theme::Fill> fill = std::nullopt)
{
    auto* pushButton = new PushButton(QStringLiteral("Générer la fiche"), look);
    if (fill)
        Theme::setFill(pushButton, *fill);
    return pushButton;
}

}

// The macro specialises a template of Qt's, so it has to stand at global scope, outside the
// unnamed namespace that holds Case.
Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(Theme::Fill)

class TestLooks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls a slot ending in _data first, then runs the slot it is named after once for
    // each row added there.
    void drawnAsItsStyleSheet_data();
    void drawnAsItsStyleSheet();
    void filledButtonsShowTheFocusByARing_data();
    void filledButtonsShowTheFocusByARing();
    void lightFillsShowTheFocusInBlue_data();
    void lightFillsShowTheFocusInBlue();
    void whatCanBePressedPointsUnderThePointer_data();
    void whatCanBePressedPointsUnderThePointer();
    void everyRadioDrawsTheStylesIndicator();
    void aFocusedScrollAreaWearsTheStylesFrame();
    void dialogAnswersLeaveNoRoomForAnIcon();
};

// QtTest runs this once, before the other slots, so the widgets they make are created with the
// theme already applied.
void TestLooks::initTestCase()
{
    Theme::apply();
    QApplication::setCursorFlashTime(0); // a caret that does not blink is in both pictures
}

void TestLooks::drawnAsItsStyleSheet_data()
{
    QTest::addColumn<Case>("look");
    QTest::addColumn<bool>("focused");

    const std::pair<const char*, Theme::Fill> fills[] { { "brand", Theme::Fill::Brand },
                                                        { "accent", Theme::Fill::Accent },
                                                        { "inactive", Theme::Fill::Inactive } };
    for (const auto& [name, fill] : fills) {
        // The last arm catches whatever is neither Brand nor Accent, so a fill added to the table
        // needs an arm of its own or it is compared with the inactive colour.
        QColor colour = fill == Theme::Fill::Brand ? Theme::brandBlue
            : fill == Theme::Fill::Accent          ? Theme::accent
                                                   : Theme::inactiveFill;
        const QString sheet = buttonSheet(colour, Qt::white, Qt::transparent, "8px 18px", colour.darker(120),
                                          Qt::white);
        // Captured by value: the lambdas run after this function has returned, when its locals are
        // gone.
        const Case filled { [fill] { return lookedButton(Theme::Look::FilledButton, fill); },
                            [sheet] { return sheetedButton(sheet); } };
        // At rest only. How these fills look with the focus is checked on single pixels, by
        // filledButtonsShowTheFocusByARing and lightFillsShowTheFocusInBlue.
        QTest::addRow("filled button, %s", name) << filled << false;
    }
    // The border is transparent at rest but still takes its 2 pixels, so the button keeps its size
    // when the focus colours it: 10 + 2 = 12 pixels on the left and right of the caption, 6 + 2 =
    // 8 above and below.
    const QString text = buttonSheet(Qt::transparent, Theme::primary, Qt::transparent, "6px 10px",
                                     QColor(33, 150, 243, 30), Theme::primary);
    // The fourth number of a QColor is its opacity out of 255: 153 is black at 60 %, 20 is black
    // at about 8 %.
    const QString quiet = buttonSheet(Qt::transparent, QColor(0, 0, 0, 153), Qt::transparent, "6px 14px",
                                      QColor(0, 0, 0, 20), Theme::primary);
    const QString outlined = buttonSheet(Qt::white, Theme::primary700, QColor(0, 0, 0, 31), "8px 18px", Qt::white,
                                         Theme::primary);
    // The padding gives back what the thicker border takes, so the text does not move with the
    // focus: 1 + 11 = 2 + 10 pixels above and below, 1 + 12 = 2 + 11 at the sides.
    const QString outlinedField = QStringLiteral("QLineEdit { background: white; border: 1px solid %1;"
                                                 " border-radius: %2px; padding: 11px 12px; }"
                                                 " QLineEdit:focus { border: 2px solid %3; padding: 10px 11px; }");
    // Here the border is 2 pixels wide in both states and the focus changes its colour alone, so
    // the padding stays the same.
    const QString search = QStringLiteral("QLineEdit { background: #d6d4d4; border: 2px solid transparent;"
                                          " border-radius: 10px; padding: 8px 6px; }"
                                          " QLineEdit:focus { border-color: %1; }")
                               .arg(Theme::primary.name());
    // In the outlined fields the chained arg() calls each replace the lowest marker left: the
    // edge, #61000000 for an opacity of 97, then the radius, then the colour of the focus. Their
    // order has to follow the markers' numbers.
    const std::pair<const char*, Case> others[] {
        { "text button", { [] { return lookedButton(Theme::Look::TextButton); }, [text] { return sheetedButton(text); } } },
        { "quiet button",
          { [] { return lookedButton(Theme::Look::QuietButton); }, [quiet] { return sheetedButton(quiet); } } },
        { "outlined button",
          { [] { return lookedButton(Theme::Look::OutlinedButton); }, [outlined] { return sheetedButton(outlined); } } },
        { "outlined field",
          { [] { return lookedField(Theme::Look::OutlinedField); },
            [outlinedField] { return field(outlinedField.arg(argb(QColor(0, 0, 0, 97))).arg(10).arg(Theme::primary.name())); } } },
        { "outlined field, large corners",
          { [] { return lookedField(Theme::Look::OutlinedField, Theme::Corners::Large); },
            [outlinedField] { return field(outlinedField.arg(argb(QColor(0, 0, 0, 97))).arg(15).arg(Theme::primary.name())); } } },
        { "search field", { [] { return lookedField(Theme::Look::SearchField); }, [search] { return field(search); } } },
        { "search field with text",
          { [] { return lookedField(Theme::Look::SearchField); }, [search] { return field(search); },
            QStringLiteral("cli") } },
    };
    // Each of these seven looks gives two rows, such as "text button" and "text button, focused".
    for (const auto& [name, look] : others)
        for (const bool focused : { false, true })
            QTest::addRow("%s%s", name, focused ? ", focused" : "") << look << focused;

    // The last member is an exact width, all of them being under 160. At 18 pixels two corners of
    // radius 10 cannot stand side by side, as they need 20, so look and sheet have to shrink them
    // alike.
    const std::tuple<const char*, Theme::Fill, QColor, QString, int> filledFields[] {
        { "filled field, hint", Theme::Fill::Input, Theme::inputFill, QString(), 70 },
        { "filled field, number", Theme::Fill::Input, Theme::inputFill, QStringLiteral("12.5"), 70 },
        { "filled field, result scrolled", Theme::Fill::Result, Theme::resultFill,
          QStringLiteral("0.30000000000000004"), 100 },
        // Its ground alone: two pixels inside the padding leave no room to compare a text in.
        { "filled field, too small for its corners", Theme::Fill::Result, Theme::resultFill, QString(), 18 },
    };
    for (const auto& [name, fill, colour, typed, width] : filledFields) {
        const QString sheet = QStringLiteral("QLineEdit { background: %1; border: none; border-radius: 10px;"
                                             " padding: 10px 8px; }")
                                  .arg(argb(colour));
        const Case filled { [fill] {
                               // The field as the wizard's caption above it styles it.
                               Input2 input(QStringLiteral("Oe"), QStringLiteral("hint"), 70, fill);
                               QWidget* edit = input.field();
                               // Taken out of the Input2 before that goes out of scope; as its
                               // child the field would be deleted with it, and the pointer
                               // returned would dangle.
                               edit->setParent(nullptr);
                               return edit;
                           },
                            [sheet] {
                                QLineEdit* edit = field(sheet);
                                // Replaces the placeholder that field() sets, to match the hint
                                // given to the Input2 above.
                                edit->setPlaceholderText(QStringLiteral("hint"));
                                return edit;
                            },
                            typed, width };
        QTest::addRow("%s", name) << filled << false;
    }

    // A QLabel takes no focus by default, so the badge has a row at rest only.
    const Case badge { [] {
                          auto* label = new QLabel(QStringLiteral("900000.0 Fcfa"));
                          Theme::setLook(label, Theme::Look::Badge);
                          return label;
                      },
                       [] {
                           auto* label = new QLabel(QStringLiteral("900000.0 Fcfa"));
                           label->setStyleSheet(QStringLiteral("QLabel { background: #20b125; color: white;"
                                                               " border-radius: 10px; padding: 8px 20px; }"));
                           return label;
                       } };
    QTest::addRow("badge") << badge << false;
}

// The size hints are compared before any size is fixed: the pictures are then taken at one common
// size, where a difference in the hints would no longer show.
void TestLooks::drawnAsItsStyleSheet()
{
    QFETCH(Case, look);
    QFETCH(bool, focused);

    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(&window);
    // Adding them to the layout makes both widgets children of the window, which deletes them when
    // the function ends.
    QWidget* looked = look.looked();
    QWidget* sheeted = look.sheeted();
    for (QWidget* widget : { looked, sheeted }) {
        layout->addWidget(widget, 0, Qt::AlignTop);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setText(look.text);
            // The caret goes to the same place in both fields, after the first character: "cli"
            // gives qMin(1, 3) = 1. An empty field gives 0.
            edit->setCursorPosition(qMin(1, edit->text().size()));
        }
    }
    window.show();
    // The focus is shown as after a key press, when Qt's own frames would be drawn too.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.activateWindow();
    // A widget has the keyboard focus only while its window is the active one, so hasFocus()
    // further down depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QCOMPARE(looked->sizeHint(), sheeted->sizeHint());
    QCOMPARE(looked->minimumSizeHint(), sheeted->minimumSizeHint());
    // A width of 70 stays 70. The default of 160 becomes 180 for a hint of 180, and stays 160 for
    // a hint of 130. The height is the hint's own in each case.
    looked->setFixedSize(look.width < 160 ? look.width : qMax(look.width, looked->sizeHint().width()),
                         looked->sizeHint().height());
    sheeted->setFixedSize(looked->size());
    // Moves the focus first, then draws the widget into an image, so a picture does not depend on
    // which one was taken before it.
    const auto drawn = [&](QWidget* widget, qreal ratio) {
        // The window takes the focus itself when neither is to have it.
        QWidget* holder = focused ? widget : &window;
        holder->setFocus(Qt::TabFocusReason);
        QTest::qWaitFor([holder] { return holder->hasFocus(); });
        // At ratio 2 a widget of 160 by 40 gets an image of 320 by 80. With the ratio set on the
        // image, painting goes on in the widget's own units and gains detail instead of being
        // enlarged afterwards.
        QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, and the see-through parts of a look let them show;
        // without a common ground the two pictures could differ by chance.
        image.fill(Qt::white);
        // Without the window's background, which only a top-level widget with a sheet would get.
        widget->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    // Each call gives the focus to its own widget and finishes its picture before it returns, so
    // the two are not focused at once and the order in which the arguments are evaluated does not
    // matter.
    for (const qreal ratio : { 1.0, 2.0 })
        QCOMPARE(drawn(looked, ratio), drawn(sheeted, ratio));
}

// Inactive is left out: it is a light fill, and lightFillsShowTheFocusInBlue covers it.
void TestLooks::filledButtonsShowTheFocusByARing_data()
{
    QTest::addColumn<Theme::Fill>("fill");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("brand") << Theme::Fill::Brand << Theme::brandBlue;
    QTest::newRow("primary") << Theme::Fill::Primary << Theme::primary;
    QTest::newRow("accent") << Theme::Fill::Accent << Theme::accent;
}

// Focused, a filled button is darker to its very edge and a white ring stands inside that edge,
// where it shows whatever the page's colour; at rest its fill stops short of the edge.
void TestLooks::filledButtonsShowTheFocusByARing()
{
    QFETCH(Theme::Fill, fill);
    QFETCH(QColor, colour);
    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(&window);
    QPushButton* pushButton = lookedButton(Theme::Look::FilledButton, fill);
    layout->addWidget(pushButton);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Reads three pixels of the middle row, clear of the rounded corners: column 0 is the very
    // edge, 2 the place of the ring, 5 the fill inside it. With the values expected below, the
    // ring has to lie within columns 1 to 4.
    const auto pixels = [&](QWidget* focus) {
        focus->setFocus(Qt::TabFocusReason);
        QTest::qWaitFor([focus] { return focus->hasFocus(); });
        QImage image(pushButton->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        pushButton->render(&image, {}, {}, QWidget::DrawChildren);
        const int y = image.height() / 2;
        return std::array { image.pixelColor(0, y), image.pixelColor(2, y), image.pixelColor(5, y) };
    };
    const auto atRest = pixels(&window);
    QCOMPARE(atRest[2].rgba(), colour.rgba());
    QCOMPARE(atRest[0].rgba(), QColor(Qt::white).rgba()); // the page shows through the border
    const auto focused = pixels(pushButton);
    // rgba() compares 8-bit channels. QColor's own comparison uses 16 bits a channel, and
    // darker(), which works through HSV, can leave a remainder there that a pixel cannot hold. A
    // factor of 120 divides the brightness by 1.2, so 240 becomes 200.
    QCOMPARE(focused[0].rgba(), colour.darker(120).rgba());
    QCOMPARE(focused[1].rgba(), Theme::onFill.rgba());
    QCOMPARE(focused[2].rgba(), colour.darker(120).rgba());
}

// These words choose the widget in the test itself: "inactive button" makes a button, "input" an
// input field, and any other word a result field.
void TestLooks::lightFillsShowTheFocusInBlue_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a button not ready yet") << "inactive button";
    QTest::newRow("a step's input") << "input";
    QTest::newRow("a step's result") << "result";
}

// A white ring or a caret alone does not show on a light fill: its edge turns blue.
void TestLooks::lightFillsShowTheFocusInBlue()
{
    QFETCH(QString, what);
    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(&window);
    QWidget* widget = nullptr;
    if (what == QLatin1StringView("inactive button")) {
        widget = lookedButton(Theme::Look::FilledButton, Theme::Fill::Inactive);
    } else {
        auto* input = new Input2(QStringLiteral("Oe"), QStringLiteral("hint"), 70,
                                 what == QLatin1StringView("input") ? Theme::Fill::Input : Theme::Fill::Result);
        widget = input->field();
        // The field has to leave its Input2 before that is deleted on the next line, or it would
        // be deleted too.
        widget->setParent(nullptr);
        delete input;
        // Lets the field be given the focus whatever policy it came with.
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    layout->addWidget(widget);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Gives the focus to the widget or to the window, then reads the pixel one in from the left
    // edge, at half the height, away from the corners.
    const auto edge = [&](QWidget* focus) {
        focus->setFocus(Qt::TabFocusReason);
        // An invalid colour reads as opaque black through rgba(), so the last comparison fails if
        // the focus does not come to the widget.
        if (!QTest::qWaitFor([focus] { return focus->hasFocus(); }))
            return QColor(); // no focus: no colour to compare
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        widget->render(&image, {}, {}, QWidget::DrawChildren);
        return image.pixelColor(1, image.height() / 2);
    };
    // Checked at rest first: the blue found afterwards is then due to the focus and not to the
    // fill.
    QVERIFY(edge(&window).rgba() != Theme::primary.rgba());
    QCOMPARE(edge(widget).rgba(), Theme::primary.rgba());
}

// The functions defined below still belong to the run, because moc takes the slots from the class
// declaration, wherever their bodies stand. The .moc file is included here because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestLooks)
#include "test_looks.moc"

Q_DECLARE_METATYPE(std::function<QWidget*()>)

void TestLooks::whatCanBePressedPointsUnderThePointer_data()
{
    // QtTest checks the type of each value against its column, so the lambdas are wrapped in this
    // exact std::function type.
    QTest::addColumn<std::function<QWidget*()>>("make");
    QTest::addColumn<Qt::CursorShape>("shape");
    QTest::newRow("push button") << std::function<QWidget*()>([] { return lookedButton(Theme::Look::TextButton); })
                                 << Qt::PointingHandCursor;
    QTest::newRow("icon button") << std::function<QWidget*()>([] { return new IconButton(0xe8b6, 24, Theme::text); })
                                 << Qt::PointingHandCursor;
    QTest::newRow("radio choice")
        << std::function<QWidget*()>([] { return new RadioChoice(QStringLiteral("climatiseur murale")); })
        << Qt::PointingHandCursor;
    QTest::newRow("step header")
        << std::function<QWidget*()>([] { return new StepHeader(1, QStringLiteral("Murs")); }) << Qt::PointingHandCursor;
    QTest::newRow("side bar entry")
        << std::function<QWidget*()>([] { return new SideBarEntry(0xe88a, QStringLiteral("Nouveau")); })
        << Qt::PointingHandCursor;
    // A plain class of Qt's, with no look or cursor set here: the hand has to come to it from what
    // was applied to the whole application.
    QTest::newRow("Qt's tool button") << std::function<QWidget*()>([] { return new QToolButton; })
                                      << Qt::PointingHandCursor;
    // The counter-example, which fails if the hand is given to every widget. A widget without a
    // cursor of its own answers with its parent's, here the default arrow.
    QTest::newRow("a label does not") << std::function<QWidget*()>([] { return new QLabel(QStringLiteral("Murs")); })
                                      << Qt::ArrowCursor;
}

// The cursor is read once the window is exposed, because a style may set it while polishing the
// widget, which Qt does at the latest when the widget is shown.
void TestLooks::whatCanBePressedPointsUnderThePointer()
{
    QFETCH(std::function<QWidget*()>, make);
    QFETCH(Qt::CursorShape, shape);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* widget = make();
    layout->addWidget(widget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(widget->cursor().shape(), shape);
}

void TestLooks::everyRadioDrawsTheStylesIndicator()
{
    // The list's own choice and a plain radio button wear one indicator: the accent ring and dot
    // when chosen, in the halo of the focus.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* choice = new RadioChoice(QStringLiteral("climatiseur murale"));
    auto* plain = new QRadioButton(QStringLiteral("climatiseur split"));
    layout->addWidget(choice);
    layout->addWidget(plain);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Each button is checked just before its own picture is taken: radio buttons under one parent
    // exclude each other by default, so checking the second unchecks the first.
    for (QRadioButton* radio : { static_cast<QRadioButton*>(choice), plain }) {
        radio->setChecked(true);
        radio->setFocus();
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        QCOMPARE(indicator.size(), QSize(40, 40));
        const QImage picture = radio->grab().toImage();
        // QRect::center() rounds down: a 40-pixel square starting at 0 spans 0 to 39 and gives 19,
        // while its middle lies between 19 and 20. One more reaches 20, from which the distances
        // below are counted.
        const QPoint centre = indicator.center() + QPoint(1, 1); // the middle of an even-sided square
        QCOMPARE(picture.pixelColor(centre), Theme::accent);              // the dot
        const QColor ring = picture.pixelColor(centre + QPoint(9, 0)); // the ring, its edges smoothed
        // Smoothing blends the ring with what lies beside it, so red and green may each be off by
        // up to 15; blue has to match exactly. On failure the colour found is printed.
        QVERIFY2(std::abs(ring.red() - Theme::accent.red()) < 16 && std::abs(ring.green() - Theme::accent.green()) < 16
                     && ring.blue() == Theme::accent.blue(),
                 qPrintable(ring.name()));
        // Two pixels below the top is 18 above the centre, twice as far out as the ring's 9, so
        // neither the ring nor the dot accounts for colour here.
        QVERIFY(picture.pixelColor(indicator.topLeft() + QPoint(20, 2)) != QColor(Qt::white)); // the halo
    }

    // Asked for a smaller one (a menu's, say), the style draws it inside the rect it is given.
    QImage small(16, 16, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so that any alpha found in a corner afterwards was put there by
    // the style.
    small.fill(Qt::transparent);
    QStyleOptionButton option;
    option.rect = small.rect();
    option.state = QStyle::State_On | QStyle::State_Enabled;
    QPainter painter(&small);
    plain->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, plain);
    painter.end();
    QCOMPARE(small.pixelColor(8, 8), Theme::accent);
    // A circle filling the 16-pixel square has a radius of 8. The middles of these pixels lie 6.5
    // across and 6.5 down from its centre, about 9.2 away, so a drawing that keeps within that
    // circle leaves them untouched.
    for (const QPoint corner : { QPoint(1, 1), QPoint(14, 1), QPoint(1, 14), QPoint(14, 14) })
        QCOMPARE(small.pixelColor(corner).alpha(), 0);
}

void TestLooks::aFocusedScrollAreaWearsTheStylesFrame()
{
    QWidget window;
    window.resize(400, 300);
    auto* page = new QWidget(&window);
    auto* body = new QLabel(QStringLiteral("Murs"));
    // Twice the window's height of 300, so the page has something to scroll.
    body->setMinimumHeight(600);
    QScrollArea* area = layOutScrollingPage(page, new PageHeader(PageHeader::Back::None), body, QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A click on the page's blank gives the area the focus, to scroll by the keys; only the
    // keyboard's focus shows.
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(area->viewport()->width() - 4, 4));
    QTRY_VERIFY(area->hasFocus());
    // Before the keyboard has given the focus there may be no frame at all, or one that is hidden;
    // both are right.
    auto* frame = window.findChild<QFocusFrame*>();
    QVERIFY(!frame || frame->isHidden());
    // setFocus() does nothing on a widget that already has the focus, so the area has to lose it
    // before it can receive it again with Tab as the reason.
    area->clearFocus();
    area->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(area->hasFocus());
    // Looked up again, since the frame may have been created only by this change of focus.
    frame = window.findChild<QFocusFrame*>();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    // A widget's geometry is in its parent's coordinates, so the area's corner is mapped to the
    // frame's parent before the two are compared.
    QCOMPARE(frame->geometry(), QRect(area->mapTo(frame->parentWidget(), QPoint(0, 0)), area->size()));
    const QImage picture = window.grab().toImage();
    const QPoint corner = area->mapTo(&window, QPoint(0, 0));
    // Columns 0 and 1 have the colour and column 2 does not, which makes the frame exactly 2
    // pixels wide, drawn inside the area's edge.
    QCOMPARE(picture.pixelColor(corner + QPoint(0, area->height() / 2)), Theme::primary);
    QCOMPARE(picture.pixelColor(corner + QPoint(1, area->height() / 2)), Theme::primary);
    QVERIFY(picture.pixelColor(corner + QPoint(2, area->height() / 2)) != Theme::primary);

    area->clearFocus();
    QVERIFY(frame->isHidden());
    // The frame stands in the window, above the area; it goes with the area.
    delete page;
    // Searched for afresh instead of through the pointer held above, which dangles if the frame
    // went with the page.
    QVERIFY(window.findChild<QFocusFrame*>() == nullptr);
}

void TestLooks::dialogAnswersLeaveNoRoomForAnIcon()
{
    // The X11 desktops' themes ask for an icon's room in every answer of a button box, as this
    // base style does; the application's answers are text alone, and keep their width there.
    class IconsInAnswers : public QProxyStyle {
    public:
        // The proxy takes ownership of the Fusion style it wraps.
        IconsInAnswers()
            : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        {
        }
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returnData) const override
        {
            // Answers this one hint itself and passes the others on, so the base differs from
            // Fusion in nothing else.
            return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 1
                                                               : QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    };
    // Declared before the window so that it is destroyed after it: setStyle() does not take
    // ownership, and the widgets refer to the style until they are gone.
    AppStyle style(new IconsInAnswers);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The yardstick: it has the same caption, look and style as the answer but stands outside the
    // box, so a difference in size can come only from being in the box.
    QPushButton* alone = lookedButton(Theme::Look::TextButton);
    QPushButton* answer = lookedButton(Theme::Look::TextButton);
    auto* box = new QDialogButtonBox;
    for (QWidget* widget : std::initializer_list<QWidget*> { alone, answer, box })
        widget->setStyle(&style);
    // The box becomes the parent of the answer, and deletes it along with itself.
    box->addButton(answer, QDialogButtonBox::ActionRole);
    layout->addWidget(alone);
    layout->addWidget(box);
    QCOMPARE(answer->sizeHint(), alone->sizeHint());
}
