/*
 * Sets up the application's fonts, locale, style and palette, and keeps each widget's look, fill
 * and corners as dynamic properties. A setter turns its enumerator into a name through a table and
 * restyles the widget if the name changed; the matching getter searches the same table and turns
 * the position back into the enumerator. The widgets themselves thus hold all of this state, and
 * nothing has to be forgotten when one is destroyed.
 */
#include "theme.h"

#include "app_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QWidget>


static void registerFonts()
{
    // A static initialiser runs once however often apply() is called, so the files are not added
    // to the font database again.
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
    // Reaches only QLocale objects default-constructed afterwards, so it has to run before code
    // that keeps such a locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(14);
    QApplication::setFont(font);

    // The style first: a new style brings its own palette.
    if (!qobject_cast<AppStyle*>(QApplication::style()))
        QApplication::setStyle(new AppStyle);
    // Starts from the palette in force, so the roles not set below keep the style's colours.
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
}

namespace {

const char* const lookProperty = "look";
const char* const fillProperty = "fill";
const char* const cornersProperty = "corners";

// The three tables are indexed by enumerator value, so their order must follow the enums in the
// header: Look::Badge is 7 and its name is the eighth. Adding or moving an enumerator means doing
// the same here.
constexpr const char* lookNames[] { "filled", "text", "quiet", "outlined", "filledField", "outlinedField",
                                    "searchField", "badge", "rule", "band", "panel" };
constexpr const char* fillNames[] { "brand", "primary", "accent", "inactive", "input", "result",
                                    "faint", "search", "delete", "grey", "surface" };
constexpr const char* cornersNames[] { "medium", "large", "square" };

// Told that its style changed, a widget measures itself again (a frame its margins, a button its
// size) and the style polishes it again if it was.
void restyle(QWidget* widget, const char* property, const char* value)
{
    // An unset property reads as an empty array, which equals none of the names, so the first
    // setting goes through.
    if (widget->property(property).toByteArray() == value)
        return;
    widget->setProperty(property, QByteArray(value));
    // A widget not polished yet will be when it is first shown, with the property already in
    // place.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(widget, &change);
    widget->update();
}

// The reverse of the setters: the position of the name found is the enumerator. The table's length
// is deduced, so the search cannot run past it.
template<typename Enum, std::size_t count>
std::optional<Enum> named(const QWidget* widget, const char* property, const char* const (&names)[count])
{
    // Style functions may be called without a widget; it then counts as one without the property.
    const QVariant value = widget ? widget->property(property) : QVariant();
    if (!value.isValid())
        return std::nullopt;
    const QByteArray name = value.toByteArray();
    for (std::size_t i = 0; i < count; ++i)
        if (name == names[i])
            return static_cast<Enum>(i);
    return std::nullopt;
}

}

void Theme::setLook(QWidget* widget, Look look)
{
    restyle(widget, lookProperty, lookNames[static_cast<int>(look)]);
}

void Theme::setFill(QWidget* widget, Fill fill)
{
    restyle(widget, fillProperty, fillNames[static_cast<int>(fill)]);
}

void Theme::setCorners(QWidget* widget, Corners corners)
{
    restyle(widget, cornersProperty, cornersNames[static_cast<int>(corners)]);
}

std::optional<Theme::Look> Theme::lookOf(const QWidget* widget)
{
    return named<Look>(widget, lookProperty, lookNames);
}

Theme::Fill Theme::fillOf(const QWidget* widget)
{
    // A widget never given a fill, or holding a name outside the table, is drawn in the primary
    // one.
    return named<Fill>(widget, fillProperty, fillNames).value_or(Fill::Primary);
}

Theme::Corners Theme::cornersOf(const QWidget* widget)
{
    return named<Corners>(widget, cornersProperty, cornersNames).value_or(Corners::Medium);
}
