#pragma once

// One glazing receiving solar radiation.
struct Trans3 {
    double g = 0;
    double s = 0;
    double rm = 0;
    double alpha = 0;

    // g * s, then * rm, then * alpha: s comes before rm here, unlike the walls.
    [[nodiscard]] constexpr double itemValue() const { return g * s * rm * alpha; }
};
