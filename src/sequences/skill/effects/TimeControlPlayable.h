#pragma once
// The sequencer's time-control playable: it drives one component's own clock (ITimeControl)
// while its clip plays: time start at behaviour play, the playable's local time at each frame,
// time stop at the pause that ends the play.
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/skill/effects/ClipSubgraph.h"

namespace stalwyn::engine {
class Component;
}

namespace stalwyn {

class TimeControlPlayable : public engine::PlayableBehaviour {
public:
    /// A script playable of `graph` driving `component`; a null entry when the component does not
    /// take time control.
    static PlayableEntry Create(engine::PlayableGraph& graph, const std::shared_ptr<engine::Component>& component);

    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData&) override;

private:
    engine::ITimeControl* Control() const;

    std::weak_ptr<engine::Component> component_;
    bool started_ = false;
};

}  // namespace stalwyn
