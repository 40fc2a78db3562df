#pragma once
// Ease curves of tweens and transitions.
#include <cstdint>

namespace stalwyn::ui {

enum class EaseType : uint8_t {
    Linear = 0,
    SineIn = 1,
    SineOut = 2,
    SineInOut = 3,
    QuadIn = 4,
    QuadOut = 5,
    QuadInOut = 6,
    CubicIn = 7,
    CubicOut = 8,
    CubicInOut = 9,
};

/// Eased progress of t in [0, 1].
float Ease(EaseType type, float t);

}  // namespace stalwyn::ui
