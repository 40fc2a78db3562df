/*
 * Maps linear progress to eased progress with closed formulas that start at 0 and end at 1.
 */
#include "platform/ui/tween/EaseType.h"

#include <algorithm>
#include <cmath>

namespace stalwyn::ui {

float Ease(EaseType type, float t) {
    // Progress outside the range is held at the nearest end, so the curves never overshoot.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kHalfPi = 1.5707964f;
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::SineIn: return 1.0f - std::cos(t * kHalfPi);
        case EaseType::SineOut: return std::sin(t * kHalfPi);
        case EaseType::SineInOut: return -0.5f * (std::cos(3.1415927f * t) - 1.0f);
        case EaseType::QuadIn: return t * t;
        case EaseType::QuadOut: return -t * (t - 2.0f);
        // Two parabolas meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case EaseType::QuadInOut: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case EaseType::CubicIn: return t * t * t;
        case EaseType::CubicOut: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case EaseType::CubicInOut:
            return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    }
    // A value outside the enum falls through to linear progress.
    return t;
}

}  // namespace stalwyn::ui
