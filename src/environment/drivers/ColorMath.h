/*
 * Stateless inline helpers in which the colour versions apply their float formula to each channel,
 * alpha included, except Luminance, which ignores alpha.
 */
#pragma once
// Colour arithmetic the environment values share: luminance, component-wise products and linear
// interpolation.
#include "platform/math/MathTypes.h"

namespace stalwyn::environment {

inline float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }
inline float Luminance(const Color& c) { return Luminance(c.r, c.g, c.b); }
// t is not limited here, so it extrapolates outside 0 to 1: Lerp(2, 4, 1.5) gives 5. Callers that
// must stay between a and b bound t first.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color Scale(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
inline Color LerpColor(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Vector4 ToVector(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace stalwyn::environment
