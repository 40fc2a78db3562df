/*
 * Poses an animator at one time of a clip through a private playable graph. Apply reuses the graph
 * until the clip changes, and Destroy leaves the struct ready for another Apply.
 */
#include "sequences/skill/units/ClipScrub.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"

namespace stalwyn {

void ClipScrub::Apply(engine::Animator* animator, const std::shared_ptr<engine::AnimationClip>& clip,
                      bool clipChanged, double time, bool footIK, float timeScale) {
    // The animator, footIK and timeScale are read only when the graph is rebuilt.
    if (clipChanged || !playable.IsValid()) {
        Destroy();
        graph = engine::PlayableGraph::Create("ClipScrub");
        graph->CreateAnimationOutput("Animation", animator);
        playable = graph->CreateClipPlayable(clip);
        graph->SetOutputSource(playable);
        graph->Play();
        graph->SetApplyFootIK(playable, footIK);
        graph->SetSpeed(playable, timeScale);
        if (clip && !clip->isLooping) graph->SetDuration(playable, clip->length);
    }
    graph->SetTime(playable, time);
    graph->PlayPlayable(playable);
    // Replaces the timeScale set at a rebuild, so the pose stays put between calls.
    graph->SetSpeed(playable, 0.0);
}

void ClipScrub::Destroy() {
    if (graph && graph->IsValid()) graph->Destroy();
    graph.reset();
    playable = engine::Playable::Null();
}

}  // namespace stalwyn
