/*
 * Turns doubles into text and plain typed decimals back into doubles, whatever the locale. Writing
 * takes the shortest scientific form apart into digits and an exponent, then lays the same digits
 * out again in plain or exponent notation. Reading checks every character before it parses, so
 * that signs, exponents and words such as "inf" never reach the parser.
 */
#include "number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

std::string numberText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    // The shortest round-trip digits, as d[.ddd]e±xx.
    std::array<char, 32> scientific;
    const char* const end
        = std::to_chars(scientific.data(), scientific.data() + scientific.size(), value,
                        std::chars_format::scientific)
              .ptr;
    const char* p = scientific.data();
    // The sign is read from the text, not by comparing the value with 0, so that -0.0 keeps it and
    // gives "-0.0".
    const bool negative = *p == '-';
    if (negative)
        ++p;

    std::array<char, 17> digits; // a double never needs more than 17 significant digits
    int count = 0;
    digits[count++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            digits[count++] = *p;
    ++p; // past 'e'
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    while (p != end)
        exponent = exponent * 10 + (*p++ - '0');
    if (negativeExponent)
        exponent = -exponent;

    // Longest: "-0.000001" + 16 more digits, or "-d." + 16 digits + "e-324".
    std::array<char, 40> text;
    char* out = text.data();
    if (negative)
        *out++ = '-';
    const auto put = [&out](const char* from, int length) {
        std::memcpy(out, from, static_cast<std::size_t>(length));
        out += length;
    };

    if (exponent < -6 || exponent >= 21) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            put(digits.data() + 1, count - 1);
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        out = std::to_chars(out, text.data() + text.size(), exponent < 0 ? -exponent : exponent).ptr;
    } else if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        // 0.0015 comes as 1.5e-03: two zeros after the point, then the digits 15.
        std::memset(out, '0', static_cast<std::size_t>(-exponent - 1));
        out += -exponent - 1;
        put(digits.data(), count);
    } else if (count <= exponent + 1) {
        put(digits.data(), count);
        // 1200 has the digits 12 and exponent 3, so two zeros fill it up to "1200.0".
        std::memset(out, '0', static_cast<std::size_t>(exponent + 1 - count));
        out += exponent + 1 - count;
        *out++ = '.';
        *out++ = '0';
    } else {
        // 12.5 has the digits 125 and exponent 1: two digits go before the point, the rest after
        // it.
        put(digits.data(), exponent + 1);
        *out++ = '.';
        put(digits.data() + exponent + 1, count - exponent - 1);
    }
    return std::string(text.data(), out);
}

std::optional<double> parseDecimal(std::string_view text)
{
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZeroBeforePoint = false;
    for (const char c : text) {
        if (c == '.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            nonZeroBeforePoint = nonZeroBeforePoint || (!seenPoint && c != '0');
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;

    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::fixed);
    // The parser reports too large and too small alike and leaves the value unset. A digit other
    // than 0 before the point puts the number at 1 or more, so it can only be too large; without
    // one it can only be too small.
    if (ec == std::errc::result_out_of_range)
        return nonZeroBeforePoint ? std::numeric_limits<double>::infinity() : 0.0;
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
