/*
 * Finds the raw position that puts the follow target at a chosen screen spot and distance without
 * turning the camera. The target, or a group's box, gives the tracked point, distance and field of
 * view; these give the frame size at that depth and so the desired position. Damping then moves
 * from the last position towards it in camera axes. The last result is kept both for damping and
 * as a fallback.
 */
#include "platform/vcam/FramingTransposer.h"

#include <algorithm>
#include <cmath>

#include "platform/vcam/TargetGroup.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn::vcam {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The part of `value` outside [-half, half].
float Excess(float value, float half) {
    // A negative half counts as zero. With half = 4, a value of 6 gives 2, -6 gives -2 and 3 gives
    // 0.
    half = std::max(half, 0.0f);
    if (value > half) return value - half;
    if (value < -half) return value + half;
    return 0.0f;
}

}  // namespace

void CameraRigFramingTransposer::MutateCameraState(CameraRigVirtualCamera& vcam, CameraState& state,
                                                   float deltaTime) {
    auto follow = vcam.Follow();
    if (!follow || !follow->IsAlive()) return;
    const Quaternion orient = state.RawOrientation;
    const Quaternion inverse = glm::inverse(orient);
    const float aspect = state.Lens.Aspect;

    Vector3 tracked;
    float distance = std::max(m_CameraDistance, 0.01f);
    float fov = state.Lens.FieldOfView;
    if (auto group = follow->GetComponent<CameraRigTargetGroup>()) {
        auto box = group->BoundingBox();
        if (!box) {
            if (hasLast_) {
                state.RawPosition = lastPosition_;
                state.Lens.FieldOfView = lastFov_;
            }
            return;
        }
        tracked = box->center + m_TrackedObjectOffset;
        // The box as the camera sees it: its extent along the camera's own axes.
        Vector3 lo(INFINITY), hi(-INFINITY);
        // The bits of i pick the minimum or maximum on each axis; i = 5 takes maximum x, minimum y
        // and maximum z.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner(i & 1 ? box->max().x : box->min().x, i & 2 ? box->max().y : box->min().y,
                                 i & 4 ? box->max().z : box->min().z);
            const Vector3 local = inverse * (corner - box->center);
            lo = glm::min(lo, local);
            hi = glm::max(hi, local);
        }
        const Vector3 size = hi - lo;
        // Width is turned into the height it needs: 8 wide at aspect 2 needs 4, and a framing size
        // of 0.8 then asks for a frame 5 high.
        const float height = std::max(size.y, size.x / aspect);
        const float frameHeight = height / m_GroupFramingSize;
        const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
        if (m_AdjustmentMode != AdjustmentMode::ZoomOnly) {
            // The frame is fitted at the box's near face, so half the depth is added to reach its
            // centre: height 5, tanHalf 1 and depth 2 give 2.5 + 1 = 3.5.
            const float d = frameHeight / (2.0f * tanHalf) + size.z * 0.5f;
            if (std::isfinite(d)) distance = std::clamp(d, m_MinimumDistance, std::max(m_MinimumDistance, m_MaximumDistance));
            else distance = hasLast_ ? lastDistance_ : distance;
        }
        if (m_AdjustmentMode != AdjustmentMode::DollyOnly) {
            // In DollyThenZoom the distance is already the clamped dolly result, so the zoom makes
            // up what the limits left over.
            const float near = distance - size.z * 0.5f;
            const float f = glm::degrees(2.0f * std::atan(frameHeight / (2.0f * near)));
            if (std::isfinite(f) && near > 0.0f)
                fov = std::clamp(f, m_MinimumFOV, std::max(m_MinimumFOV, m_MaximumFOV));
            state.Lens.FieldOfView = fov;
        }
    } else {
        tracked = follow->position() + m_TrackedObjectOffset;
    }

    const float frameHeight = 2.0f * distance * std::tan(glm::radians(fov) * 0.5f);
    const float frameWidth = frameHeight * aspect;
    // With m_ScreenX 0.6 and a frame 10 wide, the target ends up at +1 on the camera's x axis.
    const Vector3 desired = tracked - orient * Vector3((m_ScreenX - 0.5f) * frameWidth,
                                                       (m_ScreenY - 0.5f) * frameHeight, distance);
    Vector3 position = desired;
    if (hasLast_ && deltaTime >= 0.0f) {
        const Vector3 delta = inverse * (desired - lastPosition_);
        // For a frame 10 wide and a soft zone of 0.8, half the zone is 4: an error of 6 moves 2 at
        // once and damps the other 4.
        const float hardX = Excess(delta.x, m_SoftZoneWidth * 0.5f * frameWidth);
        const float hardY = Excess(delta.y, m_SoftZoneHeight * 0.5f * frameHeight);
        const Vector3 moved(hardX + Damp(delta.x - hardX, m_XDamping, deltaTime),
                            hardY + Damp(delta.y - hardY, m_YDamping, deltaTime),
                            Damp(delta.z, m_ZDamping, deltaTime));
        position = lastPosition_ + orient * moved;
    }
    if (!Finite(position) || !std::isfinite(state.Lens.FieldOfView)) {
        if (!hasLast_) return;
        position = lastPosition_;
        state.Lens.FieldOfView = lastFov_;
    }
    state.RawPosition = position;
    lastPosition_ = position;
    lastDistance_ = distance;
    lastFov_ = state.Lens.FieldOfView;
    hasLast_ = true;
}

}  // namespace stalwyn::vcam
