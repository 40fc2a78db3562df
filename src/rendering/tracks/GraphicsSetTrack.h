#pragma once
// The graphics-set track ("GraphicsSetTrack"): blends the shadow distance of the bound
// GraphicsSetComponent over its clips. A distance something else set since the last frame becomes
// the one to blend back to; weights are not clamped, and nothing is put back at the end.
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"
#include "platform/timeline/TimelineAsset.h"
#include "rendering/quality/GraphicsSettingsManager.h"

namespace stalwyn::rendering {

class GraphicsSetBehaviour : public engine::PlayableBehaviour {
public:
    float ShadowDistance = 0.0f;
};

class GraphicsSetClip final : public engine::PlayableAsset {
public:
    GraphicsSetBehaviour template_;
    uint32_t clipCaps() const override { return engine::kClipCapsBlending; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override {
        return std::make_shared<GraphicsSetBehaviour>(template_);
    }
};

class GraphicsSetMixerBehaviour final : public engine::PlayableBehaviour {
public:
    GraphicsSetMixerBehaviour(engine::PlayableDirector& director, const engine::TrackAsset& track)
        : director_(director), track_(track) {}

    /// The distance to blend back to.
    float m_DefaultShadowDistance = 0.0f;
    /// The distance this mixer wrote last.
    float m_AssignedShadowDistance = 0.0f;
    /// The bound component, taken afresh every frame.
    GraphicsSetComponent* m_TrackBinding = nullptr;

    void ProcessFrame(engine::Playable mixer, const engine::FrameData&, engine::Object* playerData) override;

private:
    engine::PlayableDirector& director_;
    const engine::TrackAsset& track_;
};

/// The engine's approximate float comparison: within a millionth of the larger magnitude, and at
/// least eight times the smallest float apart.
bool Approximately(float a, float b);

/// Registers the kind (main thread).
void RegisterGraphicsSetTrack();
void UnregisterGraphicsSetTrack();

}  // namespace stalwyn::rendering
