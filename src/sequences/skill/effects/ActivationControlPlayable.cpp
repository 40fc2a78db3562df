/*
 * Switches a node on while a clip plays and settles its state afterwards. The active state is
 * sampled at creation and again at graph start; pause and destruction put that sample back when
 * the mode is Revert. The node is held weakly, so each callback locks it first and does nothing
 * once it is gone.
 */
#include "sequences/skill/effects/ActivationControlPlayable.h"

#include "platform/anim/PlayableGraph.h"
#include "platform/engine/Node.h"

namespace stalwyn {

PlayableEntry ActivationControlPlayable::Create(engine::PlayableGraph& graph, const std::shared_ptr<engine::Node>& node,
                                                ActivationPostPlayback postPlayback) {
    if (!engine::IsAlive(node)) return {};
    auto behaviour = std::make_shared<ActivationControlPlayable>();
    behaviour->node_ = node;
    behaviour->postPlayback_ = postPlayback;
    behaviour->initial_ = node->activeSelf();
    return {graph.CreateScriptPlayable(0), behaviour};
}

void ActivationControlPlayable::OnGraphStart(engine::Playable) {
    // Replaces the sample from Create, so a change made between building and starting the graph
    // counts as the state to restore. It must run before the first play, which switches the node
    // on.
    if (auto node = node_.lock(); engine::IsAlive(node)) initial_ = node->activeSelf();
}

void ActivationControlPlayable::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    if (auto node = node_.lock(); engine::IsAlive(node)) node->SetActive(true);
}

void ActivationControlPlayable::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    auto node = node_.lock();
    if (!engine::IsAlive(node)) return;
    switch (postPlayback_) {
        case ActivationPostPlayback::Active: node->SetActive(true); break;
        case ActivationPostPlayback::Inactive: node->SetActive(false); break;
        case ActivationPostPlayback::Revert: node->SetActive(initial_); break;
    }
}

void ActivationControlPlayable::OnPlayableDestroy(engine::Playable) {
    auto node = node_.lock();
    // If the graph goes away without a pause, Revert is still honoured here; the other modes leave
    // the node as it is.
    if (engine::IsAlive(node) && postPlayback_ == ActivationPostPlayback::Revert) node->SetActive(initial_);
}

}  // namespace stalwyn
