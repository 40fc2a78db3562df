#pragma once
// Holding an animator on one time of a clip in edit mode: a graph of its own plays the clip on
// the animator with speed 0 after its time is set.
#include <memory>

#include "platform/anim/PlayableGraph.h"

namespace stalwyn::engine {
class AnimationClip;
class Animator;
}  // namespace stalwyn::engine

namespace stalwyn {

struct ClipScrub {
    std::shared_ptr<engine::PlayableGraph> graph;
    engine::Playable playable;

    /// Builds the graph again when `clipChanged` or its playable is gone, then holds `time`.
    void Apply(engine::Animator* animator, const std::shared_ptr<engine::AnimationClip>& clip, bool clipChanged,
               double time, bool footIK, float timeScale);
    /// Destroys the graph when it is valid.
    void Destroy();
};

}  // namespace stalwyn
