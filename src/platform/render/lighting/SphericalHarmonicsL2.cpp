/*
 * Adds, scales, sums and evaluates light stored as nine coefficients per colour channel. Evaluate
 * multiplies by the basis factors at call time, while ShaderConstants folds the same factors into
 * the coefficients beforehand, so a change to one must be matched in the other. Nothing here
 * clamps, so a result can be negative.
 */
#include "platform/render/lighting/SphericalHarmonicsL2.h"

namespace stalwyn::render {

// Dividing by kY0 cancels the factor Evaluate multiplies by: red 0.5 is stored as about 1.772 and
// evaluates to 0.5 again. Alpha is ignored.
void SphericalHarmonicsL2::AddAmbientLight(Color color) {
    // Only the constant band: its basis function is kY0 everywhere.
    c[0][0] += color.r / sh::kY0;
    c[1][0] += color.g / sh::kY0;
    c[2][0] += color.b / sh::kY0;
}

Vector3 SphericalHarmonicsL2::Evaluate(Vector3 n) const {
    const float basis[kCoefficients] = {
        sh::kY0,
        sh::kY1 * n.y,
        sh::kY1 * n.z,
        sh::kY1 * n.x,
        sh::kY2 * n.x * n.y,
        sh::kY2 * n.y * n.z,
        sh::kY20 * (3.0f * n.z * n.z - 1.0f),
        sh::kY2 * n.x * n.z,
        sh::kY22 * (n.x * n.x - n.y * n.y),
    };
    Vector3 out{0.0f};
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < kCoefficients; ++i) out[ch] += c[ch][i] * basis[i];
    return out;
}

SphericalHarmonicsL2 SphericalHarmonicsL2::operator*(float k) const {
    SphericalHarmonicsL2 out = *this;
    for (auto& channel : out.c)
        for (float& v : channel) v *= k;
    return out;
}

SphericalHarmonicsL2 SphericalHarmonicsL2::operator+(const SphericalHarmonicsL2& other) const {
    SphericalHarmonicsL2 out = *this;
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < kCoefficients; ++i) out.c[ch][i] += other.c[ch][i];
    return out;
}

std::array<Vector4, 7> SphericalHarmonicsL2::ShaderConstants() const {
    std::array<Vector4, 7> out{};
    for (int ch = 0; ch < 3; ++ch) {
        const auto& s = c[ch];
        // L20's basis is kY20 * 3 z² - kY20: its constant part joins the constant band.
        out[ch] = Vector4{sh::kY1 * s[3], sh::kY1 * s[1], sh::kY1 * s[2], sh::kY0 * s[0] - sh::kY20 * s[6]};
        out[3 + ch] = Vector4{sh::kY2 * s[4], sh::kY2 * s[5], 3.0f * sh::kY20 * s[6], sh::kY2 * s[7]};
    }
    // These are grouped by channel rather than by term, because each channel has just one
    // coefficient left.
    out[6] = Vector4{sh::kY22 * c[0][8], sh::kY22 * c[1][8], sh::kY22 * c[2][8], 1.0f};
    return out;
}

}  // namespace stalwyn::render
