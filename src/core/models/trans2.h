#pragma once

// One wall receiving solar radiation.
struct Trans2 {
    double f = 0;
    double s = 0;
    double rm = 0;
    double alpha = 0;

    // f * rm, then * s, then * alpha.
    [[nodiscard]] constexpr double itemValue() const { return f * rm * s * alpha; }
};
