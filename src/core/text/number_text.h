#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one text form of every number the application shows or stores: the shortest
// decimal that reads back as the same double, "270.0" for whole numbers, exponent
// notation outside [1e-6, 1e21) as "1e+21" or "1.5e-7", and "NaN", "Infinity", "-Infinity".
[[nodiscard]] std::string numberText(double value);

// Reads typed text as a decimal number: digits with at most one full stop and at least one
// digit ("2." and ".5" are numbers). Nothing else is accepted: no sign, no exponent, no blank.
// The result is the nearest double, whatever the locale; a value too large for a double is
// Infinity and one too small is 0.
[[nodiscard]] std::optional<double> parseDecimal(std::string_view text);
