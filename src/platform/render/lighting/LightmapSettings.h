#pragma once
// The scene-wide baked lighting: the lightmap list renderers index into and the installed
// light-probe set. Whoever makes a scene (or scene template) visible installs its own copies.
// Main thread only.
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/lighting/LightProbes.h"

namespace stalwyn::render {

struct LightmapData {
    std::shared_ptr<engine::Object> lightmapColor;
    std::shared_ptr<engine::Object> lightmapDir;
    std::shared_ptr<engine::Object> shadowMask;
};

class LightmapSettings {
public:
    static const std::vector<LightmapData>& lightmaps();
    static void setLightmaps(std::vector<LightmapData> lightmaps);
    /// Null when no set is installed.
    static const std::shared_ptr<LightProbes>& lightProbes();
    static void setLightProbes(std::shared_ptr<LightProbes> probes);
};

}  // namespace stalwyn::render
