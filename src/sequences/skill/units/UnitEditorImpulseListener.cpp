/*
 * Applies impulse shake to a node in LateUpdate and takes it off in the following Update. The two
 * LastFrame fields hold exactly what was added, so they must not change between those phases.
 * Other code that moves the node after Update and before LateUpdate therefore works on the
 * unshaken pose.
 */
#include "sequences/skill/units/UnitEditorImpulseListener.h"

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/vcam/Impulse.h"

namespace stalwyn {

void UnitEditorImpulseListener::Reset() {
    m_ChannelMask = 1;
    m_Gain = 1.0f;
    m_Use2DDistance = false;
    m_UseLocalSpace = true;
    m_ReactionSettings = vcam::ReactionSettings{};
}

void UnitEditorImpulseListener::OnEnable() {
    // Nothing has been added yet, so the first Update must have nothing to take off.
    impulsePosLastFrame = Vector3(0.0f);
    impulseRotLastFrame = math::Identity();
}

void UnitEditorImpulseListener::Update() {
    engine::Node& n = *node();
    n.setPosition(n.position() - impulsePosLastFrame);
    // LateUpdate multiplies the shake on the right, so its inverse has to go on the right too.
    n.setRotation(n.rotation() * glm::inverse(impulseRotLastFrame));
}

void UnitEditorImpulseListener::LateUpdate() {
    engine::Node& n = *node();
    // The impulse manager has no distance falloff, so the node's position and the 2D flag do not
    // change what it answers.
    const bool haveImpulse = vcam::ImpulseManager::Instance().GetImpulseAt(m_ChannelMask, impulsePosLastFrame,
                                                                           impulseRotLastFrame);
    // Stale values would otherwise feed the reaction and be removed a second time.
    if (!haveImpulse) {
        impulsePosLastFrame = Vector3(0.0f);
        impulseRotLastFrame = math::Identity();
    }
    Vector3 reactionPos{0.0f};
    Quaternion reactionRot = math::Identity();
    const bool haveReaction =
        m_ReactionSettings.GetReaction(engine::Time::deltaTime(), impulsePosLastFrame, reactionPos, reactionRot);
    // The gain scales the impulse alone, after the reaction has read it at full strength. A gain
    // of 0.5 turns a 10 degree shake into 5.
    if (haveImpulse) {
        impulseRotLastFrame = glm::slerp(math::Identity(), impulseRotLastFrame, m_Gain);
        impulsePosLastFrame *= m_Gain;
    }
    // Both fields are zero and identity here, so the next Update changes nothing.
    if (!haveImpulse && !haveReaction) return;
    if (haveReaction) {
        impulsePosLastFrame += reactionPos;
        impulseRotLastFrame = impulseRotLastFrame * reactionRot;
    }
    // Uses the rotation before the shake is added. The field then holds a world offset, which
    // Update can subtract directly.
    if (m_UseLocalSpace) impulsePosLastFrame = n.rotation() * impulsePosLastFrame;
    n.setPosition(n.position() + impulsePosLastFrame);
    n.setRotation(n.rotation() * impulseRotLastFrame);
}

void RegisterUnitEditorImpulseListenerType() {
    // m_ReactionSettings is not registered, so content cannot set it here.
    reflect::Class<UnitEditorImpulseListener>("UnitEditorImpulseListener")
        .Base<engine::Component>()
        .Field("m_ChannelMask", &UnitEditorImpulseListener::m_ChannelMask)
        .Field("m_Gain", &UnitEditorImpulseListener::m_Gain)
        .Field("m_Use2DDistance", &UnitEditorImpulseListener::m_Use2DDistance)
        .Field("m_UseLocalSpace", &UnitEditorImpulseListener::m_UseLocalSpace);
}

}  // namespace stalwyn
