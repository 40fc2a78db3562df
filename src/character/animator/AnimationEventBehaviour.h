#pragma once
// The relay on an animated node: every animation event named "OnAnimationEvent" goes to one
// native listener and then to one script listener (with the table the script gave), and events
// named "PlayEffect" spawn the effect template they name.
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"

namespace stalwyn::character {

class AnimationEventBehaviour : public engine::Component, public engine::AnimationEventReceiver {
public:
    using Call = std::function<void(float f, int i, const std::string& s, const std::shared_ptr<engine::Object>& obj)>;
    /// The script form: the table the listener was given comes first. The table is opaque here.
    using LuaCall = std::function<void(float f, int i, const std::string& s, const std::shared_ptr<engine::Object>& obj)>;

    AnimationEventBehaviour() : Component("AnimationEventBehaviour") {}

    void AddEvent(Call call) { _call = std::move(call); }
    void AddLuaEvent(LuaCall call) { _luaCall = std::move(call); }
    void RemoveEvent();
    bool hasNativeListener() const { return static_cast<bool>(_call); }
    bool hasScriptListener() const { return static_cast<bool>(_luaCall); }

    void OnAnimationEvent(const engine::AnimationEvent& animationEvent);
    /// "pack+asset": instances that template at the origin, adds `EffectAutoDestroy` when it has
    /// none and puts it under this node keeping its world placement. Nothing without a "+".
    void PlayEffect(const std::string& abAndName);

    static void SetState(int attr) { a = attr; }
    static int GetState() { return a; }

    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

protected:
    void OnDestroy() override { RemoveEvent(); }

private:
    static inline int a = 0;
    Call _call;
    LuaCall _luaCall;
};

/// Registers the relay for content: templates place it on animated nodes; its listeners come from code.
void RegisterAnimationEventBehaviourType();

}  // namespace stalwyn::character
