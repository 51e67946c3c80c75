#include "theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <utility>

static void registerFonts()
{
    static const bool registered = [] {
        const char* const files[] = {
            ":/fonts/poppins/Poppins_100Thin.ttf",
            ":/fonts/poppins/Poppins_400Regular.ttf",
            ":/fonts/poppins/Poppins_500Medium.ttf",
            ":/fonts/poppins/Poppins_600SemiBold.ttf",
            ":/fonts/poppins/Poppins_700Bold.ttf",
            ":/fonts/poppins/Poppins_800ExtraBold.ttf",
            ":/fonts/material-icons/MaterialIcons-Regular.ttf",
        };
        for (const char* file : files)
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)registered;
}

void Theme::apply()
{
    registerFonts();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(14);
    QApplication::setFont(font);

    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, windowBackground);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, hintText);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, onFill);
    palette.setColor(QPalette::Button, surface);
    palette.setColor(QPalette::ButtonText, text);
    QApplication::setPalette(palette);
    // With a style sheet, Qt stops handing a widget's font and palette down to its children
    // unless asked to; the pages rely on it, as on any widget without a style sheet.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    qApp->setStyleSheet(styleSheet());
}

namespace {

const char* const lookProperty = "look";
const char* const fillProperty = "fill";
const char* const cornersProperty = "corners";

QString argb(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

// A property changed after the widget was polished takes effect once the style polishes it again.
void restyle(QWidget* widget, const char* property, const char* value)
{
    if (widget->property(property).toByteArray() == value)
        return;
    widget->setProperty(property, QByteArray(value));
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
}

}

void Theme::setLook(QWidget* widget, Look look)
{
    static constexpr const char* names[] { "filled", "text", "quiet", "outlined", "filledField",
                                           "outlinedField", "searchField", "badge", "rule", "band" };
    // A band is a plain widget, which draws the background of its look only when asked to; the
    // widgets of other looks draw their own, and would draw it twice.
    if (look == Look::Band)
        widget->setAttribute(Qt::WA_StyledBackground);
    restyle(widget, lookProperty, names[static_cast<int>(look)]);
}

void Theme::setFill(QWidget* widget, Fill fill)
{
    static constexpr const char* names[] { "brand", "primary", "accent", "inactive", "input", "result" };
    restyle(widget, fillProperty, names[static_cast<int>(fill)]);
}

void Theme::setCorners(QWidget* widget, Corners corners)
{
    restyle(widget, cornersProperty, corners == Corners::Large ? "large" : "medium");
}

QString Theme::styleSheet()
{
    // The ring of a button is always there, transparent without the focus, so that the focus
    // never moves the text. Fonts are left to the widgets.
    QString sheet = QStringLiteral(
        "QPushButton[look=\"filled\"] { color: %1; border: 2px solid transparent; border-radius: 4px;"
        " padding: 8px 18px; }"
        " QPushButton[look=\"filled\"]:focus { border-color: %1; }"
        " QPushButton[look=\"text\"] { background: transparent; color: %2; border: 2px solid transparent;"
        " border-radius: 4px; padding: 6px 10px; }"
        " QPushButton[look=\"text\"]:hover, QPushButton[look=\"text\"]:focus { background: %3; }"
        " QPushButton[look=\"text\"]:focus { border-color: %2; }"
        " QPushButton[look=\"quiet\"] { background: transparent; color: %4; border: 2px solid transparent;"
        " border-radius: 4px; padding: 6px 14px; }"
        " QPushButton[look=\"quiet\"]:hover, QPushButton[look=\"quiet\"]:focus { background: %5; }"
        " QPushButton[look=\"quiet\"]:focus { border-color: %2; }"
        " QPushButton[look=\"outlined\"] { background: %6; color: %7; border: 2px solid %8;"
        " border-radius: 4px; padding: 8px 18px; }"
        " QPushButton[look=\"outlined\"]:hover, QPushButton[look=\"outlined\"]:pressed { background: %9; }"
        " QPushButton[look=\"outlined\"]:focus { border-color: %2; }")
        .arg(argb(onFill), argb(primary), argb(primaryTint), argb(secondaryText), argb(shade), argb(surface),
             argb(primary700), argb(divider), argb(primaryWash));
    const std::pair<const char*, QColor> buttonFills[] { { "brand", brandBlue },
                                                         { "primary", primary },
                                                         { "accent", accent },
                                                         { "inactive", inactiveFill } };
    for (const auto& [name, fill] : buttonFills)
        sheet += QStringLiteral(" QPushButton[look=\"filled\"][fill=\"%1\"] { background: %2; }"
                                " QPushButton[look=\"filled\"][fill=\"%1\"]:hover,"
                                " QPushButton[look=\"filled\"][fill=\"%1\"]:pressed,"
                                " QPushButton[look=\"filled\"][fill=\"%1\"]:focus { background: %3; }")
                     .arg(QLatin1StringView(name), argb(fill), argb(fill.darker(120)));
    sheet += QStringLiteral(
        " QLineEdit[look=\"filledField\"] { border: none; border-radius: 10px; padding: 10px 8px; }"
        " QLineEdit[look=\"filledField\"][fill=\"input\"] { background: %1; }"
        " QLineEdit[look=\"filledField\"][fill=\"result\"] { background: %2; }"
        " QLineEdit[look=\"outlinedField\"] { background: %3; border: 1px solid %4; border-radius: 10px;"
        " padding: 11px 12px; }"
        " QLineEdit[look=\"outlinedField\"][corners=\"large\"] { border-radius: 15px; }"
        " QLineEdit[look=\"outlinedField\"]:focus { border: 2px solid %5; padding: 10px 11px; }"
        " QLineEdit[look=\"searchField\"] { background: %6; border: 2px solid transparent; border-radius: 10px;"
        " padding: 8px 6px; }"
        " QLineEdit[look=\"searchField\"]:focus { border-color: %5; }"
        " QLabel[look=\"badge\"] { background: %7; color: %8; border-radius: 10px; padding: 8px 20px; }"
        " QFrame[look=\"rule\"] { background: %9; border: none; }"
        " QCalendarWidget QAbstractItemView { selection-background-color: %5; selection-color: %8; outline: 0; }"
        " QCalendarWidget QAbstractItemView:disabled { color: %4; }"
        " QWidget[look=\"band\"] { background: %5; }"
        " QWidget[look=\"band\"] QLabel { color: %8; }")
                 .arg(argb(inputFill), argb(resultFill), argb(surface), argb(hintText), argb(primary),
                      argb(searchBoxGrey), argb(costGreen), argb(onFill), argb(divider));
    return sheet;
}
