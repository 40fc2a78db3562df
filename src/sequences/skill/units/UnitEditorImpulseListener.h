#pragma once
// Shakes a preview unit's node with the camera-rig impulses (and their reaction) in both modes:
// the late phase adds this frame's offset, the next update takes it off again, so the shake
// never stays in the node.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/vcam/Reaction.h"

namespace stalwyn {

class UnitEditorImpulseListener : public engine::Component {
public:
    UnitEditorImpulseListener() : Component("UnitEditorImpulseListener") {}

    Vector3 impulsePosLastFrame{0.0f};
    Quaternion impulseRotLastFrame = math::Identity();
    int32_t m_ChannelMask = 1;
    float m_Gain = 1.0f;
    bool m_Use2DDistance = false;
    bool m_UseLocalSpace = true;
    vcam::ReactionSettings m_ReactionSettings;

    /// The editor's defaults.
    void Reset();

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
};

/// Registers the listener for content: its channel mask, gain and the two distance switches.
void RegisterUnitEditorImpulseListenerType();

}  // namespace stalwyn
