/*
 * Turns input and recentring into the two axis values of a point-of-view aim and writes them as
 * the raw orientation, without roll. A frame with history takes the recentring goal from the
 * chosen target and steps both axes; a frame without history just brings the values into range.
 */
#include "platform/vcam/POV.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Input.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn::vcam {

namespace {

float ReadInput(const AxisState& axis) {
    return axis.m_InputAxisName.empty() ? axis.m_InputAxisValue
                                        : engine::Input::GetAxis(axis.m_InputAxisName);
}

float Normalise(const AxisState& axis, float value) {
    // A NaN or infinity would stick, because later steps add to the stored value. It falls back to
    // 0 when the range holds 0, otherwise to the minimum.
    if (!std::isfinite(value)) return axis.m_MinValue <= 0.0f && axis.m_MaxValue >= 0.0f ? 0.0f : axis.m_MinValue;
    if (axis.m_Wrap) {
        const float range = axis.m_MaxValue - axis.m_MinValue;
        if (range > 0.0f) {
            // For -180..180, a value of 190 gives fmod(370, 360) = 10 and returns -170. fmod keeps
            // the sign of its dividend, so -190 gives -10, which becomes 350 and returns 170.
            value = std::fmod(value - axis.m_MinValue, range);
            if (value < 0.0f) value += range;
            return value + axis.m_MinValue;
        }
    }
    return std::clamp(value, axis.m_MinValue, std::max(axis.m_MinValue, axis.m_MaxValue));
}

// Advances one axis: input moves it; after the wait without input it recentres on `centre`.
void Step(AxisState& axis, const AxisRecentering& recentre, float& sinceInput, float centre,
          float deltaTime) {
    const float input = ReadInput(axis);
    if (input != 0.0f) {
        axis.Value += input * axis.m_MaxSpeed * deltaTime;
        sinceInput = 0.0f;
    } else {
        sinceInput += deltaTime;
        if (recentre.m_enabled && sinceInput >= recentre.m_WaitTime) {
            float delta = centre - axis.Value;
            // Takes the shorter way round: from 170 to a centre of -170 the difference of -340
            // becomes 20.
            if (axis.m_Wrap) delta = std::remainder(delta, 360.0f);
            axis.Value += Damp(delta, recentre.m_RecenteringTime, deltaTime);
        }
    }
    axis.Value = Normalise(axis, axis.Value);
}

}  // namespace

CameraRigPOV::CameraRigPOV() : CameraRigStage("CameraRigPOV") {
    m_VerticalAxis.m_MinValue = -70.0f;
    m_VerticalAxis.m_MaxValue = 70.0f;
    m_VerticalAxis.m_Wrap = false;
    m_VerticalAxis.m_InputAxisName = "Mouse Y";
    m_HorizontalAxis.m_InputAxisName = "Mouse X";
}

void CameraRigPOV::MutateCameraState(CameraRigVirtualCamera& vcam, CameraState& state, float deltaTime) {
    if (deltaTime >= 0.0f) {
        // Zero stays the goal for AxisCenter and when the chosen target is gone.
        float yaw = 0.0f, pitch = 0.0f;
        std::shared_ptr<engine::Node> target;
        if (m_RecenterTarget == RecenterTargetMode::FollowTargetForward) target = vcam.Follow();
        if (m_RecenterTarget == RecenterTargetMode::LookAtTargetForward) target = vcam.LookAt();
        if (target) {
            const Vector3 f = target->forward();
            yaw = glm::degrees(std::atan2(f.x, f.z));
            // An upward forward gives a negative pitch. The clamp keeps asin from returning NaN
            // when rounding pushes f.y past 1.
            pitch = -glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
        }
        Step(m_VerticalAxis, m_VerticalRecentering, sinceVerticalInput_, pitch, deltaTime);
        Step(m_HorizontalAxis, m_HorizontalRecentering, sinceHorizontalInput_, yaw, deltaTime);
    } else {
        m_VerticalAxis.Value = Normalise(m_VerticalAxis, m_VerticalAxis.Value);
        m_HorizontalAxis.Value = Normalise(m_HorizontalAxis, m_HorizontalAxis.Value);
    }
    state.RawOrientation = math::Euler(Vector3(m_VerticalAxis.Value, m_HorizontalAxis.Value, 0.0f));
}

}  // namespace stalwyn::vcam
