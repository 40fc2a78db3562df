#pragma once
// The position-lerp track (kind "TransformTrackAsset", which binds a node): each clip moves a
// node's local position from `startPosition` to `endPosition`. The clip's node is its `sceneNode`
// reference, or the track's node when that resolves to nothing. At the clip's start the node is
// placed on the start position, at its stop (end or pause) on the end position; in between it
// follows the clip's time linearly (not clamped), but only on an owner that carries a
// TimeLineEventBehaviour: without one the node jumps from start to end.
#include <memory>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "platform/timeline/TimelineAsset.h"
#include "sequences/TimeLineEventBehaviour.h"

namespace stalwyn {

class TransformPlayableAsset : public engine::PlayableAsset {
public:
    engine::ExposedReference sceneNode;
    /// The node the clip moves, set when the track's mixer is made.
    std::weak_ptr<engine::Node> binding;
    /// The clip's display name once the track's mixer is made.
    std::string displayName = "none";
    Vector3 startPosition{0.0f};
    Vector3 endPosition{0.0f};

    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
};

class TransformPlayableBehaviour : public engine::PlayableBehaviour {
public:
    std::weak_ptr<TimeLineEventBehaviour> timeLineEventBehaviour;
    std::weak_ptr<engine::Node> binding;
    std::string displayName;
    Vector3 startPosition{0.0f};
    Vector3 endPosition{0.0f};

    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
};

/// The track's mixer: no logic of its own.
class TransformMixer : public engine::PlayableBehaviour {};

class TransformTrackAsset {
public:
    /// Hands every clip its node and display name, then makes the mixer.
    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track);
    /// Registers the track kind "TransformTrackAsset" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
