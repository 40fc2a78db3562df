#pragma once
// The small graph a clip builds below its own playable: a plain mixer whose inputs are the
// clip's control playables, each with its behaviour. The mixer passes the clip's local time on
// to every input (time propagation) and hands each of them the director's callbacks in input
// order, as the sequencer does for the playables below a clip.
#include <memory>
#include <vector>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

/// A playable of a graph and the behaviour it runs (null for a playable without one).
struct PlayableEntry {
    engine::Playable playable;
    std::shared_ptr<engine::PlayableBehaviour> behaviour;
};

class ClipSubgraph : public engine::PlayableBehaviour {
public:
    ClipSubgraph(engine::Playable mixer, std::vector<PlayableEntry> inputs)
        : mixer_(mixer), inputs_(std::move(inputs)) {}

    engine::Playable mixer() const { return mixer_; }
    const std::vector<PlayableEntry>& inputs() const { return inputs_; }
    /// The behaviour of the first input of type T, or null.
    template <class T>
    std::shared_ptr<T> Find() const {
        for (const auto& entry : inputs_)
            if (auto t = std::dynamic_pointer_cast<T>(entry.behaviour)) return t;
        return nullptr;
    }

    void OnPlayableCreate(engine::Playable clip) override;
    void OnPlayableDestroy(engine::Playable clip) override;
    void OnGraphStart(engine::Playable clip) override;
    void OnGraphStop(engine::Playable clip) override;
    void OnBehaviourPlay(engine::Playable clip, const engine::FrameData& frame) override;
    void OnBehaviourPause(engine::Playable clip, const engine::FrameData& frame) override;
    void PrepareFrame(engine::Playable clip, const engine::FrameData& frame) override;
    void ProcessFrame(engine::Playable clip, const engine::FrameData& frame, engine::Object* playerData) override;

private:
    /// The clip's time on the mixer and every input.
    void PropagateTime(engine::Playable clip);

    engine::Playable mixer_;
    std::vector<PlayableEntry> inputs_;
};

}  // namespace stalwyn
