#pragma once
// The track kinds of the timeline library: "Group" (holds tracks), "Activation" (its node is
// active while a clip is), "Animation" (its clips' times and weights feed a playable graph bound
// to the track's animator), "Signal" (markers only, to the receivers of its node) and "Control"
// (each clip drives the time of the ITimeControl components of the node its exposed reference
// names).
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/PlayableGraph.h"

#include "platform/anim/AnimationClip.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn::engine {

/// The asset of an animation clip: the clip loads by location when the graph is built.
class AnimationPlayableAsset : public PlayableAsset {
public:
    std::string clipLocation;
    /// Set directly, or loaded from clipLocation at the first build.
    std::shared_ptr<AnimationClip> clip;
    double duration() const override;
    uint32_t clipCaps() const override { return kClipCapsAll; }
    std::shared_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector& director, Node* owner) override;
    const std::shared_ptr<AnimationClip>& Load();

private:
    std::shared_ptr<void> keep_;
};

class PlayableDirector;
class TrackAsset;

/// The mixer of an animation track: it copies its clips' times and weights into a graph of
/// animation clips whose output is the track's animator, for the animation library to sample
/// after the sequences moved (the Timelines phase runs first). While the sequence plays, the
/// events a clip's time passes go to the animator (its node's receivers, then its listeners); a
/// jump of the sequence's time, an evaluation outside play and a clip going backwards raise none.
class AnimationTrackMixer : public PlayableBehaviour {
public:
    AnimationTrackMixer(PlayableDirector& director, const TrackAsset& track);
    ~AnimationTrackMixer() override;
    void OnPlayableCreate(Playable) override;
    void OnPlayableDestroy(Playable) override;
    void ProcessFrame(Playable mixer, const FrameData&, Object*) override;
    /// The graph feeding the animator (null while the track is bound to none).
    PlayableGraph* graph() const { return graph_.get(); }
    Playable clipPlayable(int clip) const { return graph_ ? graph_->GetInput(mixer_, clip) : Playable::Null(); }

private:
    PlayableDirector& director_;
    const TrackAsset& track_;
    std::shared_ptr<PlayableGraph> graph_;
    Playable mixer_;
    std::weak_ptr<Object> animator_;
    struct ClipPlay {
        std::shared_ptr<AnimationClip> clip;
        double lastTime = 0.0;
        bool active = false;
    };
    std::vector<ClipPlay> plays_;
    std::vector<AnimationEvent> passed_;
};

class ActivationPlayableAsset : public PlayableAsset {
public:
    std::shared_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector&, Node*) override { return nullptr; }
};

class ControlPlayableAsset : public PlayableAsset {
public:
    ExposedReference sourceGameObject;
    uint32_t clipCaps() const override { return kClipCapsClipIn | kClipCapsSpeedMultiplier; }
    std::shared_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector& director, Node* owner) override;
};

/// Registers the library's own kinds (idempotent).
void RegisterBuiltinTracks();

}  // namespace stalwyn::engine
