/*
 * Ends a node from Update when one flag is set and its particles have stopped. OnEnable clears the
 * flag if the node has an Animator, and a "destroy" event coming in through ReceiveAnimationEvent
 * sets it again. Without an Animator the flag keeps its initial true, so only the particles hold
 * the node.
 */
#include "character/animator/EffectAutoDestroy.h"

#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

void EffectAutoDestroy::OnEnable() {
    if (node() && node()->GetComponent<engine::Animator>()) animationEnd = false;
}

void EffectAutoDestroy::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.stringParameter == "destroy") animationEnd = true;
}

bool EffectAutoDestroy::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != "OnAnimationEvent") return false;
    OnAnimationEvent(event);
    return true;
}

void EffectAutoDestroy::Update() {
    engine::Node* owner = node();
    if (!owner || !animationEnd) return;
    // With no particle system found under the owner the loop is empty and the node goes at once.
    for (const auto& system : owner->GetComponentsInChildren<engine::ParticleSystem>(false))
        if (!system->isStopped()) return;
    engine::Object::Destroy(owner->shared());
}

void RegisterEffectAutoDestroyType() {
    reflect::Class<EffectAutoDestroy>("EffectAutoDestroy").Base<engine::Component>();
}

}  // namespace stalwyn::character
