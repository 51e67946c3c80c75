/*
 * Turns Unicode characters into single WinAnsi bytes, by a range test first and a small table
 * second. isWinAnsi() and toWinAnsi() both rely on winAnsi(), so a text whose characters all pass
 * the first is converted by the second without a replacement.
 */
#include "win_ansi.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// The characters of bytes 0x80 to 0x9F, the only ones where WinAnsi leaves Latin-1.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> extras { {
    { 0x0152, 0x8C }, { 0x0153, 0x9C }, { 0x0160, 0x8A }, { 0x0161, 0x9A }, { 0x0178, 0x9F },
    { 0x017D, 0x8E }, { 0x017E, 0x9E }, { 0x0192, 0x83 }, { 0x02C6, 0x88 }, { 0x02DC, 0x98 },
    { 0x2013, 0x96 }, { 0x2014, 0x97 }, { 0x2018, 0x91 }, { 0x2019, 0x92 }, { 0x201A, 0x82 },
    { 0x201C, 0x93 }, { 0x201D, 0x94 }, { 0x201E, 0x84 }, { 0x2020, 0x86 }, { 0x2021, 0x87 },
    { 0x2022, 0x95 }, { 0x2026, 0x85 }, { 0x2030, 0x89 }, { 0x2039, 0x8B }, { 0x203A, 0x9B },
    { 0x20AC, 0x80 }, { 0x2122, 0x99 },
} };

std::optional<char> winAnsi(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The binary search needs extras sorted by code point. U+20AC is found and gives 0x80; U+0081
    // stops at the first entry, 0x0152, which differs, and gives nothing.
    const auto found = std::lower_bound(extras.begin(), extras.end(), c,
                                        [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
    if (found != extras.end() && found->first == c)
        return static_cast<char>(found->second);
    return std::nullopt;
}

}

bool isWinAnsi(char32_t c)
{
    return winAnsi(c).has_value();
}

QByteArray toWinAnsi(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Going through UCS-4 joins surrogate pairs, so a character beyond U+FFFF becomes one "?" and
    // not two.
    for (const char32_t c : text.toUcs4())
        bytes += winAnsi(c).value_or('?');
    return bytes;
}
