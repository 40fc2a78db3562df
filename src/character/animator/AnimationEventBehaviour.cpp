/*
 * Routes an animation event by its function name, either to the listeners held in two callback
 * slots or to the spawning of an effect, and reports whether the name was one it handles. Both
 * slots are emptied together, on request or when the component is destroyed.
 */
#include "character/animator/AnimationEventBehaviour.h"

#include "assets/templates/TemplateLoader.h"
#include "character/animator/EffectAutoDestroy.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

void AnimationEventBehaviour::RemoveEvent() {
    _call = nullptr;
    _luaCall = nullptr;
}

void AnimationEventBehaviour::OnAnimationEvent(const engine::AnimationEvent& e) {
    // Held: a listener may replace itself while it runs.
    if (auto call = _call) call(e.floatParameter, e.intParameter, e.stringParameter, e.objectReferenceParameter);
    // The native listener may have destroyed this component, so the script listener runs only
    // while it is alive. The slot is read after the first call, so a script listener set by the
    // native one already gets this event.
    if (auto call = _luaCall; call && IsAlive())
        call(e.floatParameter, e.intParameter, e.stringParameter, e.objectReferenceParameter);
}

void AnimationEventBehaviour::PlayEffect(const std::string& abAndName) {
    const size_t plus = abAndName.find('+');
    if (plus == std::string::npos) return;
    const std::string pack = abAndName.substr(0, plus);
    const size_t end = abAndName.find('+', plus + 1);
    // The name stops at a second plus sign or at the end of the text: "fx+hit+3" gives pack "fx"
    // and name "hit", and the rest is dropped.
    const std::string name = abAndName.substr(plus + 1, end == std::string::npos ? std::string::npos : end - plus - 1);
    auto instance = TemplateLoader::LoadAndInstantiateTemplate(pack, name, nullptr, false);
    if (!instance || !instance->IsAlive()) return;
    if (!instance->GetComponent<EffectAutoDestroy>()) instance->AddComponent<EffectAutoDestroy>();
    if (engine::Node* owner = node()) instance->SetParent(owner->shared(), true);
}

bool AnimationEventBehaviour::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "OnAnimationEvent") {
        OnAnimationEvent(event);
        return true;
    }
    if (event.functionName == "PlayEffect") {
        PlayEffect(event.stringParameter);
        return true;
    }
    return false;
}

void RegisterAnimationEventBehaviourType() {
    reflect::Class<AnimationEventBehaviour>("AnimationEventBehaviour").Base<engine::Component>();
}

}  // namespace stalwyn::character
