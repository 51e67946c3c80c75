#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

std::string numberText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    // Shortest round-trip digits, in the form d[.ddd]e±x.
    std::array<char, 32> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::scientific);
    (void)ec; // 32 characters always suffice for a double

    const char* p = buffer.data();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const char* const exponentMark = std::find(p, static_cast<const char*>(end), 'e');
    int exponent = 0;
    std::from_chars(exponentMark[1] == '+' ? exponentMark + 2 : exponentMark + 1, end, exponent);

    std::array<char, 17> digits; // a double never needs more than 17 significant digits
    std::size_t count = 0;
    for (const char* c = p; c != exponentMark; ++c)
        if (*c != '.')
            digits[count++] = *c;
    const std::string_view significand(digits.data(), count);

    std::string text;
    text.reserve(32);
    if (negative)
        text += '-';

    const double magnitude = std::fabs(value);
    if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
        text += significand[0];
        if (count > 1) {
            text += '.';
            text += significand.substr(1);
        }
        text += exponent < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += significand;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (count <= integerDigits) {
            text += significand;
            text.append(integerDigits - count, '0');
            text += ".0";
        } else {
            text += significand.substr(0, integerDigits);
            text += '.';
            text += significand.substr(integerDigits);
        }
    }
    return text;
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
    if (ec == std::errc::result_out_of_range)
        return nonZeroBeforePoint ? std::numeric_limits<double>::infinity() : 0.0;
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
