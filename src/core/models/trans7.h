#pragma once

// Heat from the occupants.
struct Trans7 {
    double n = 0;
    double cocc = 0;
    double cs = 0;
    double cl = 0;

    [[nodiscard]] constexpr double itemValue() const { return (n * cocc) * (cs + cl); }
};
