/*
 * Static helpers that check the animator or node first and then pass the request on, so callers
 * need no checks of their own. Named parameters and states are in many cases looked up beforehand,
 * and a missing one is logged and skipped. Events are written into the clips of the controller,
 * while the listeners that receive them sit in a relay component on the node; the two sides meet
 * through the event's function name. Helper components are created on first use and reused
 * afterwards.
 */
#include "character/animator/AnimatorEventManager.h"

#include "character/animator/AnimatorControllerLoader.h"
#include "platform/device/Console.h"

namespace stalwyn::character {

namespace {

// The node is tested too, because several callers go on to dereference it.
bool Live(const AnimatorEventManager::AnimatorPtr& a) { return engine::IsAlive(a) && a->node() != nullptr; }

}  // namespace

AnimatorEventManager::AnimatorPtr AnimatorEventManager::GetAnimator(const NodePtr& go) {
    return engine::IsAlive(go) ? go->GetComponent<engine::Animator>() : nullptr;
}

AnimatorEventManager::AnimatorPtr AnimatorEventManager::GetAnimatorInChildren(const NodePtr& go) {
    return engine::IsAlive(go) ? go->GetComponentInChildren<engine::Animator>(false) : nullptr;
}

// Looks up the name alone, not the parameter's type. The animator is dereferenced unchecked, so
// callers test it with `Live` first.
bool AnimatorEventManager::HasParameter(const std::string& paramName, const AnimatorPtr& animator) {
    if (animator->HasParameter(paramName)) return true;
    engine::Console::LogError("Not Find Parameter " + paramName);
    return false;
}

bool AnimatorEventManager::HasStateInfo(const std::string& paramName, const AnimatorPtr& animator, int layer) {
    if (animator->HasState(layer, engine::Animator::StringToHash(paramName))) return true;
    engine::Console::LogError("Not Find State " + paramName);
    return false;
}

void AnimatorEventManager::PlayParameterTriggerTrigger(const AnimatorPtr& animator, const std::string& clipname,
                                                       const std::string&, const std::string& lastClipName,
                                                       const std::string&) {
    if (!Live(animator)) return;
    // The reset has to come before the set. When both names are "Attack", the trigger is cleared
    // and then raised, so it ends up raised; the other order would leave it cleared. An empty
    // previous name means there is nothing to undo and logs no error.
    if (!lastClipName.empty() && HasParameter(lastClipName, animator)) animator->ResetTrigger(lastClipName);
    if (HasParameter(clipname, animator)) animator->SetTrigger(clipname);
}

void AnimatorEventManager::PlayParameterTriggerBool(const AnimatorPtr& animator, const std::string& clipname,
                                                    const std::string&, const std::string& lastClipName, bool lastValue) {
    if (!Live(animator)) return;
    // A missing previous parameter is logged but does not keep the new trigger from being set; the
    // two steps are checked separately.
    if (!lastClipName.empty() && HasParameter(lastClipName, animator)) animator->SetBool(lastClipName, lastValue);
    if (HasParameter(clipname, animator)) animator->SetTrigger(clipname);
}

void AnimatorEventManager::PlayParameterBoolBool(const AnimatorPtr& animator, const std::string& clipname, bool value,
                                                 const std::string& lastClipName, bool lastValue) {
    if (!Live(animator)) return;
    // With the same name in both places the new value wins: "Walk" set to false as the previous
    // one and then to true as the new one ends as true.
    if (!lastClipName.empty() && HasParameter(lastClipName, animator)) animator->SetBool(lastClipName, lastValue);
    if (HasParameter(clipname, animator)) animator->SetBool(clipname, value);
}

void AnimatorEventManager::PlayParameterInt(const AnimatorPtr& animator, const std::string& clipname, int value) {
    if (Live(animator) && HasParameter(clipname, animator)) animator->SetInteger(clipname, value);
}

void AnimatorEventManager::PlayParameterFloat(const AnimatorPtr& animator, const std::string& clipname, float value) {
    if (Live(animator) && HasParameter(clipname, animator)) animator->SetFloat(clipname, value);
}

// Makes no parameter lookup of its own, so unlike the methods above it logs nothing here for an
// unknown name.
void AnimatorEventManager::SetTrigger(const AnimatorPtr& animator, const std::string& name) {
    if (Live(animator)) animator->SetTrigger(name);
}

void AnimatorEventManager::SetTriggerOnNode(const NodePtr& go, const std::string& name) {
    // A dead node gives a null animator, which `SetTrigger` ignores.
    SetTrigger(GetAnimator(go), name);
}

void AnimatorEventManager::ResetTrigger(const AnimatorPtr& animator, const std::string& lastanim, int) {
    if (Live(animator) && !lastanim.empty() && HasParameter(lastanim, animator)) animator->ResetTrigger(lastanim);
}

void AnimatorEventManager::PlayResetTrigger(const AnimatorPtr& animator, const std::string& clipname,
                                            const std::string& lastanim) {
    if (!Live(animator)) return;
    if (!lastanim.empty() && HasParameter(lastanim, animator)) animator->ResetTrigger(lastanim);
    if (HasParameter(clipname, animator)) animator->SetTrigger(clipname);
}

void AnimatorEventManager::Play(const AnimatorPtr& animator, const std::string& clipname, int layer) {
    if (Live(animator) && HasStateInfo(clipname, animator, layer)) animator->Play(clipname, -1, -1.0f);
}

void AnimatorEventManager::Play(const AnimatorPtr& animator, const std::string& clipname) { Play(animator, clipname, 0); }

void AnimatorEventManager::PlayCrossFade(const AnimatorPtr& animator, const std::string& clipname, float dur, int lay,
                                         float timeoffset, float ttime) {
    if (Live(animator) && HasStateInfo(clipname, animator, 0)) animator->CrossFade(clipname, dur, lay, timeoffset, ttime);
}

// Starts the state from time zero, with no state lookup beforehand. A node whose own active flag
// is off is left alone.
void AnimatorEventManager::UIPlay(const AnimatorPtr& animator, const std::string& clipname) {
    if (Live(animator) && animator->node()->activeSelf()) animator->Play(clipname, 0, 0.0f);
}

// Takes the start time from the caller, so a state can be put back at a given point, and does not
// ask whether the node is active.
void AnimatorEventManager::GamePausePlayAnimator(const AnimatorPtr& animator, const std::string& clipname,
                                                 float animatortime) {
    if (Live(animator)) animator->Play(clipname, 0, animatortime);
}

void AnimatorEventManager::SetAniamtorSpeed(const AnimatorPtr& animator, float speed) {
    if (Live(animator)) animator->speed = speed;
}

// A missing animator gives 0, which a caller can't tell from an animator whose speed was set to 0.
float AnimatorEventManager::GetAnimatorSpeed(const AnimatorPtr& animator) { return Live(animator) ? animator->speed : 0.0f; }

std::optional<std::string> AnimatorEventManager::GetCurPlayAnimationName(const AnimatorPtr& animator) {
    if (!Live(animator)) return std::nullopt;
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    // The list can be empty or hold a null first entry; both count as no clip playing.
    if (clips.empty() || !clips.front()) return std::nullopt;
    return clips.front()->name();
}

float AnimatorEventManager::GetCurPlayAnimatorNormalizedTime(const AnimatorPtr& animator) {
    return Live(animator) ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}

bool AnimatorEventManager::GetCurPlayAnimatorIsLoop(const AnimatorPtr& animatior) {
    return Live(animatior) && animatior->GetCurrentAnimatorStateInfo(0).loop;
}

float AnimatorEventManager::GetCurPlayAnimationOriLength(const AnimatorPtr& animator) {
    if (!Live(animator)) return 0.0f;
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    if (!clips.empty() && clips.front()) return clips.front()->length;
    // Without a clip on layer 0 the length comes from the state itself.
    return animator->GetCurrentAnimatorStateInfo(0).length;
}

// Gives the first clip whose name matches exactly; later clips of the same name can't be reached
// this way.
std::shared_ptr<engine::AnimationClip> AnimatorEventManager::GetClip(const AnimatorPtr& animator,
                                                                     const std::string& clipname) {
    if (!Live(animator) || !animator->runtimeAnimatorController) return nullptr;
    for (const auto& clip : animator->runtimeAnimatorController->animationClips())
        if (clip->name() == clipname) return clip;
    return nullptr;
}

float AnimatorEventManager::GetClipLength(const AnimatorPtr& animator, const std::string& clipname) {
    const auto clip = GetClip(animator, clipname);
    // 0 stands for a clip that was not found as well as for one of zero length.
    return clip ? clip->length : 0.0f;
}

void AnimatorEventManager::Inject(const AnimatorPtr& animator, Scope scope, const std::string& clipname,
                                  const std::string& function, TimeOf timeOf, float time, StringOf stringOf,
                                  const std::string& param) {
    if (!Live(animator) || !animator->runtimeAnimatorController) return;
    // Held: the clips are shared assets, the controller may be swapped by an event handler.
    const auto controller = animator->runtimeAnimatorController;
    for (const auto& clip : controller->animationClips()) {
        if (scope == Scope::One && clip->name() != clipname) continue;
        engine::AnimationEvent event;
        event.functionName = function;
        event.time = timeOf == TimeOf::End ? clip->length : time;
        event.stringParameter = stringOf == StringOf::ClipName ? clip->name() : param;
        // Time and function name alone make a duplicate; the string is not compared. An event at
        // 0.5 with "a" therefore blocks one for the same function at 0.5 with "b". The exact
        // comparison of times works for repeated calls, since the same input or clip length gives
        // the same value.
        for (const auto& existing : clip->events())
            if (existing.time == event.time && existing.functionName == event.functionName)
                return;  // the first duplicate ends the whole operation, without a rebind
        clip->AddEvent(std::move(event));
        // Only the first clip with the name gets the event.
        if (scope == Scope::One) break;
    }
    // Reached also when no clip had the requested name, so the animator is rebound in that case
    // too.
    animator->Rebind();
}

void AnimatorEventManager::AddAnimationEvent(const AnimatorPtr& animator, const std::string& clipname,
                                             const std::string& eventFunctionName, float time, const std::string& param) {
    Inject(animator, Scope::One, clipname, eventFunctionName, TimeOf::Given, time, StringOf::Given, param);
}

void AnimatorEventManager::AddAnimationEndEvent(const AnimatorPtr& animator, const std::string& clipname,
                                                const std::string& eventFunctionName) {
    Inject(animator, Scope::One, clipname, eventFunctionName, TimeOf::End, 0.0f, StringOf::Given, clipname);
}

void AnimatorEventManager::AddAnimationEndEvent(const AnimatorPtr& animator, const std::string& eventFunctionName) {
    // The clip name is left empty because the `All` scope doesn't read it; each event carries the
    // name of its own clip, so one listener can tell which clip ended.
    Inject(animator, Scope::All, {}, eventFunctionName, TimeOf::End, 0.0f, StringOf::ClipName, {});
}

void AnimatorEventManager::AddAnimationDestroyEvent(const AnimatorPtr& animator) {
    // Uses the function name that the relay forwards to its listeners, so they receive
    // `kEndString` as the string when a clip reaches its end.
    Inject(animator, Scope::All, {}, kEventFunction, TimeOf::End, 0.0f, StringOf::Given, kEndString);
}

void AnimatorEventManager::CleanAllEvent(const AnimatorPtr& animator) {
    if (!Live(animator) || !animator->runtimeAnimatorController) return;
    // With the lists empty, the duplicate check in `Inject` finds nothing and the same events can
    // be added again.
    for (const auto& clip : animator->runtimeAnimatorController->animationClips()) clip->ClearEvents();
}

// Finds or creates the relay, so native and script listeners of a node share one component.
std::shared_ptr<AnimationEventBehaviour> AnimatorEventManager::GetAnimationEventBehaviour(const NodePtr& obj) {
    if (!engine::IsAlive(obj)) return nullptr;
    if (auto relay = obj->GetComponent<AnimationEventBehaviour>()) return relay;
    return obj->AddComponent<AnimationEventBehaviour>();
}

void AnimatorEventManager::AddAnimationEventListener(const NodePtr& obj, AnimationEventBehaviour::Call call) {
    // The relay has one native slot, so a new listener replaces the previous one.
    if (auto relay = GetAnimationEventBehaviour(obj)) relay->AddEvent(std::move(call));
}

void AnimatorEventManager::AddAnimationEventListenerLua(const NodePtr& obj, AnimationEventBehaviour::LuaCall call) {
    if (auto relay = GetAnimationEventBehaviour(obj)) relay->AddLuaEvent(std::move(call));
}

void AnimatorEventManager::RemoveAnimationEventListener(const NodePtr& obj) {
    // Empties both slots, so the script listener goes along with the native one.
    if (auto relay = GetAnimationEventBehaviour(obj)) relay->RemoveEvent();
}

// Reuses a trigger already on the node, so the enter, update and exit callbacks gather on the same
// component.
std::shared_ptr<StateEventTrigger> AnimatorEventManager::CreateStateEventTrigger(const AnimatorPtr& animator) {
    if (!Live(animator)) return nullptr;
    engine::Node* n = animator->node();
    if (auto trigger = n->GetComponent<StateEventTrigger>()) return trigger;
    return n->AddComponent<StateEventTrigger>();
}

void AnimatorEventManager::AddAnimatorEnterEventCallBack(const AnimatorPtr& animator, StateEventTrigger::StateEvent cb) {
    if (auto t = CreateStateEventTrigger(animator)) t->SetEnterStateCallBack(std::move(cb));
}
void AnimatorEventManager::AddAnimatorUpdateEventCallBack(const AnimatorPtr& animator, StateEventTrigger::StateEvent cb) {
    if (auto t = CreateStateEventTrigger(animator)) t->SetUpdateStateCallBack(std::move(cb));
}
void AnimatorEventManager::AddAnimatorExitEventCallBack(const AnimatorPtr& animator, StateEventTrigger::StateEvent cb) {
    if (auto t = CreateStateEventTrigger(animator)) t->SetExitStateCallBack(std::move(cb));
}

void AnimatorEventManager::SetRuntimeAnimatorController(const AnimatorPtr& animator, const std::string& controllerAbPath,
                                                        const std::string& controllerAbName) {
    if (!Live(animator)) return;
    engine::Node* n = animator->node();
    // Reusing the loader matters for ownership: its `Load` first releases the previous
    // controller's asset and clip handles, which a second loader would not know about.
    auto loader = n->GetComponent<AnimatorControllerLoader>();
    if (!loader) loader = n->AddComponent<AnimatorControllerLoader>();
    loader->Load(controllerAbPath, controllerAbName);
}

}  // namespace stalwyn::character
