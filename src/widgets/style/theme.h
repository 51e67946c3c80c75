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
inline const QColor accent { 0x44, 0x8A, 0xFF };
inline const QColor windowBackground { 0xFA, 0xFA, 0xFA };
inline const QColor divider { 0, 0, 0, 31 };
inline const QColor noticeBackground { 0x32, 0x32, 0x32 };
inline const QColor errorRed { 0xD3, 0x2F, 0x2F };

// The style of a filled button: white text on fill, hoverFill under the pointer and with the
// focus, and a white ring inside its edge while it has the focus. padding is the space around
// the text, ring included.
[[nodiscard]] QString filledButtonStyleSheet(const QColor& fill, const QColor& hoverFill, QSize padding);

// The style of a dialog's action: a flat text button in the primary blue, tinted on hover and
// focus, with a blue ring while it has the focus. It leaves the font to the button.
[[nodiscard]] QString dialogActionStyleSheet();

// Registers the bundled fonts and applies the theme to the running application.
// Safe to call more than once.
void apply();

} // namespace Theme
