#pragma once

// Sensible heat from the lighting.
struct Trans6 {
    double delcN = 0;
    double spP = 0;

    [[nodiscard]] constexpr double itemValue() const { return delcN * spP; }
};
