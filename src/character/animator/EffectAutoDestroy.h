#pragma once
// Ends an effect spawned by an animation event: once a "destroy" event has arrived (at once for
// an effect without an animator) and every particle system under it has stopped.
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"

namespace stalwyn::character {

class EffectAutoDestroy : public engine::Component, public engine::AnimationEventReceiver {
public:
    EffectAutoDestroy() : Component("EffectAutoDestroy") {}
    bool animationEnd = true;

    void OnAnimationEvent(const engine::AnimationEvent& animationEvent);
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

protected:
    void OnEnable() override;
    void Update() override;
};

/// Registers the component for content; `animationEnd` is its run-time state.
void RegisterEffectAutoDestroyType();

}  // namespace stalwyn::character
