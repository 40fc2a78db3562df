#pragma once
// Second-order spherical harmonics of RGB light: nine real coefficients per channel in the order
// L00, L1-1 (y), L10 (z), L11 (x), L2-2 (xy), L2-1 (yz), L20 (3z² - 1), L21 (xz), L22 (x² - y²).
// The light in a direction n is the sum of each coefficient times its basis function at n; the
// shader constants (ShaderConstants) fold the basis factors in, so a shader evaluates the same
// light with three dot products.
#include <array>

#include "platform/math/MathTypes.h"

namespace stalwyn::render {

struct SphericalHarmonicsL2 {
    static constexpr int kCoefficients = 9;

    /// [channel 0..2 = r, g, b][coefficient 0..8].
    std::array<std::array<float, kCoefficients>, 3> c{};

    float& operator()(int channel, int coefficient) { return c[channel][coefficient]; }
    float operator()(int channel, int coefficient) const { return c[channel][coefficient]; }

    void Clear() { c = {}; }
    /// Adds light of one colour from every direction.
    void AddAmbientLight(Color color);
    /// The light arriving along the unit direction `n` (r, g, b).
    Vector3 Evaluate(Vector3 n) const;

    SphericalHarmonicsL2 operator*(float k) const;
    SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& other) const;
    bool operator==(const SphericalHarmonicsL2& other) const = default;

    /// The seven 4-vectors a shader evaluates the light from:
    ///   light.ch = dot(A[ch], (n, 1)) + dot(B[ch], (xy, yz, zz, zx)) + C[ch] * (x² - y²)
    /// with A, B for r, g, b at 0..2 and 3..5 and C (r, g, b, 1) at 6.
    std::array<Vector4, 7> ShaderConstants() const;
};

/// The basis factors of the order-2 real spherical harmonics.
namespace sh {
inline constexpr float kY0 = 0.28209479f;   // 1 / (2 sqrt(pi))
inline constexpr float kY1 = 0.48860251f;   // sqrt(3 / (4 pi))
inline constexpr float kY2 = 1.09254843f;   // sqrt(15 / (4 pi))
inline constexpr float kY20 = 0.31539157f;  // sqrt(5 / (16 pi))
inline constexpr float kY22 = 0.54627421f;  // sqrt(15 / (16 pi))
}  // namespace sh

}  // namespace stalwyn::render
