#pragma once

// Heat from one group of machines and appliances.
struct Trans8 {
    double n = 0;
    double cu = 0;
    double cs = 0;
    double cl = 0;

    [[nodiscard]] constexpr double itemValue() const { return (n * cu) * (cs + cl); }
};
