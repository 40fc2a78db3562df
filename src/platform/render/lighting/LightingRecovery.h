#pragma once
// Baked lighting carried by a scene template. Lightmaps and light probes belong to the
// scene-wide lighting settings, so a template keeps its own copies and installs them when it
// becomes the visible scene: the template switched on last owns the scene's baked lighting.
//
// The headless renderer has no per-renderer lightmap slots, reflection probes or light baking
// outputs, so only what the scene-wide settings hold is carried.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/lighting/LightProbes.h"

namespace stalwyn::render {

class LightingRecovery : public engine::Component {
public:
    LightingRecovery() : Component("LightingRecovery") {}

    /// Colour lightmaps, in lightmap-index order.
    std::vector<std::shared_ptr<engine::Object>> lightmaps;
    std::shared_ptr<LightProbes> lightProbes;

    void ApplyAllLightingData();
    /// Replaces the scene's lightmaps by one colour-only entry per texture (an empty list leaves
    /// the scene without lightmaps).
    void ApplyLightmaps();
    void ApplyLightProbes();

protected:
    explicit LightingRecovery(std::string name) : Component(std::move(name)) {}
};

void RegisterLightingRecoveryType();

}  // namespace stalwyn::render
