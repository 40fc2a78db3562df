#pragma once
// The track kinds of the timeline library: "Group" (holds tracks), "Activation" (its node is
// active while a clip is), "Animation" (its clips' times and weights feed a playable graph bound
// to the track's animator), "Signal" (markers only, to the receivers of its node) and "Control"
// (each clip drives the time of the ITimeControl components of the node its exposed reference
// names).
#include <memory>
#include <string>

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
