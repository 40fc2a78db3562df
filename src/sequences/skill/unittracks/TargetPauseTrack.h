#pragma once
// The target-pause track: its clips only mark time ranges of a skill; playing one changes
// nothing.
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

namespace engine {
class Node;
}

class TargetPauseBehaviour : public engine::PlayableBehaviour {
public:
    std::weak_ptr<engine::Node> _sceneNode;  // never set
};

class TargetPauseClip : public engine::PlayableAsset {
public:
    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override {
        return std::make_shared<TargetPauseBehaviour>();
    }
    /// Registers the track kind "TargetPauseTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
