#pragma once
// The forgiving animator library of the scripts and the effects: parameters and triggers, states
// and speed, the current state and the controller's clips, animation events added to clips at run
// time, and the wiring of animation-event and state callbacks. A null or destroyed animator or
// node makes every operation do nothing and give 0, false or null. Messages go to the engine log.
#include <memory>
#include <optional>
#include <string>

#include "character/animator/AnimationEventBehaviour.h"
#include "character/animator/StateEventTrigger.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"

namespace stalwyn::character {

class AnimatorEventManager {
public:
    using AnimatorPtr = std::shared_ptr<engine::Animator>;
    using NodePtr = std::shared_ptr<engine::Node>;
    static constexpr const char* kEventFunction = "OnAnimationEvent";
    static constexpr const char* kEndString = "OnEnd";

    static AnimatorPtr GetAnimator(const NodePtr& go);
    static AnimatorPtr GetAnimatorInChildren(const NodePtr& go);

    // Parameters and triggers: the step on the previous parameter runs before the new value.
    static void PlayParameterTriggerTrigger(const AnimatorPtr& animator, const std::string& clipname, const std::string& value,
                                            const std::string& lastClipName, const std::string& lastValue);
    static void PlayParameterTriggerBool(const AnimatorPtr& animator, const std::string& clipname, const std::string& value,
                                         const std::string& lastClipName, bool lastValue);
    static void PlayParameterBoolBool(const AnimatorPtr& animator, const std::string& clipname, bool value,
                                      const std::string& lastClipName, bool lastValue);
    static void PlayParameterInt(const AnimatorPtr& animator, const std::string& clipname, int value);
    static void PlayParameterFloat(const AnimatorPtr& animator, const std::string& clipname, float value);
    static void SetTrigger(const AnimatorPtr& animator, const std::string& name);
    static void SetTriggerOnNode(const NodePtr& go, const std::string& name);
    static void ResetTrigger(const AnimatorPtr& animator, const std::string& lastanim, int lastValue);
    static void PlayResetTrigger(const AnimatorPtr& animator, const std::string& clipname, const std::string& lastanim);

    // States and speed.
    static void Play(const AnimatorPtr& animator, const std::string& clipname, int layer);
    static void Play(const AnimatorPtr& animator, const std::string& clipname);
    static void PlayCrossFade(const AnimatorPtr& animator, const std::string& clipname, float dur, int lay,
                              float timeoffset, float ttime);
    static void UIPlay(const AnimatorPtr& animator, const std::string& clipname);
    static void GamePausePlayAnimator(const AnimatorPtr& animator, const std::string& clipname, float animatortime);
    static void SetAniamtorSpeed(const AnimatorPtr& animator, float speed);
    static float GetAnimatorSpeed(const AnimatorPtr& animator);

    // The current state of layer 0 and the controller's clips.
    /// Nothing when layer 0 plays no clip.
    static std::optional<std::string> GetCurPlayAnimationName(const AnimatorPtr& animator);
    static float GetCurPlayAnimatorNormalizedTime(const AnimatorPtr& animator);
    static bool GetCurPlayAnimatorIsLoop(const AnimatorPtr& animatior);
    static float GetCurPlayAnimationOriLength(const AnimatorPtr& animator);
    static float GetClipLength(const AnimatorPtr& animator, const std::string& clipname);
    static std::shared_ptr<engine::AnimationClip> GetClip(const AnimatorPtr& animator, const std::string& clipname);

    // Run-time events, added to the clip assets of the animator's controller.
    static void AddAnimationEvent(const AnimatorPtr& animator, const std::string& clipname,
                                  const std::string& eventFunctionName, float time, const std::string& param);
    static void AddAnimationEndEvent(const AnimatorPtr& animator, const std::string& clipname,
                                     const std::string& eventFunctionName);
    static void AddAnimationEndEvent(const AnimatorPtr& animator, const std::string& eventFunctionName);
    static void AddAnimationDestroyEvent(const AnimatorPtr& animator);
    /// Removes every event, injected or authored, from every clip of the controller.
    static void CleanAllEvent(const AnimatorPtr& animator);

    // Listeners and callbacks.
    static void AddAnimationEventListener(const NodePtr& obj, AnimationEventBehaviour::Call call);
    static void AddAnimationEventListenerLua(const NodePtr& obj, AnimationEventBehaviour::LuaCall call);
    static void RemoveAnimationEventListener(const NodePtr& obj);
    static void AddAnimatorEnterEventCallBack(const AnimatorPtr& animator, StateEventTrigger::StateEvent callBack);
    static void AddAnimatorUpdateEventCallBack(const AnimatorPtr& animator, StateEventTrigger::StateEvent callBack);
    static void AddAnimatorExitEventCallBack(const AnimatorPtr& animator, StateEventTrigger::StateEvent callBack);
    static void SetRuntimeAnimatorController(const AnimatorPtr& animator, const std::string& controllerAbPath,
                                             const std::string& controllerAbName);

private:
    static bool HasParameter(const std::string& paramName, const AnimatorPtr& animator);
    static bool HasStateInfo(const std::string& paramName, const AnimatorPtr& animator, int layer);
    static std::shared_ptr<AnimationEventBehaviour> GetAnimationEventBehaviour(const NodePtr& obj);
    static std::shared_ptr<StateEventTrigger> CreateStateEventTrigger(const AnimatorPtr& animator);
    enum class Scope { One, All };
    enum class TimeOf { Given, End };
    enum class StringOf { Given, ClipName };
    static void Inject(const AnimatorPtr& animator, Scope scope, const std::string& clipname, const std::string& function,
                       TimeOf timeOf, float time, StringOf stringOf, const std::string& param);
};

}  // namespace stalwyn::character
