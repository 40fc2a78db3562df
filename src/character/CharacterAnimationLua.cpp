// Script binding of the animator library, the story-character library, eye blinking, the head rig
// library, the particle-state preserver and the line-target member of the scripts' library. The members of the components these libraries work
// with (the animation-event relay, the controller loader, the select-scene sequence, the
// story-role player, the head rig) are reached through the library's table as functions that take
// the component first, as the generated wrappers give them.
#include <memory>
#include <string>

#include "character/RegisterCharacterLua.h"
#include "character/animation/TimelineDynamicBones.h"
#include "character/animator/AnimationEventBehaviour.h"
#include "character/animator/AnimatorControllerLoader.h"
#include "character/animator/AnimatorEventManager.h"
#include "character/animator/SelectCharacter.h"
#include "character/lifetime/LineRendererSyncObjects.h"
#include "character/lifetime/ParticleStatePreserver.h"
#include "character/rig/HeadRigController.h"
#include "character/rig/HeadRigStatiscFunction.h"
#include "character/story/CharacterEyeBlinkManager.h"
#include "character/story/StoryCharacterFunction.h"
#include "character/story/StoryRoleAnimPlayer.h"
#include "lua/LuaStaticFunctions.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {
namespace {

using character::AnimationEventBehaviour;
using character::AnimatorControllerLoader;
using M = character::AnimatorEventManager;
using character::CharacterEyeBlinkManager;
using character::HeadRigController;
using character::SelectCharacter;
using character::StoryRoleAnimPlayer;
using AnimatorP = std::shared_ptr<engine::Animator>;
using NodeP = std::shared_ptr<engine::Node>;
using S = std::string;

// A script listener of the relay: the plain form, or the table handed back first.
AnimationEventBehaviour::LuaCall RelayCall(LuaCallback callback) {
    // A callback that is not valid becomes a null LuaCall, not a closure around nothing.
    if (!callback.valid()) return nullptr;
    // The closure holds its own copy of the callback, so the listener outlives the wrapper that
    // made it. The script function receives the float, the integer, the text and the object in
    // that order.
    return [callback](float f, int i, const S& s, const std::shared_ptr<engine::Object>& obj) {
        callback.Raise(f, i, s, obj);
    };
}

// Wraps a script function that takes the state name alone; as with RelayCall, a function that is
// not valid gives null.
character::StateEventTrigger::StateEvent StateCall(LuaFunction f) {
    if (!f.valid()) return nullptr;
    return [f](const S& name) { f.Call(name); };
}

// This and the next three wrappers share the script name PlayParameter and are told apart by their
// arguments. With five arguments, the types of the third and the last decide: ("a", "b", "c",
// true) after the animator is PlayTB, and ("a", true, "c", false) is PlayBB. Three arguments
// ending in an integer are PlayI.
void PlayTT(const AnimatorP& a, const S& c, const S& v, const S& l, const S& lv) { M::PlayParameterTriggerTrigger(a, c, v, l, lv); }
void PlayTB(const AnimatorP& a, const S& c, const S& v, const S& l, bool lv) { M::PlayParameterTriggerBool(a, c, v, l, lv); }
void PlayBB(const AnimatorP& a, const S& c, bool v, const S& l, bool lv) { M::PlayParameterBoolBool(a, c, v, l, lv); }
// The float version has a script name of its own, PlayParameterFloat, and is not one of the
// PlayParameter overloads.
void PlayI(const AnimatorP& a, const S& c, int v) { M::PlayParameterInt(a, c, v); }
// SetTrigger picks its form by the first argument: an animator comes here, a node goes to
// TriggerN.
void TriggerA(const AnimatorP& a, const S& n) { M::SetTrigger(a, n); }
void TriggerN(const NodeP& n, const S& name) { M::SetTriggerOnNode(n, name); }
void Play3(const AnimatorP& a, const S& c, int layer) { M::Play(a, c, layer); }
// A function pointer carries no default arguments, so the call without a layer needs a wrapper of
// its own.
void Play2(const AnimatorP& a, const S& c) { M::Play(a, c); }
// The two AddAnimationEndEvent forms differ by count: three arguments include the text c, two
// leave it out.
void EndOne(const AnimatorP& a, const S& c, const S& f) { M::AddAnimationEndEvent(a, c, f); }
void EndAll(const AnimatorP& a, const S& f) { M::AddAnimationEndEvent(a, f); }
// No table is bound here, so the listener's first argument is the float.
void Listen2(const NodeP& n, LuaFunction f) { M::AddAnimationEventListenerLua(n, RelayCall(LuaCallback(std::move(f)))); }
// The script passes the function and then the table, while LuaCallback takes the table first. With
// the table bound, a method declared as t:On(f, i, s, obj) receives t as self.
void Listen3(const NodeP& n, LuaFunction f, LuaTable t) {
    M::AddAnimationEventListenerLua(n, RelayCall(LuaCallback(std::move(t), std::move(f))));
}
// Enter, Stay and Leave attach to the enter, update and exit events of the animator's states; the
// script passes the same kind of function to all three, taking the state name.
void Enter(const AnimatorP& a, LuaFunction f) { M::AddAnimatorEnterEventCallBack(a, StateCall(std::move(f))); }
void Stay(const AnimatorP& a, LuaFunction f) { M::AddAnimatorUpdateEventCallBack(a, StateCall(std::move(f))); }
void Leave(const AnimatorP& a, LuaFunction f) { M::AddAnimatorExitEventCallBack(a, StateCall(std::move(f))); }

// The relay, the controller loader and the select-scene sequence.
void RelayAdd(const std::shared_ptr<AnimationEventBehaviour>& r, LuaFunction f) {
    // A script can still hold the shared pointer after the engine has destroyed the component, so
    // the component wrappers here test IsAlive and turn a late call into a no-op.
    if (engine::IsAlive(r)) r->AddLuaEvent(RelayCall(LuaCallback(std::move(f))));
}
// Both this and RelayAdd end in AddLuaEvent; the difference is the table bound in front of the
// arguments. In the script they are two names, AddLuaEvent and AddEvent.
void RelayAddLua(const std::shared_ptr<AnimationEventBehaviour>& r, LuaFunction f, LuaTable t) {
    if (engine::IsAlive(r)) r->AddLuaEvent(RelayCall(LuaCallback(std::move(t), std::move(f))));
}
// Takes no listener argument, so the script cannot choose which one to remove.
void RelayRemove(const std::shared_ptr<AnimationEventBehaviour>& r) {
    if (engine::IsAlive(r)) r->RemoveEvent();
}
void RelayRaise(const std::shared_ptr<AnimationEventBehaviour>& r, float f, int i, const S& s) {
    if (!engine::IsAlive(r)) return;
    // Builds an event by hand so a script can raise one without an animation clip: (r, 0.5, 3,
    // "hit") gives a float of 0.5, an integer of 3 and the text "hit". The other fields keep their
    // defaults.
    engine::AnimationEvent e;
    e.floatParameter = f;
    e.intParameter = i;
    e.stringParameter = s;
    r->OnAnimationEvent(e);
}
void RelayEffect(const std::shared_ptr<AnimationEventBehaviour>& r, const S& abAndName) {
    // The combined text is passed on whole; splitting it is left to PlayEffect.
    if (engine::IsAlive(r)) r->PlayEffect(abAndName);
}
void LoaderLoad(const std::shared_ptr<AnimatorControllerLoader>& l, const S& path, const S& name) {
    if (engine::IsAlive(l)) l->Load(path, name);
}
void LoaderRelease(const std::shared_ptr<AnimatorControllerLoader>& l) {
    if (engine::IsAlive(l)) l->Release();
}
void SelectMan(const std::shared_ptr<SelectCharacter>& s) {
    if (engine::IsAlive(s)) s->OnSelectMan();
}
void SelectWoman(const std::shared_ptr<SelectCharacter>& s) {
    if (engine::IsAlive(s)) s->OnSelectWoman();
}

// The story-role player.
using PlayerP = std::shared_ptr<StoryRoleAnimPlayer>;
// The player wrappers are bound in the CharacterEyeBlinkManager table. Load and Release also exist
// in the AnimatorEventManager table, where they take an AnimatorControllerLoader, so the table a
// script calls through decides which component type is expected.
void PLoad(const PlayerP& p, const S& path, const S& name) {
    if (engine::IsAlive(p)) p->Load(path, name);
}
void PRelease(const PlayerP& p) {
    if (engine::IsAlive(p)) p->Release();
}
void PController(const PlayerP& p) {
    if (engine::IsAlive(p)) p->PlayAnimatorController();
}
void PSeparate(const PlayerP& p, float fade, bool isLock) {
    if (engine::IsAlive(p)) p->FadeSeparateAnimation(fade, isLock);
}
void PBack(const PlayerP& p, float fade) {
    if (engine::IsAlive(p)) p->FadeAnimatorController(fade);
}
void PBlink(const PlayerP& p, int mode) {
    if (engine::IsAlive(p)) p->PlayBlink(mode);
}

using Blink = CharacterEyeBlinkManager::BlinkObj;
// Bound as a method, so m is the manager the script calls on. The returned object is shared: the
// script's reference keeps it in existence even if the manager lets go of its own.
std::shared_ptr<Blink> BlinkAdd(CharacterEyeBlinkManager* m, const NodeP& n) { return m->Add(n); }
void BlinkRemove(CharacterEyeBlinkManager* m, const NodeP& n) { m->Remove(n); }
bool BlinkSet(Blink* b, const NodeP& n, int seed) { return b->setParam(n, seed); }
// Bound as a property without a setter, so reading Enable in a script makes this call and yields
// its result.
bool BlinkEnable(Blink* b) { return b->Enable(); }
void BlinkUpdate(Blink* b) { b->Update(); }

// The head rig.
using RigP = std::shared_ptr<HeadRigController>;
void RigTarget(const RigP& r, const NodeP& target, bool doNow) {
    if (engine::IsAlive(r)) r->SetTarget(target, doNow);
}
void RigRemove(const RigP& r) {
    if (engine::IsAlive(r)) r->RemoveTarget();
}
// The limits go in as min and then max, after the node they apply to.
void RigLimit(const RigP& r, const NodeP& target, float min, float max) {
    if (engine::IsAlive(r)) r->SetRoleRotLimit(target, min, max);
}
// The digit in the name leaves out the closing doNow flag: this form takes two nodes and a path,
// RigTransform2 the two nodes alone.
void RigTransform3(const NodeP& c, const NodeP& t, const S& path, bool doNow) {
    character::HeadRigStatiscFunction::SetRigTransform(c, t, path, doNow);
}
void RigTransform2(const NodeP& c, const NodeP& t, bool doNow) {
    // Fills the path parameter with {} so both forms end in the same SetRigTransform call.
    character::HeadRigStatiscFunction::SetRigTransform(c, t, {}, doNow);
}

// The new component is returned to the script as a shared pointer.
std::shared_ptr<character::ParticleStatePreserver> PreserverAdd(const NodeP& go) {
    return character::ParticleStatePreserver::Add(go);
}

// Fills one script table per library. Where several wrappers stand behind one name, their
// signatures have to differ in argument count or type, so a new overload must not match an
// existing one. From RelayAdd on, the entries of the first table act on the component passed as
// first argument, as in AnimatorEventManager.AddEvent(relay, f), and not on an animator.
void Install(lua_State* L) {
    LuaClass<M>(L, "AnimatorEventManager")
        .Function<&M::GetAnimator>("GetAnimator")
        .Function<&M::GetAnimatorInChildren>("GetAnimatorInChildren")
        .Function<&PlayI, &PlayTT, &PlayTB, &PlayBB>("PlayParameter")
        .Function<&M::PlayParameterFloat>("PlayParameterFloat")
        .Function<&TriggerA, &TriggerN>("SetTrigger")
        .Function<&M::ResetTrigger>("ResetTrigger")
        .Function<&M::PlayResetTrigger>("PlayResetTrigger")
        .Function<&Play3, &Play2>("Play")
        .Function<&M::PlayCrossFade>("PlayCrossFade")
        .Function<&M::UIPlay>("UIPlay")
        .Function<&M::GamePausePlayAnimator>("GamePausePlayAnimator")
        .Function<&M::SetAniamtorSpeed>("SetAniamtorSpeed")
        .Function<&M::GetAnimatorSpeed>("GetAnimatorSpeed")
        .Function<&M::GetCurPlayAnimationName>("GetCurPlayAnimationName")
        .Function<&M::GetCurPlayAnimatorNormalizedTime>("GetCurPlayAnimatorNormalizedTime")
        .Function<&M::GetCurPlayAnimatorIsLoop>("GetCurPlayAnimatorIsLoop")
        .Function<&M::GetCurPlayAnimationOriLength>("GetCurPlayAnimationOriLength")
        .Function<&M::GetClipLength>("GetClipLength")
        .Function<&M::GetClip>("GetClip")
        .Function<&M::AddAnimationEvent>("AddAnimationEvent")
        .Function<&EndOne, &EndAll>("AddAnimationEndEvent")
        .Function<&M::AddAnimationDestroyEvent>("AddAnimationDestroyEvent")
        .Function<&M::CleanAllEvent>("CleanAllEvent")
        .Function<&Listen2, &Listen3>("AddAnimationEventListener")
        .Function<&M::RemoveAnimationEventListener>("RemoveAnimationEventListener")
        .Function<&Enter>("AddAnimatorEnterEventCallBack")
        .Function<&Stay>("AddAnimatorUpdateEventCallBack")
        .Function<&Leave>("AddAnimatorExitEventCallBack")
        .Function<&M::SetRuntimeAnimatorController>("SetRuntimeAnimatorController")
        .Function<&RelayAdd>("AddEvent")
        .Function<&RelayAddLua>("AddLuaEvent")
        .Function<&RelayRemove>("RemoveEvent")
        .Function<&RelayRaise>("OnAnimationEvent")
        .Function<&RelayEffect>("PlayEffect")
        .Function<&AnimationEventBehaviour::SetState>("SetState")
        .Function<&LoaderLoad>("Load")
        .Function<&LoaderRelease>("Release")
        .Function<&SelectMan>("OnSelectMan")
        .Function<&SelectWoman>("OnSelectWoman");

    // FadeSeparateAnimation and FadeAnimatorController are bound again in the
    // CharacterEyeBlinkManager table, where they call a StoryRoleAnimPlayer directly. Changing one
    // binding leaves the other as it was.
    LuaClass<character::StoryCharacterFunction>(L, "StoryCharacterFunction")
        .Function<&character::StoryCharacterFunction::PlayOrLoadThenPlay>("PlayOrLoadThenPlay")
        .Function<&character::StoryCharacterFunction::FadeSeparateAnimation>("FadeSeparateAnimation")
        .Function<&character::StoryCharacterFunction::FadeAnimatorController>("FadeAnimatorController");

    // Two kinds of entry share this table: Instance, Add and Remove work on the blink manager,
    // while the entries from Load to PlayBlink expect a StoryRoleAnimPlayer as first argument.
    LuaClass<CharacterEyeBlinkManager>(L, "CharacterEyeBlinkManager")
        .Base<engine::Component>()
        .Property<&CharacterEyeBlinkManager::Instance>("Instance")
        .Method<&BlinkAdd>("Add")
        .Method<&BlinkRemove>("Remove")
        .Function<&PLoad>("Load")
        .Function<&PRelease>("Release")
        .Function<&PController>("PlayAnimatorController")
        .Function<&PSeparate>("FadeSeparateAnimation")
        .Function<&PBack>("FadeAnimatorController")
        .Function<&PBlink>("PlayBlink");
    // Registered as a shared class to match the shared pointer that Add returns to the script.
    LuaSharedClass<Blink>(L, "CharacterEyeBlinkManager.BlinkObj")
        .Method<&BlinkSet>("setParam")
        .Property<&BlinkEnable>("Enable")
        .Method<&BlinkUpdate>("Update");

    // The first three entries take a HeadRigController first, while SetRigTransform starts with
    // two nodes. Its third argument selects the form: (c, t, true) runs RigTransform2 and (c, t,
    // "path", true) runs RigTransform3.
    LuaClass<character::HeadRigStatiscFunction>(L, "HeadRigStatiscFunction")
        .Function<&RigTarget>("SetTarget")
        .Function<&RigRemove>("RemoveTarget")
        .Function<&RigLimit>("SetRoleRotLimit")
        .Function<&RigTransform3, &RigTransform2>("SetRigTransform")
        .Function<&character::HeadRigStatiscFunction::RemoveRigTransform>("RemoveRigTransform")
        .Function<&character::HeadRigStatiscFunction::SetRigWeightOrLimit>("SetRigWeightOrLimit");

    LuaClass<character::ParticleStatePreserver>(L, "ParticleStatePreserver")
        .Base<engine::Component>()
        .Function<&PreserverAdd>("Add");

    // The Lua host's library: lines that follow targets and the animation players sequences take
    // over live in this layer.
    LuaClass<LuaStaticFunctions>(L, "LuaStaticFunctions")
        .Function<&character::LineRendererSyncObjects::SetLineRendererSyncObjects>("SetLineRendererSyncObjects")
        .Function<&character::SetTimelineDynamicBones>("SetTimelineDynamicBones");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install sits in an unnamed namespace and cannot be linked from outside, so this function is the
// entry point for other code.
void InstallCharacterAnimationLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
