#pragma once
// What a virtual camera computes each update: a lens and a pose, the pose split into the raw
// result of the body and aim stages and the corrections added after them (noise, offsets,
// confinement), so later stages can still read the raw orientation.
#include "platform/math/MathTypes.h"

namespace stalwyn::vcam {

struct LensSettings {
    float FieldOfView = 40.0f;  // vertical, degrees
    float NearClipPlane = 0.1f;
    float FarClipPlane = 5000.0f;
    float Dutch = 0.0f;     // roll about the view axis, degrees
    float Aspect = 16.0f / 9.0f;  // of the output camera; the brain keeps it current
};

struct CameraState {
    LensSettings Lens;
    Vector3 RawPosition{0.0f};
    Quaternion RawOrientation = math::Identity();
    Vector3 PositionCorrection{0.0f};
    Quaternion OrientationCorrection = math::Identity();

    Vector3 FinalPosition() const { return RawPosition + PositionCorrection; }
    Quaternion FinalOrientation() const {
        Quaternion q = RawOrientation * OrientationCorrection;
        if (Lens.Dutch != 0.0f) q = q * math::AngleAxis(Lens.Dutch, Vector3(0, 0, 1));
        return q;
    }

    /// The state a fraction t (clamped to [0, 1]) of the way from a to b: positions and lens values
    /// lerp, orientations slerp along the shorter arc; corrections are folded into the raw pose.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace stalwyn::vcam
