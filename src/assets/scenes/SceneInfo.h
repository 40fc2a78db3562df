#pragma once
// Scene content that blends the fog and the effect tints from a source light state to a target
// one as `fade` moves, and can move its renderers to the fade layer and back.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/MeshRenderer.h"

namespace stalwyn {

class SceneInfo : public engine::Component {
public:
    /// The project's "EnvironmentFade" layer.
    static constexpr int EnvironmentFadeLayer = 29;

    struct RendererState {
        std::shared_ptr<render::MeshRenderer> renderer;
        bool active = true;
        int layer = 0;
    };
    struct LightState {
        Color fogColor;
        float fogDensity = 0.0f;
        Color effectTint01;
        Color effectTint02;
        Color effectTint03;
    };

    SceneInfo() : Component("SceneInfo") {}

    std::vector<RendererState> states;
    LightState lightState;
    LightState srcLightState;
    float fade = 1.0f;

    /// Records the mesh renderers of the node and its active descendants, and takes the current
    /// fog as the target light state's fog.
    void CollectInfo();
    void SetToFadeLayer();
    void RevertLayer();
    /// "_EnvironmentFade" gets `fade` as it is; the blend uses it clamped to [0, 1].
    void UpdateLightState();

protected:
    void Update() override;

private:
    float lastFade_ = 0.0f;
};

void RegisterSceneInfoType();

}  // namespace stalwyn
