#pragma once
// The framing body stage: keeps the follow target (or the box of a target group) at a screen
// position, a camera distance in front of the camera, along the camera's current orientation.
//
// Movement towards that place is damped per camera axis; the part of a sideways (x) or vertical
// (y) error beyond half the soft zone (a fraction of the frame) is taken at once. For a group the
// distance (dolly) or the field of view (zoom) adapts so the group fills m_GroupFramingSize of
// the frame height, within the minimum and maximum. A frame with nothing to frame (an empty group)
// or with no finite answer (a zero field of view, a zero framing size) keeps the last valid pose.
#include "platform/vcam/RigStage.h"

namespace stalwyn::vcam {

class CameraRigFramingTransposer : public CameraRigStage {
public:
    enum class AdjustmentMode { ZoomOnly = 0, DollyOnly = 1, DollyThenZoom = 2 };

    CameraRigFramingTransposer() : CameraRigStage("CameraRigFramingTransposer") {}
    Stage stage() const override { return Stage::Body; }
    void MutateCameraState(CameraRigVirtualCamera& vcam, CameraState& state, float deltaTime) override;

    Vector3 m_TrackedObjectOffset{0.0f};  // world space
    float m_XDamping = 1.0f;
    float m_YDamping = 1.0f;
    float m_ZDamping = 1.0f;
    float m_ScreenX = 0.5f;  // viewport units, 0.5 = centre
    float m_ScreenY = 0.5f;
    float m_CameraDistance = 10.0f;
    float m_SoftZoneWidth = 0.8f;
    float m_SoftZoneHeight = 0.8f;
    float m_GroupFramingSize = 0.8f;
    AdjustmentMode m_AdjustmentMode = AdjustmentMode::ZoomOnly;
    float m_MinimumDistance = 1.0f;
    float m_MaximumDistance = 5000.0f;
    float m_MinimumFOV = 3.0f;
    float m_MaximumFOV = 60.0f;

    /// The camera distance used by the last update (for a group: after the dolly).
    float lastDistance() const { return lastDistance_; }

private:
    bool hasLast_ = false;
    Vector3 lastPosition_{0.0f};
    float lastDistance_ = 10.0f;
    float lastFov_ = 40.0f;
};

}  // namespace stalwyn::vcam
