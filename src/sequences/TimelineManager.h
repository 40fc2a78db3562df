#pragma once
// The static entry to sequence instances for the scripts and the sequence pool. Every operation
// takes the node to act on first; an absent (null or destroyed) node, director or component
// makes it do nothing or return null, without a log line.
//
// Switching a sequence off keeps its own node active (a pooled sequence stays where it is) and
// deactivates the children it was authored with; switching it on brings back exactly the
// children that were initially active.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "sequences/TimeLineLuaBehaviour.h"

namespace stalwyn {

class CharacterEffectControl;

namespace engine {
class PlayableDirector;
class PlayableRef;
class TrackAsset;
}

/// The key by which a sequence's tracks are bound: the track's name after those of the group
/// tracks holding it, joined with "/" (the timeline's own name is not part of it).
class TrackAssetExtend {
public:
    static std::string GetFullPath(const engine::TrackAsset& track);
};

class TimelineManager {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using DirectorPtr = std::shared_ptr<engine::PlayableDirector>;
    using Callback = TimeLineLuaBehaviour::DirectorCallback;
    using TimelineEventCallback = TimeLineLuaBehaviour::EventCallback;

    /// Loads the template by bundle and asset name and instances it under `parent`; the instance
    /// carries an AutoRelease holding the load id. Null (nothing instanced) when it does not load.
    static NodePtr CreateTimeLineSync(const std::string& bundle, const std::string& asset, const NodePtr& parent);
    static void ReleaseTimeline(int64_t id);
    /// Switches the sequence's own cameras off, adds the instance component when missing and
    /// adds the event callback.
    static void InitTimeLineEvent(const NodePtr& node, TimelineEventCallback callback);
    static void AddTimeLineEventCallBack(const NodePtr& node, TimelineEventCallback callback);
    static void RemoveTimeLineEventCallBack(const NodePtr& node, const TimelineEventCallback& callback);
    static void SetTimeLinePlayedCallBack(const NodePtr& node, Callback callback);
    static void SetTimeLinePausedCallBack(const NodePtr& node, Callback callback);
    static void SetTimeLineStopedCallBack(const NodePtr& node, Callback callback);
    static void RemoveTimeLineStoppedCallBack(const NodePtr& node, const Callback& callback);

    /// Switches the instance on, shows the frame at `startTime`, then plays from there.
    static void Play(const NodePtr& node, double startTime = 0.0);
    /// Plays from `startTime` without switching on or evaluating first (a warmed-up instance).
    static void PlayPreparedTimeline(const NodePtr& node, double startTime = 0.0);
    /// Tags the instance for the overlay camera, drops its own overlay camera, switches it on and
    /// holds it paused at the frame of `startTime`.
    static void WarmupOverlayTimeline(const NodePtr& node, double startTime = 0.0);
    static void InitSkillTimeLine(const NodePtr& node);
    static void Stop(const NodePtr& node);
    /// Holds the sequence through the speed of its root playable; the director keeps playing.
    static void Pause(const NodePtr& node);
    static void Resume(const NodePtr& node);
    /// Set the speed of one playable (0, 1 or `speed`). Unlike the node operations these are no
    /// silent no-ops: a playable whose graph or self is destroyed throws std::logic_error.
    static void PausePlayable(const engine::PlayableRef& playable);
    static void ResumePlayable(const engine::PlayableRef& playable);
    static void SetPlayableSpeed(const engine::PlayableRef& playable, float speed);
    /// Switching on runs the post-effect quality gate, also on an instance without its component.
    static void SetTimelineActive(const NodePtr& node, bool active);
    /// The post-effect quality gate: unbinds every post-effect track whose family's quality key
    /// holds 0 (a missing key counts as 0) and rebuilds the graph when it unbound one. With the
    /// instance component the removed bindings are kept there and put back at the next run, and
    /// the gate runs once per quality level; without it, it runs every time and keeps nothing.
    static void SwitchTimelineVolume(const NodePtr& node);
    static DirectorPtr GetPlayableDirector(const NodePtr& node);

    /// Binds each output's track whose full path is a key of `bindings` (the first unused key
    /// that matches, in output order) and rebuilds the graph.
    static void BindTimeline(const NodePtr& node, const std::map<std::string, NodePtr>& bindings);
    /// Resolves scene paths below `root` ("Root" is the root itself) and binds them; a path that
    /// is not found is an error (std::invalid_argument) and binds nothing.
    static void BindTimelineByFullPath(const NodePtr& node, const std::map<std::string, std::string>& paths,
                                       const NodePtr& root);
    /// Lets go of every character bound to the effects of the sequence's own and enemy sides.
    static void ClearAllBind(const NodePtr& node);

    /// Effect actors. A side text picks the child holding that side's effect controller: "own"
    /// gives "OwnEffect", "enemy" gives "EnemeyEffect"; any other text, a missing child or a
    /// child without a controller gives null and changes nothing.
    using ControlPtr = std::shared_ptr<CharacterEffectControl>;
    /// Registers the unit's skin nodes (from its CacheUnitState, in list order) with the side's
    /// controller; a unit without the cache registers nothing but still gets the controller.
    static ControlPtr BindUnitEffect(const NodePtr& node, const std::string& side, const NodePtr& unit);
    /// Lets go of the unit's skin nodes, in list order, on the side's controller.
    static void RemoveUnitEffect(const NodePtr& node, const std::string& side, const NodePtr& unit);
    /// Registers the model node itself with the side's controller.
    static ControlPtr BindEffectModel(const NodePtr& node, const std::string& side, const NodePtr& model);
    /// Empties the controller of the child named `effectName`, then registers the skin nodes of
    /// each unit in list order with `blackList`; units without a skin-node cache are skipped.
    static ControlPtr BindUnitEffectActors(const NodePtr& node, const std::string& effectName,
                                           const std::vector<NodePtr>& units,
                                           const std::vector<std::string>& blackList = {});
    /// Empties the controller of the child named `effectName`.
    static void RemoveUnitEffectActors(const NodePtr& node, const std::string& effectName);
};

}  // namespace stalwyn
