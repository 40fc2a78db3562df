#pragma once
// An exponential height fog of two layers with directional in-scattering along the scene's
// directional light, written to the shader globals every frame while enabled. Without a light
// (none given and none on its node) it logs "Missing light" and writes nothing.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::render {
class Light;
}

namespace stalwyn::environment {

class ExponentialHeightFogController : public engine::Component {
public:
    ExponentialHeightFogController() : Component("ExponentialHeightFogController") {}

    std::shared_ptr<render::Light> dirLight;
    Color fogInscatteringColor{0.447f, 0.639f, 1.0f, 1.0f};
    float fogMaxOpacity = 1.0f;
    float startDistance = 0.0f;
    float fogCutoffDistance = 0.0f;
    float DensityFactor = 1.0f;
    float fogDensity = 0.02f;
    float fogHeight = 0.0f;
    float fogHeightFalloff = 0.2f;
    float DensityFactor2 = 1.0f;
    float fogDensity2 = 0.02f;
    float fogHeight2 = 0.0f;
    float fogHeightFalloff2 = 2.0f;
    float directionalInscatteringExponent = 4.0f;
    float directionalInscatteringStartDistance = 0.0f;
    Color directionalInscatteringColor{0.25f, 0.25f, 0.125f, 1.0f};
    float directionalInscatteringIntensity = 1.0f;

    /// Writes the fog globals (what every frame does); false without a light.
    bool Apply();

protected:
    void Update() override { Apply(); }
    void OnDisable() override;
};

void RegisterExponentialHeightFogControllerType();

}  // namespace stalwyn::environment
