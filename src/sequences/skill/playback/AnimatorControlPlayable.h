#pragma once
// An edit-mode playable that shows the recorded animators of a node at its own local time. The
// editor creates it for its previews; it writes diagnostic lines as it goes.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn::engine {
class Animator;
}

namespace stalwyn {

class AnimatorControlPlayable : public engine::PlayableBehaviour {
public:
    enum class PostPlaybackState { Active = 0, Inactive = 1, Revert = 2 };
    static constexpr float kUnsetTime = std::numeric_limits<float>::max();

    /// A script playable of `graph` with its behaviour, which takes the node's active animators;
    /// none for a null node.
    struct Created {
        engine::Playable playable;
        std::shared_ptr<AnimatorControlPlayable> behaviour;
    };
    static Created Create(engine::PlayableGraph& graph, const std::shared_ptr<engine::Node>& node,
                          PostPlaybackState postPlayback);

    float rate = 30.0f;
    int32_t Frame() const { return frame; }
    void SetFrame(int32_t value) { frame = value; }
    std::vector<std::shared_ptr<engine::Animator>> animators;
    std::weak_ptr<engine::Node> sceneNode;
    PostPlaybackState postPlayback = PostPlaybackState::Revert;
    float m_LastPlayableTime = kUnsetTime;
    float m_LastParticleTime = kUnsetTime;

    void Initialize(const std::shared_ptr<engine::Node>& node, PostPlaybackState state);
    void OnGraphStart(engine::Playable) override {}
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData&) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object*) override;
    void OnTemplateUpdated() {}
    void SetTime(float time);
    void OnControlTimeStop();

private:
    int32_t frame = 1000;
};

}  // namespace stalwyn
