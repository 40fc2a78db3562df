#pragma once
// Third-order spherical harmonics of three colour channels: nine coefficients per channel, the
// form baked ambient lighting is kept in.
#include <array>

namespace stalwyn::render {

struct SphericalHarmonicsL2 {
    static constexpr int kChannels = 3;
    static constexpr int kCoefficients = 9;

    /// Coefficient `k` of channel `c` (0 red, 1 green, 2 blue); both are the caller's to keep in range.
    float& operator()(int c, int k) { return values[c * kCoefficients + k]; }
    float operator()(int c, int k) const { return values[c * kCoefficients + k]; }

    std::array<float, kChannels * kCoefficients> values{};
};

}  // namespace stalwyn::render
