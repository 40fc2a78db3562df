#pragma once
// What a sequence's clips and tracks plug into the director: the behaviour a playable runs, the
// frame information it receives, the clip asset that makes it, and the receivers of markers and
// of time control.
//
// Callback order (fixed, and what every behaviour may rely on):
//  - Build (RebuildGraph, or the first Evaluate/Play without a graph): per output in output
//    order, the track's mixer is created (OnPlayableCreate) before the clip playables that feed
//    it, in clip order.
//  - Play (from stopped or paused): OnGraphStart for every playable, in build order.
//  - Each evaluation, per track in output order: mixer PrepareFrame; for each clip in clip order
//    OnBehaviourPause of a clip that is no longer active, OnBehaviourPlay of one that became
//    active, then PrepareFrame and ProcessFrame of each active clip; then the mixer's
//    ProcessFrame; then the track's markers the time passed, to the track's receivers.
//  - Pause: OnBehaviourPause of every active clip (effective play state Paused), then
//    OnGraphStop of every playable.
//  - Stop: as Pause when running, then OnPlayableDestroy of every playable in build order.
// A clip that ends while the director plays gets OnBehaviourPause with the effective play state
// Paused and a delta that takes its time to (or past) its duration.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/anim/PlayableGraph.h"
#include "platform/engine/Object.h"

namespace stalwyn::engine {

class Node;
class PlayableDirector;

enum class EvaluationType { Evaluate = 0, Playback = 1 };

struct FrameData {
    /// The director's evaluation count.
    uint64_t frameId = 0;
    /// Seconds this step moved the playable's own time (scaled by the speeds above it).
    double deltaTime = 0.0;
    /// The playable's input weight in its mixer: the clip's ease (or blend) in and out.
    float weight = 1.0f;
    /// The weight times those of every playable above it.
    float effectiveWeight = 1.0f;
    /// The product of the speeds from the root down to the playable.
    double effectiveSpeed = 1.0;
    EvaluationType evaluationType = EvaluationType::Evaluate;
    /// Playing while the director plays and no playable on the path is paused.
    PlayState effectivePlayState = PlayState::Paused;
    /// The director's time was set since the last evaluation.
    bool seekOccurred = false;
    /// The director wrapped around this step (loop mode).
    bool timeLooped = false;
};

/// The per-playable script of a clip or a track mixer. Every hook has an empty default.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart(Playable) {}
    virtual void OnGraphStop(Playable) {}
    virtual void OnPlayableCreate(Playable) {}
    virtual void OnPlayableDestroy(Playable) {}
    virtual void OnBehaviourPlay(Playable, const FrameData&) {}
    virtual void OnBehaviourPause(Playable, const FrameData&) {}
    virtual void PrepareData(Playable, const FrameData&) {}
    virtual void PrepareFrame(Playable, const FrameData&) {}
    /// `playerData` is the track's bound object (null when unbound).
    virtual void ProcessFrame(Playable, const FrameData&, Object* /*playerData*/) {}
};

/// What a clip asset may use of its clip's settings; a setting the asset cannot use is refused by
/// the reader.
enum ClipCaps : uint32_t {
    kClipCapsNone = 0,
    kClipCapsLooping = 1,
    kClipCapsExtrapolation = 2,
    kClipCapsClipIn = 4,
    kClipCapsSpeedMultiplier = 8,
    kClipCapsBlending = 16,
    kClipCapsAll = 31,
};

/// Seconds a clip lasts when neither its file nor its asset says.
inline constexpr double kDefaultClipDuration = 5.0;

/// A scene object a clip names rather than holds: the director's reference of that name, else
/// the node at `defaultPath` below the director's node.
struct ExposedReference {
    std::string exposedName;
    std::string defaultPath;
    std::shared_ptr<Object> Resolve(const PlayableDirector& resolver) const;
};

/// The asset behind a clip: its default duration, its caps and the behaviour of its playable.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    /// Seconds of the asset's own content (a clip without a duration of its own takes it);
    /// kDefaultClipDuration when it has none.
    virtual double duration() const { return kDefaultClipDuration; }
    virtual uint32_t clipCaps() const { return kClipCapsNone; }
    /// The behaviour of the clip's playable, or null for a playable without one. `owner` is the
    /// director's node.
    virtual std::shared_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector& director,
                                                               Node* owner) = 0;
};

/// A marker's message to its receivers.
struct Notification {
    /// The marker's signal name.
    std::string id;
    double time = 0.0;
    bool retroactive = false;
    bool emitOnce = false;
    /// The data of a marker of a kind (Marker::asset), null for a plain signal.
    Object* marker = nullptr;
};

/// A component that takes markers: those of a track reach the receivers on the track's bound
/// node, those of the timeline itself the receivers on the director's node.
class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(Playable origin, const Notification& notification, Object* context) = 0;
};

/// A component whose own clock a control clip drives while the clip is active.
class ITimeControl {
public:
    virtual ~ITimeControl() = default;
    virtual void OnControlTimeStart() = 0;
    virtual void OnControlTimeStop() = 0;
    virtual void SetTime(double time) = 0;
};

}  // namespace stalwyn::engine
