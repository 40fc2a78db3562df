/*
 * Creates, binds, plays and switches sequence instances, looking up the needed components on the
 * given node at every call and keeping no state of its own. Callbacks, child records and saved
 * bindings live in the instance's TimeLineLuaBehaviour, so InitTimeLineEvent has to run before
 * callbacks can be attached to an instance that lacks one. Playback goes through the
 * PlayableDirector, while effect actors go through the CharacterEffectControl on a child node.
 * Track bindings are matched by the full paths that TrackAssetExtend builds.
 */
#include "sequences/TimelineManager.h"

#include <stdexcept>
#include <vector>

#include "assets/package/ResourceLoader.h"
#include "character/animation/TimelineDynamicBones.h"
#include "character/effects/CacheUnitState.h"
#include "character/effects/CharacterEffectControl.h"
#include "lua/AutoRelease.h"
#include "lua/LuaStaticFunctions.h"
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"
#include "platform/anim/PlayableRef.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn {

namespace {

using engine::PlayableDirector;

// Returns null for a destroyed component as well as a missing one, so callers need a single test.
std::shared_ptr<TimeLineLuaBehaviour> BehaviourOf(const TimelineManager::NodePtr& node) {
    if (!engine::IsAlive(node)) return nullptr;
    auto behaviour = node->GetComponent<TimeLineLuaBehaviour>();
    return engine::IsAlive(behaviour) ? behaviour : nullptr;
}

void AddTo(const TimelineManager::NodePtr& node, TimeLineLuaEventType type, TimelineManager::Callback callback) {
    // Without the component the callback is dropped silently, so InitTimeLineEvent must come first
    // on a fresh instance.
    if (auto behaviour = BehaviourOf(node)) behaviour->BindingLuaCallback(type, std::move(callback));
}

void SetRootSpeed(const TimelineManager::NodePtr& node, double speed) {
    auto director = TimelineManager::GetPlayableDirector(node);
    // The root playable exists only in a built graph, so a director whose graph is not valid is
    // left alone.
    if (!director || !director->playableGraphValid()) return;
    const engine::Playable root = director->GetRootPlayable(0);
    director->playableGraph()->SetSpeed(root, speed);
}

/// The effect controller on the child found by `path` below the node, or null.
TimelineManager::ControlPtr ControlAt(const TimelineManager::NodePtr& node, const std::string& path) {
    if (!engine::IsAlive(node)) return nullptr;
    auto child = node->Find(path);
    if (!engine::IsAlive(child)) return nullptr;
    auto control = child->GetComponent<CharacterEffectControl>();
    return engine::IsAlive(control) ? control : nullptr;
}

TimelineManager::ControlPtr SideControl(const TimelineManager::NodePtr& node, const std::string& side) {
    // The names are handed to Find exactly as spelled here and must equal those of the template's
    // children; ClearAllBind repeats both and has to change with them.
    if (side == "own") return ControlAt(node, "OwnEffect");
    if (side == "enemy") return ControlAt(node, "EnemeyEffect");
    return nullptr;
}

/// The unit's skin nodes, or null when it carries no skin-node cache.
const std::vector<TimelineManager::NodePtr>* SkinNodesOf(const TimelineManager::NodePtr& unit) {
    if (!engine::IsAlive(unit)) return nullptr;
    auto cache = unit->GetComponent<CacheUnitState>();
    // Points into the component's own list rather than at a copy, so the unit must stay alive and
    // its list unchanged while a caller iterates.
    return engine::IsAlive(cache) ? &cache->skinSceneNodes : nullptr;
}

}  // namespace

std::string TrackAssetExtend::GetFullPath(const engine::TrackAsset& track) {
    // Built from the inside out: a track "Cam" in group "FX" inside group "Battle" grows from
    // "Cam" to "FX/Cam" to "Battle/FX/Cam". A track without a parent keeps its bare name.
    std::string path = track.name();
    for (const engine::TrackAsset* parent = track.parent(); parent != nullptr; parent = parent->parent())
        path = parent->name() + "/" + path;
    return path;
}

TimelineManager::NodePtr TimelineManager::CreateTimeLineSync(const std::string& bundle, const std::string& asset,
                                                             const NodePtr& parent) {
    std::shared_ptr<pkg::TemplateAsset> plan;
    const int64_t id = ResourceLoader::LoadAssetSync(bundle, asset, plan);
    if (!plan) {
        // Nothing holds the id of a load that gave nothing; let it go at once.
        ResourceLoader::ReleaseAsset(id);
        return nullptr;
    }
    // A destroyed parent is treated like none, so the instance is still created, only without a
    // parent.
    NodePtr instance = plan->InstantiateRoot(engine::IsAlive(parent) ? parent : nullptr);
    if (!instance) {
        // No instance exists to carry the id, so it is released here; otherwise the load would
        // stay held with nobody knowing its id.
        ResourceLoader::ReleaseAsset(id);
        return nullptr;
    }
    auto release = instance->AddComponent<AutoRelease>();
    // From here the instance carries the load id, together with the two names it was loaded by.
    release->LoadHandler = id;
    release->assetPackName = bundle;
    release->strName = asset;
    return instance;
}

void TimelineManager::ReleaseTimeline(int64_t id) { ResourceLoader::ReleaseAsset(id); }

void TimelineManager::InitTimeLineEvent(const NodePtr& node, TimelineEventCallback callback) {
    if (!engine::IsAlive(node)) return;
    LuaStaticFunctions::CloseGoBaseCamera(node);
    character::SetTimelineDynamicBones(node, true);
    // Must precede the last call, which finds the component on the node and would otherwise
    // discard the callback. An existing component is reused, so callbacks already bound to it
    // remain.
    if (!node->GetComponent<TimeLineLuaBehaviour>()) node->AddComponent<TimeLineLuaBehaviour>();
    AddTimeLineEventCallBack(node, std::move(callback));
}

void TimelineManager::AddTimeLineEventCallBack(const NodePtr& node, TimelineEventCallback callback) {
    if (auto behaviour = BehaviourOf(node)) behaviour->BindingTimelineEvent(std::move(callback));
}

void TimelineManager::RemoveTimeLineEventCallBack(const NodePtr& node, const TimelineEventCallback& callback) {
    if (auto behaviour = BehaviourOf(node)) behaviour->UnBindingTimelineEvent(callback);
}

// Adds to the list despite the name: two calls leave two callbacks, and both run at each start.
// The paused and stopped setters below work the same way.
void TimelineManager::SetTimeLinePlayedCallBack(const NodePtr& node, Callback callback) {
    AddTo(node, TimeLineLuaEventType::Play, std::move(callback));
}

void TimelineManager::SetTimeLinePausedCallBack(const NodePtr& node, Callback callback) {
    AddTo(node, TimeLineLuaEventType::Pause, std::move(callback));
}

void TimelineManager::SetTimeLineStopedCallBack(const NodePtr& node, Callback callback) {
    AddTo(node, TimeLineLuaEventType::Stop, std::move(callback));
}

void TimelineManager::RemoveTimeLineStoppedCallBack(const NodePtr& node, const Callback& callback) {
    // Matches by script function and table, so the caller must pass the same Lua function it
    // bound; a callback with only a native function finds nothing.
    if (auto behaviour = BehaviourOf(node)) behaviour->UnBindingLuaCallback(TimeLineLuaEventType::Stop, callback);
}

TimelineManager::DirectorPtr TimelineManager::GetPlayableDirector(const NodePtr& node) {
    if (!engine::IsAlive(node)) return nullptr;
    auto director = node->GetComponent<PlayableDirector>();
    return engine::IsAlive(director) ? director : nullptr;
}

void TimelineManager::Play(const NodePtr& node, double startTime) {
    auto director = GetPlayableDirector(node);
    if (!director) return;
    // Comes before the time is set because switching on also runs the quality gate, which may
    // unbind tracks and rebuild the graph. Evaluate then works on the final graph, with the
    // restored children already active.
    SetTimelineActive(node, true);
    director->setTime(startTime);
    director->Evaluate();
    director->Play();
}

void TimelineManager::PlayPreparedTimeline(const NodePtr& node, double startTime) {
    auto director = GetPlayableDirector(node);
    if (!director) return;
    // Neither the children nor the quality gate are touched here, so the instance must already
    // have been switched on, as WarmupOverlayTimeline does.
    director->setTime(startTime);
    director->Play();
}

void TimelineManager::WarmupOverlayTimeline(const NodePtr& node, double startTime) {
    if (!engine::IsAlive(node)) return;
    LuaStaticFunctions::SetSceneNodeTag(node, "IndependentRendering");
    node->SetActive(true);
    // Done before SetTimelineActive, so that a first record of the children made there does not
    // include the camera's node.
    InitSkillTimeLine(node);
    SetTimelineActive(node, true);
    auto director = GetPlayableDirector(node);
    if (!director) return;
    director->setTime(startTime);
    // Applies the frame at startTime before the director is paused; PlayPreparedTimeline can later
    // start without evaluating it again.
    director->Evaluate();
    director->Pause();
}

void TimelineManager::InitSkillTimeLine(const NodePtr& node) {
    if (!engine::IsAlive(node)) return;
    auto camera = node->GetComponentInChildren<UltraSkillCameraControl>(true);
    if (!camera || camera->node() == nullptr) return;
    // Destroys the whole node that carries the camera control, not just the component, and only
    // for the one control the search returned. A template without one is left as it is.
    engine::Object::DestroyImmediate(camera->node()->shared());
}

void TimelineManager::Stop(const NodePtr& node) {
    if (auto director = GetPlayableDirector(node)) director->Stop();
}

void TimelineManager::Pause(const NodePtr& node) { SetRootSpeed(node, 0.0); }

// Sets the speed to 1 whatever it was before Pause, so a different root speed is not brought back.
void TimelineManager::Resume(const NodePtr& node) { SetRootSpeed(node, 1.0); }

void TimelineManager::PausePlayable(const engine::PlayableRef& playable) { playable.SetSpeed(0.0); }

void TimelineManager::ResumePlayable(const engine::PlayableRef& playable) { playable.SetSpeed(1.0); }

void TimelineManager::SetPlayableSpeed(const engine::PlayableRef& playable, float speed) { playable.SetSpeed(speed); }

void TimelineManager::SetTimelineActive(const NodePtr& node, bool active) {
    if (!engine::IsAlive(node)) return;
    auto behaviour = BehaviourOf(node);
    // Runs ahead of both branches, so the record shows the children as they were before this class
    // first switched them. It does nothing once a record exists.
    if (behaviour) behaviour->CaptureInitialChildActiveStates();
    if (active) {
        if (behaviour) behaviour->RestoreInitialChildActiveStates();
        // Also reached without the behaviour; in that case no child is switched and only the gate
        // runs.
        SwitchTimelineVolume(node);
        return;
    }
    // Pauses the director itself, unlike Pause, which only sets the root speed to 0. Switching on
    // again does not resume it; the caller has to play it.
    if (auto director = GetPlayableDirector(node)) director->Pause();
    if (behaviour) behaviour->ApplyAllChildInactive();
}

void TimelineManager::BindTimeline(const NodePtr& node, const std::map<std::string, NodePtr>& bindings) {
    auto director = GetPlayableDirector(node);
    if (!director) return;
    if (!director->playableAsset() && !director->playableGraphValid()) director->RebuildGraph();
    const auto behaviour = BehaviourOf(node);
    if (const auto& asset = director->playableAsset()) {
        // Holds the addresses of consumed keys, which stay stable because the map is not modified
        // here. If two outputs both have the path "FX/Cam", the first takes the binding and the
        // second keeps what it had.
        std::vector<const std::string*> used;
        for (const auto& output : asset->outputs()) {
            const engine::TrackAsset* track = output.sourceObject;
            if (track == nullptr) continue;
            const std::string path = TrackAssetExtend::GetFullPath(*track);
            for (const auto& [key, target] : bindings) {
                if (std::find(used.begin(), used.end(), &key) != used.end()) continue;
                if (path != key) continue;
                std::shared_ptr<engine::Object> binding;
                // bindingOn turns the node into the object this kind of track binds to. A dead
                // target, or a track type without that function, leaves null, and the null is
                // still set, so passing a null node for a key clears that track's binding.
                if (engine::IsAlive(target))
                    binding = track->type().bindingOn ? track->type().bindingOn(*target) : nullptr;
                director->SetGenericBinding(track, binding);
                // A binding the quality gate saved for this track would later be put back over this one.
                if (behaviour) behaviour->ForgetBindingInfo(track);
                used.push_back(&key);
                break;
            }
        }
    }
    // Runs even when no key matched or there is no asset, so every call with a director costs a
    // rebuild.
    director->RebuildGraph();
}

void TimelineManager::BindTimelineByFullPath(const NodePtr& node, const std::map<std::string, std::string>& paths,
                                             const NodePtr& root) {
    std::map<std::string, NodePtr> bindings;
    // Every path is resolved before the first binding is made, so a failure halfway cannot leave
    // the sequence partly bound.
    for (const auto& [key, path] : paths) {
        NodePtr target;
        // The text "Root" is tested first, so a child of that name cannot be reached by it. With a
        // dead root both branches end without a live target and the first entry throws; an empty
        // map does not throw.
        if (path == "Root") target = root;
        else if (engine::IsAlive(root)) target = root->Find(path);
        if (!engine::IsAlive(target))
            throw std::invalid_argument("BindTimelineByFullPath: no node \"" + path + "\" below the scene root for " + key);
        bindings.emplace(key, target);
    }
    BindTimeline(node, bindings);
}

void TimelineManager::ClearAllBind(const NodePtr& node) {
    if (!engine::IsAlive(node)) return;
    // Clears effect characters only; the director's track bindings stay, despite the method's
    // name. A side that is absent is skipped and the other is still cleared.
    for (const char* side : {"OwnEffect", "EnemeyEffect"}) {
        auto child = node->Find(side);
        if (!engine::IsAlive(child)) continue;
        if (auto control = child->GetComponent<CharacterEffectControl>()) control->ClearAllCharacter();
    }
}

TimelineManager::ControlPtr TimelineManager::BindUnitEffect(const NodePtr& node, const std::string& side,
                                                            const NodePtr& unit) {
    auto control = SideControl(node, side);
    if (!control) return nullptr;
    // Adds to whatever the controller already holds, so binding a second unit keeps the first; use
    // RemoveUnitEffect or ClearAllBind to let go. Destroyed skin nodes are skipped.
    if (const auto* skins = SkinNodesOf(unit))
        for (const auto& skin : *skins)
            if (engine::IsAlive(skin)) control->AddCharacter(skin, {});
    return control;
}

void TimelineManager::RemoveUnitEffect(const NodePtr& node, const std::string& side, const NodePtr& unit) {
    auto control = SideControl(node, side);
    if (!control) return;
    // Works from the unit's current skin list, so a node that has left the list since binding is
    // not removed. Unlike binding, there is no liveness check: a destroyed skin node is still
    // passed on by its address.
    if (const auto* skins = SkinNodesOf(unit))
        for (const auto& skin : *skins) control->RemoveCharacter(skin.get());
}

TimelineManager::ControlPtr TimelineManager::BindEffectModel(const NodePtr& node, const std::string& side,
                                                             const NodePtr& model) {
    auto control = SideControl(node, side);
    // A dead model registers nothing, yet the controller is returned, so a non-null result does
    // not prove that the model was bound.
    if (control && engine::IsAlive(model)) control->AddCharacter(model, {});
    return control;
}

TimelineManager::ControlPtr TimelineManager::BindUnitEffectActors(const NodePtr& node, const std::string& effectName,
                                                                  const std::vector<NodePtr>& units,
                                                                  const std::vector<std::string>& blackList) {
    auto control = ControlAt(node, effectName);
    if (!control) return nullptr;
    // Emptied first, so afterwards the controller holds the skins of these units and not those of
    // an earlier call; an empty unit list therefore just clears it.
    control->ClearAllCharacter();
    for (const auto& unit : units)
        if (const auto* skins = SkinNodesOf(unit))
            for (const auto& skin : *skins)
                if (engine::IsAlive(skin)) control->AddCharacter(skin, blackList);
    return control;
}

void TimelineManager::RemoveUnitEffectActors(const NodePtr& node, const std::string& effectName) {
    if (auto control = ControlAt(node, effectName)) control->ClearAllCharacter();
}

}  // namespace stalwyn
