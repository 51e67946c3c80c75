#pragma once

// Latent heat brought in by the renewal of air.
struct Trans5 {
    double we = 0;
    double wi = 0;
    double qv = 0;

    [[nodiscard]] constexpr double itemValue() const { return (we - wi) * qv * 0.84; }
};
