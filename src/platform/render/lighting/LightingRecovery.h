#pragma once
// Baked lighting carried by a scene template. Lightmaps and light probes belong to the
// scene-wide lighting settings, so a template keeps its own copies and installs them when it
// becomes the visible scene: the template switched on last owns the scene's baked lighting.
//
// Besides the scene-wide settings it puts back each renderer's lightmap slot, the reflection
// probes' cubemaps and the lights' baking outputs.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/LightProbes.h"

namespace stalwyn::render {

class MeshRenderer;
class ReflectionProbe;

/// A renderer's lightmap slot as baked (the engine has no terrain, so there is no terrain slot).
struct LightmapInfo {
    using ContentRecord = void;
    std::shared_ptr<MeshRenderer> renderer;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

struct LightBakingInfo {
    using ContentRecord = void;
    std::shared_ptr<Light> light;
    bool isBaked = false;
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;
    int occlusionMaskChannel = -1;
    int probeOcclusionLightIndex = -1;
};

class LightingRecovery : public engine::Component {
public:
    LightingRecovery() : Component("LightingRecovery") {}

    std::vector<LightmapInfo> lightmapInfos;
    /// Colour lightmaps, in lightmap-index order.
    std::vector<std::shared_ptr<engine::Object>> lightmaps;
    std::shared_ptr<LightProbes> lightProbes;
    /// Baked cubemaps, by reflection-probe index.
    std::vector<std::shared_ptr<engine::Object>> bakedReflectionTextures;
    std::vector<std::shared_ptr<ReflectionProbe>> reflectionProbes;
    std::vector<LightBakingInfo> lightBakingInfos;

    /// Lightmaps, light probes, reflection probes, then the lights' baking outputs.
    void ApplyAllLightingData();
    /// Points the listed renderers at their slots and replaces the scene's lightmaps by one
    /// colour-only entry per texture (an empty list leaves the scene without lightmaps).
    void ApplyLightmaps();
    void ApplyLightProbes();
    /// Probe i shows texture i in Custom mode; a probe without a texture keeps its own.
    void ApplyReflectionProbes();
    void ApplyLightBakingOutputs();

protected:
    explicit LightingRecovery(std::string name) : Component(std::move(name)) {}
};

void RegisterLightingRecoveryType();

}  // namespace stalwyn::render
