#pragma once

// Sensible heat brought in by the renewal of air.
struct Trans4 {
    double oe = 0;
    double oi = 0;
    double qv = 0;

    [[nodiscard]] constexpr double itemValue() const { return (oe - oi) * qv * 0.33; }
};
