#pragma once
// The sequencer's activation playable: its node is active while the clip plays; when the clip
// stops the node is left active, made inactive, or put back as it was when the graph started.
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/skill/effects/ClipSubgraph.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

/// The sequencer's activation state after a clip.
enum class ActivationPostPlayback { Active = 0, Inactive = 1, Revert = 2 };

class ActivationControlPlayable : public engine::PlayableBehaviour {
public:
    /// A script playable of `graph` switching `node`; a null entry for a null node.
    static PlayableEntry Create(engine::PlayableGraph& graph, const std::shared_ptr<engine::Node>& node,
                                ActivationPostPlayback postPlayback);

    void OnGraphStart(engine::Playable) override;
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
    void OnPlayableDestroy(engine::Playable) override;

private:
    std::weak_ptr<engine::Node> node_;
    ActivationPostPlayback postPlayback_ = ActivationPostPlayback::Revert;
    bool initial_ = true;
};

}  // namespace stalwyn
