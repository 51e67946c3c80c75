#pragma once

#include <QColor>
#include <QSize>
#include <QString>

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

// The style of a filled action button: white text on fill, darker under the pointer and with the
// focus, and a white ring inside its edge while it has the focus. It leaves the font to the button.
[[nodiscard]] QString actionButtonStyleSheet(const QColor& fill);

// The style of a dialog's action: a flat text button in the primary blue, tinted on hover and
// focus, with a blue ring while it has the focus. It leaves the font to the button.
[[nodiscard]] QString dialogActionStyleSheet();

// Registers the bundled fonts and applies the theme to the running application.
// Safe to call more than once.
void apply();

} // namespace Theme
