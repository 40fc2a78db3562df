#pragma once
// The scene-light hide track ("SceneLightHideTrack"): while one of its clips plays, the active
// scene's node "Light" is switched off, so that a sequence can light the scene itself. The light
// comes back when the clip really ends (not when the sequence merely leaves it half-way, as a
// jump out of the clip does) and when the graph stops. The track binds nothing and mixes nothing.
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn::rendering {

class SceneLightHideBehaviour : public engine::PlayableBehaviour {
public:
    explicit SceneLightHideBehaviour(const engine::PlayableDirector* director) : director_(director) {}

    /// The scene's light node, looked up on the first play and kept for the behaviour's life.
    std::weak_ptr<engine::Node> sceneLight;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void OnGraphStop(engine::Playable playable) override;

private:
    void ShowLight();
    // The director whose graph runs this behaviour; the graph never outlives it.
    const engine::PlayableDirector* director_;
};

class SceneLightHideClip final : public engine::PlayableAsset {
public:
    uint32_t clipCaps() const override { return engine::kClipCapsBlending; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director, engine::Node*) override;
};

/// Registers the kind (main thread).
void RegisterSceneLightHideTrack();
void UnregisterSceneLightHideTrack();

}  // namespace stalwyn::rendering
