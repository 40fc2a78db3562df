/*
 * Computes a knock-back path from start, speed and acceleration on each axis. CalOffsetByTime
 * works in the plane, CalPos3DByTime shifts its result to the parent's position, and the point
 * queries sample that.
 */
#include "sequences/skill/units/DisplacementImpact.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/text/Format.h"

namespace stalwyn {

Vector2 DisplacementImpact::CalOffsetByTime(float t) const {
    const float d = durTime();
    if (d < 0.0f) throw std::invalid_argument("'0' cannot be greater than " + std::to_string(d) + ".");
    t = std::clamp(t, 0.0f, d);
    const float vertical = std::max(startPos.y + vSpeed * t + 0.5f * vAcceleration * t * t, 0.0f);
    float th = t;
    // Opposite signs mean braking, and past the stop the formula would run backwards. Speed 6 with
    // acceleration -3 stops at 2 s, 6 units from the start.
    if (hAcceleration != 0.0f && hSpeed / hAcceleration < 0.0f) th = std::min(std::fabs(hSpeed / hAcceleration), t);
    const float horizontal = startPos.x + hSpeed * th + 0.5f * hAcceleration * th * th;
    return {horizontal, vertical};
}

Vector3 DisplacementImpact::CalPos3DByTime(float t) const {
    const Vector2 offset = CalOffsetByTime(t);
    return {parentWorldPos.x, parentWorldPos.y + offset.y, parentWorldPos.z + offset.x};
}

std::vector<Vector3> DisplacementImpact::GetPointByFPS() const {
    const float d = durTime();
    constexpr float step = 1.0f / 60.0f;
    // A clip of 0.5 s gives 30 points from 0 to 29/60 s, plus the end point.
    const int n = static_cast<int>(std::ceil(d / step));
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(std::max(n, 0)) + 1);
    for (int i = 0; i < n; ++i) points.push_back(CalPos3DByTime(static_cast<float>(i) * step));
    points.push_back(CalPos3DByTime(d));
    return points;
}

bool DisplacementImpact::IsYParabola() const { return vAcceleration != 0.0f && vSpeed / vAcceleration < 0.0f; }

// The vertical speed reaches 0 at this time: 4 with acceleration -8 gives 0.5 s. vAcceleration
// must not be 0, which IsYParabola tests.
Vector3 DisplacementImpact::GetMaxHeightPoint() const {
    return CalPos3DByTime(std::min(std::fabs(vSpeed / vAcceleration), durTime()));
}

std::string DisplacementImpact::ToString() const {
    return text::Format("hs = {0}, ha = {1}, vs = {2}, va = {3}", hSpeed, hAcceleration, vSpeed, vAcceleration);
}

}  // namespace stalwyn
