/*
 * Mixes two camera states by their final poses, leaving the result's corrections at identity so
 * that they are not applied again.
 */
#include "platform/vcam/CameraState.h"

#include <algorithm>

namespace stalwyn::vcam {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    CameraState out;
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    out.Lens.FieldOfView = mix(a.Lens.FieldOfView, b.Lens.FieldOfView);
    out.Lens.NearClipPlane = mix(a.Lens.NearClipPlane, b.Lens.NearClipPlane);
    out.Lens.FarClipPlane = mix(a.Lens.FarClipPlane, b.Lens.FarClipPlane);
    // Each final orientation already includes its roll, so a value here would make
    // FinalOrientation roll the result twice.
    out.Lens.Dutch = 0.0f;
    out.Lens.Aspect = b.Lens.Aspect;
    out.RawPosition = glm::mix(a.FinalPosition(), b.FinalPosition(), t);
    Quaternion qa = a.FinalOrientation();
    Quaternion qb = b.FinalOrientation();
    if (glm::dot(qa, qb) < 0.0f) qb = -qb;
    out.RawOrientation = glm::normalize(glm::slerp(qa, qb, t));
    return out;
}

}  // namespace stalwyn::vcam
