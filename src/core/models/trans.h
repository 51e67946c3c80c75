#pragma once

// One row of heat transmission through the envelope: a wall, the floor, a glazing or the door.
struct Trans {
    double oe = 0;
    double oi = 0;
    double h = 0;
    double l = 0;
    double k = 0;

    // ((oe - oi) * l * k) * h, multiplied in that order.
    [[nodiscard]] constexpr double itemValue() const { return (oe - oi) * l * k * h; }
};
