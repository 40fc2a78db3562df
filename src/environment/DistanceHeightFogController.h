#pragma once
// A fog of distance and height with a directional in-scattering term and a sky-box fog band,
// written to the shader globals every frame while enabled. Without a light (none given and none
// on its node) it logs "Missing light" and writes nothing; the light only has to exist.
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::render {
class Light;
}

namespace stalwyn::environment {

class DistanceHeightFogController : public engine::Component {
public:
    enum class FogLayersMode : int32_t { MultiplyDistanceAndHeight = 0, AdditiveDistanceAndHeight = 1 };

    DistanceHeightFogController() : Component("DistanceHeightFogController") {}

    std::shared_ptr<render::Light> dirLight;
    bool useFog = true;
    float fogIntensity = 0.0f;
    FogLayersMode fogLayersMode = FogLayersMode::MultiplyDistanceAndHeight;
    Color fogColorStart{0.5f, 0.75f, 1.0f, 1.0f};
    Color fogColorEnd{0.5f, 0.75f, 1.0f, 1.0f};
    float fogColorDuo = 0.0f;
    float fotDistanceStart = 0.0f;
    float fotDistanceEnd = 100.0f;
    float fogDistanceFalloff = 1.0f;
    float fotHeightStart = 0.0f;
    float fotHeightEnd = 100.0f;
    float fogHeightFalloff = 1.0f;
    float lightHeight = 0.0f;
    /// Turns.
    float lightAngle = 0.0f;
    float DirectionalIntensity = 0.0f;
    float DirectionalFalloff = 1.0f;
    Color DirectionalColor{1.0f, 0.75f, 0.5f, 1.0f};
    Color SkyBoxfogColor{0.5f, 0.75f, 1.0f, 1.0f};
    float SkyBoxFogDuo = 0.0f;
    float SkyBoxFogIntensity = 0.0f;
    float SkyBoxFogHeight = 0.0f;
    float SkyBoxFogBottom = 0.0f;
    float SkyBoxFogFalloff = 1.0f;
    float SkyBoxFogFill = 0.0f;
    float SkyBoxFogOffset = 0.0f;
    float SkyBoxDistance = 500.0f;

    /// The in-scattering direction from lightHeight and lightAngle; (0, 0, 0) when degenerate.
    Vector3 InscatteringDirection() const;
    /// Writes the fog globals (what every frame does); false without a light.
    bool Apply();

protected:
    void Update() override { Apply(); }
    void OnDisable() override;
};

void RegisterDistanceHeightFogControllerType();

}  // namespace stalwyn::environment
