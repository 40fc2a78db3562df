#pragma once
// The point-of-view aim stage: the camera's orientation is pitch = the vertical axis value and
// yaw = the horizontal axis value, in degrees. Each axis reads an engine input axis by name (none
// when the name is empty; m_InputAxisValue is then the input) and can recentre towards a target's
// forward direction after a spell without input.
#include <string>

#include "platform/vcam/RigStage.h"

namespace stalwyn::vcam {

struct AxisState {
    float Value = 0.0f;
    float m_MinValue = -180.0f;
    float m_MaxValue = 180.0f;
    bool m_Wrap = true;
    float m_MaxSpeed = 300.0f;  // degrees per second at full input
    std::string m_InputAxisName;
    float m_InputAxisValue = 0.0f;
};

struct AxisRecentering {
    bool m_enabled = false;
    float m_WaitTime = 1.0f;        // seconds without input before recentring
    float m_RecenteringTime = 2.0f;  // damping time of the recentring
};

class CameraRigPOV : public CameraRigStage {
public:
    enum class RecenterTargetMode { AxisCenter = 0, FollowTargetForward = 1, LookAtTargetForward = 2 };

    CameraRigPOV();
    Stage stage() const override { return Stage::Aim; }
    void MutateCameraState(CameraRigVirtualCamera& vcam, CameraState& state, float deltaTime) override;

    AxisState m_VerticalAxis;
    AxisState m_HorizontalAxis;
    AxisRecentering m_VerticalRecentering;
    AxisRecentering m_HorizontalRecentering;
    RecenterTargetMode m_RecenterTarget = RecenterTargetMode::FollowTargetForward;

private:
    float sinceVerticalInput_ = 0.0f;
    float sinceHorizontalInput_ = 0.0f;
};

}  // namespace stalwyn::vcam
