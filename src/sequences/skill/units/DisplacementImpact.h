#pragma once
// One knock-back trajectory of a preview unit in a vertical plane: the horizontal offset goes to
// world z, the vertical one to world y. The vertical motion never goes below the ground, and a
// decelerating horizontal motion stops where its speed reaches 0.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn {

struct DisplacementImpact {
    float hSpeed = 0.0f;
    float hAcceleration = 0.0f;
    float vSpeed = 0.0f;
    float vAcceleration = 0.0f;
    Vector2 startPos{0.0f};
    Vector2 endPos{0.0f};
    Vector3 parentWorldPos{0.0f};
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    float preheatTime = 0.0f;
    int32_t m_Index = 0;

    float durTime() const { return static_cast<float>(m_CustomClipEnd - m_CustomClipStart); }
    /// (horizontal, vertical) at `t` clamped to the clip; std::invalid_argument when the clip
    /// ends before it starts.
    Vector2 CalOffsetByTime(float t) const;
    Vector3 CalPos3DByTime(float t) const;
    /// The trajectory at 60 points a second from 0, then its end.
    std::vector<Vector3> GetPointByFPS() const;
    bool IsYParabola() const;
    Vector3 GetMaxHeightPoint() const;
    std::string ToString() const;
};

}  // namespace stalwyn
