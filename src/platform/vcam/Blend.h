#pragma once
// How the brain moves from one virtual camera to the next: a style and a duration. The weight of
// the incoming camera over normalised time t in [0, 1] is, per style:
//   Cut 1; Linear t; EaseInOut 3t^2 - 2t^3; EaseIn 2t^2 - t^3; EaseOut t + t^2 - t^3;
//   HardIn t^2; HardOut 2t - t^2; Custom the curve (linear without one).
// The eased curves are cubic Hermite segments from (0, 0) to (1, 1) with end slopes
// (0, 0), (0, 1), (1, 0), (0, 2) and (2, 0).
#include <optional>

#include "platform/anim/AnimationCurve.h"

namespace stalwyn::vcam {

enum class BlendStyle {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7,
};

struct BlendDefinition {
    BlendStyle m_Style = BlendStyle::EaseInOut;
    float m_Time = 2.0f;  // seconds
    std::optional<engine::AnimationCurve> m_CustomCurve;

    /// True when switching cameras with this definition is immediate.
    bool IsCut() const { return m_Style == BlendStyle::Cut || !(m_Time > 0.0f); }
    /// The incoming camera's weight at normalised time t (clamped to [0, 1]).
    float Weight(float t) const;
};

}  // namespace stalwyn::vcam
