#pragma once
// The engine's single-precision helpers that game code relies on to the bit.
#include <cfloat>
#include <climits>
#include <cmath>
#include <algorithm>

namespace stalwyn::engine {

struct Mathf {
    /// |a - b| < max(0.000001 x max(|a|, |b|), 8 x the smallest positive float), where the
    /// smallest positive float is the denormal minimum.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), FLT_TRUE_MIN * 8.0f);
    }
    /// Nearest integer, halves to even.
    static float Round(float f) { return std::nearbyint(f); }
    static int RoundToInt(float f) { return ToInt(std::nearbyint(f)); }
    /// Ceiling as an integer; what no integer holds (infinities, NaN, out of range) gives the
    /// smallest 32-bit integer.
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }

private:
    static int ToInt(float v) {
        if (!(v >= -2147483648.0f && v < 2147483648.0f)) return INT_MIN;
        return static_cast<int>(v);
    }
};

}  // namespace stalwyn::engine
