#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

// Glyphs of the bundled Material Icons font, by code point.
namespace MaterialIcons {

inline constexpr char16_t addCircleOutline = 0xe148;
inline constexpr char16_t trendingUp = 0xe8e5;
inline constexpr char16_t bookmarkBorder = 0xe867;
inline constexpr char16_t infoOutline = 0xe88f;
inline constexpr char16_t arrowBackIosNew = 0xe2ea;
inline constexpr char16_t arrowForwardIos = 0xe5e1;
inline constexpr char16_t arrowBack = 0xe5c4;
inline constexpr char16_t search = 0xe8b6;
inline constexpr char16_t deleteIcon = 0xe872;
inline constexpr char16_t calendarToday = 0xe935;
inline constexpr char16_t chevronLeft = 0xe5cb;
inline constexpr char16_t chevronRight = 0xe5cc;
inline constexpr char16_t check = 0xe5ca;

[[nodiscard]] QFont font(int pixelSize);
[[nodiscard]] inline QString glyph(char16_t codePoint) { return QString(QChar(codePoint)); }
// The glyph drawn in one colour, for buttons and actions that take an icon.
[[nodiscard]] QIcon icon(char16_t codePoint, const QColor& color);

} // namespace MaterialIcons
