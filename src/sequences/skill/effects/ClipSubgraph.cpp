/*
 * Hangs a clip's mixer under the clip's own playable and forwards the director's callbacks to the
 * behaviours feeding it. Creation wires the mixer in; play, pause and frame preparation copy the
 * clip's time down and then call the behaviours in input order. Entries without a behaviour still
 * get the time but no callbacks.
 */
#include "sequences/skill/effects/ClipSubgraph.h"

#include "platform/anim/PlayableGraph.h"

namespace stalwyn {

void ClipSubgraph::OnPlayableCreate(engine::Playable clip) {
    // Connections are made only inside one graph, so an invalid handle or a mixer of another graph
    // leaves the clip without this input.
    if (!clip.IsValid() || !mixer_.IsValid() || clip.graph != mixer_.graph) return;
    engine::PlayableGraph& graph = *clip.graph;
    if (graph.GetInputCount(clip) < 1) graph.SetInputCount(clip, 1);
    if (graph.Connect(mixer_, clip, 0)) graph.SetInputWeight(clip, 0, 1.0f);
}

void ClipSubgraph::OnPlayableDestroy(engine::Playable clip) {
    // Indices: a behaviour may end the graph's evaluation, never this list.
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (const auto b = inputs_[i].behaviour) b->OnPlayableDestroy(inputs_[i].playable);
    // The loop above hands the behaviours their playables, so the subgraph may go only after it.
    if (mixer_.IsValid()) mixer_.graph->DestroySubgraph(mixer_);
    (void)clip;
}

void ClipSubgraph::OnGraphStart(engine::Playable) {
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (const auto b = inputs_[i].behaviour) b->OnGraphStart(inputs_[i].playable);
}

void ClipSubgraph::OnGraphStop(engine::Playable) {
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (const auto b = inputs_[i].behaviour) b->OnGraphStop(inputs_[i].playable);
}

void ClipSubgraph::PropagateTime(engine::Playable clip) {
    if (!clip.IsValid()) return;
    const double time = clip.graph->GetTime(clip);
    if (mixer_.IsValid()) mixer_.graph->SetTime(mixer_, time);
    for (const auto& entry : inputs_)
        if (entry.playable.IsValid()) entry.playable.graph->SetTime(entry.playable, time);
}

void ClipSubgraph::OnBehaviourPlay(engine::Playable clip, const engine::FrameData& frame) {
    PropagateTime(clip);
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (const auto b = inputs_[i].behaviour) b->OnBehaviourPlay(inputs_[i].playable, frame);
}

void ClipSubgraph::OnBehaviourPause(engine::Playable clip, const engine::FrameData& frame) {
    PropagateTime(clip);
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (const auto b = inputs_[i].behaviour) b->OnBehaviourPause(inputs_[i].playable, frame);
}

void ClipSubgraph::PrepareFrame(engine::Playable clip, const engine::FrameData& frame) {
    // Time goes first, so a behaviour that reads its playable's time during the callback sees the
    // clip's current time and not an earlier one.
    PropagateTime(clip);
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (const auto b = inputs_[i].behaviour) b->PrepareFrame(inputs_[i].playable, frame);
}

// Unlike PrepareFrame this sets no time; the behaviours work with the time last propagated.
void ClipSubgraph::ProcessFrame(engine::Playable, const engine::FrameData& frame, engine::Object* playerData) {
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (const auto b = inputs_[i].behaviour) b->ProcessFrame(inputs_[i].playable, frame, playerData);
}

}  // namespace stalwyn
