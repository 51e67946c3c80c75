#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// The application's look: Poppins everywhere, the Material blue swatch, English (United States)
// as the only locale.
namespace Theme {

inline const QColor brandBlue { 0x17, 0x57, 0xB8 };
inline const QColor brandBlueHover { 0x65, 0x9A, 0xE9 };
inline const QColor primary { 0x21, 0x96, 0xF3 };
inline const QColor primary700 { 0x19, 0x76, 0xD2 };
inline const QColor primary900 { 0x0D, 0x47, 0xA1 };
inline const QColor accent { 0x44, 0x8A, 0xFF };
inline const QColor inactiveFill { 0x9E, 0x9E, 0x9E, 128 };
inline const QColor grey { 0x9E, 0x9E, 0x9E };
inline const QColor windowBackground { 0xFA, 0xFA, 0xFA };
inline const QColor divider { 0, 0, 0, 31 };
inline const QColor noticeBackground { 0x32, 0x32, 0x32 };
inline const QColor errorRed { 0xD3, 0x2F, 0x2F };
inline const QColor faintPanel { 0, 0, 0, 10 };
inline const QColor text { 0, 0, 0, 222 };
inline const QColor secondaryText { 0, 0, 0, 153 };
inline const QColor iconGrey { 0, 0, 0, 138 };
inline const QColor hintText { 0, 0, 0, 97 };
inline const QColor scrim { 0, 0, 0, 138 };
inline const QColor lineGrey { 0xBD, 0xBD, 0xBD };
inline const QColor panelGrey { 0xEE, 0xEE, 0xEE };
inline const QColor searchBoxGrey { 0xD6, 0xD4, 0xD4 };
inline const QColor inputFill { 0xE3, 0xF2, 0xFD };
inline const QColor resultFill { 0xC8, 0xE6, 0xC9 };
inline const QColor costGreen { 0x20, 0xB1, 0x25 };
inline const QColor onFill { 0xFF, 0xFF, 0xFF };  // texts and rings on a coloured fill
inline const QColor surface { 0xFF, 0xFF, 0xFF }; // cards, dialogs, the side bar
inline const QColor primaryTint { 0x21, 0x96, 0xF3, 30 }; // a text button under the pointer or focused
inline const QColor primaryWash { 0x21, 0x96, 0xF3, 20 }; // an outlined button under the pointer
inline const QColor shade { 0, 0, 0, 20 };                // a quiet button under the pointer or focused
inline const QColor deleteBox { 0xD9, 0xD7, 0xD7 };
inline const QColor emptyBar { 0xCC, 0xCC, 0xCC };
inline const QColor gridLine { 0, 0, 0, 66 };
inline const QColor shadow { 0, 0, 0 };                   // shadows take their own opacity
inline const QColor dialogShadow { 0, 0, 0, 90 };
inline const QColor ink { 0, 0, 0 };
// The Material swatches of the chart's categories, and of deleting.
inline const QColor amber { 0xFF, 0xC1, 0x07 };
inline const QColor green { 0x4C, 0xAF, 0x50 };
inline const QColor orange { 0xFF, 0x98, 0x00 };
inline const QColor pink { 0xE9, 0x1E, 0x63 };
inline const QColor red { 0xF4, 0x43, 0x36 };
inline const QColor brown { 0x79, 0x55, 0x48 };

[[nodiscard]] inline QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// The application's style draws widgets by their look, a property each widget is given once, and,
// for filled ones, by their fill, which may change: setFill() restyles the widget at once.
enum class Look {
    FilledButton,   // white text on its fill, a white ring inside its edge with the focus
    TextButton,     // a dialog's action: primary text, tinted under the pointer and with the focus
    QuietButton,    // a secondary action: grey text, shaded under the pointer and with the focus
    OutlinedButton, // a white button in a faint outline, its text in dark blue
    FilledField,    // a rounded field on its fill, without an outline
    OutlinedField,  // a white field in a grey outline, blue and thicker with the focus
    SearchField,    // a grey rounded field, outlined in blue with the focus
    Badge,          // a figure in white on a rounded green ground
    Rule,           // a thin divider line
    Band,           // a band of the primary blue, its texts in white
    Panel,          // a ground of its fill under what it holds, rounded by its corners
};
enum class Fill { Brand, Primary, Accent, Inactive, Input, Result, Faint, Search, Delete, Grey, Surface };
enum class Corners { Medium, Large, Square }; // 10, 15 and 0 pixels

void setLook(QWidget* widget, Look look);
void setFill(QWidget* widget, Fill fill);
void setCorners(QWidget* widget, Corners corners);
[[nodiscard]] std::optional<Look> lookOf(const QWidget* widget);
[[nodiscard]] Fill fillOf(const QWidget* widget);
[[nodiscard]] Corners cornersOf(const QWidget* widget);

// Registers the bundled fonts and applies the theme, its palette and its style, to the running
// application.
// Safe to call more than once.
void apply();

} // namespace Theme
