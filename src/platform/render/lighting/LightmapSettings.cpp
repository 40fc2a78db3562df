/*
 * Holds the scene-wide lightmap list and probe set in function-local statics, created on first
 * use. The getters return references to that storage, so a later setter changes what a kept
 * reference shows and invalidates iterators into the list.
 */
#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::render {

namespace {

std::vector<LightmapData>& Lightmaps() {
    static std::vector<LightmapData> lightmaps;
    return lightmaps;
}

std::shared_ptr<LightProbes>& Probes() {
    static std::shared_ptr<LightProbes> probes;
    return probes;
}

}  // namespace

const std::vector<LightmapData>& LightmapSettings::lightmaps() {
    return Lightmaps();
}
void LightmapSettings::setLightmaps(std::vector<LightmapData> lightmaps) {
    Lightmaps() = std::move(lightmaps);
}
const std::shared_ptr<LightProbes>& LightmapSettings::lightProbes() {
    return Probes();
}
void LightmapSettings::setLightProbes(std::shared_ptr<LightProbes> probes) {
    Probes() = std::move(probes);
}

}  // namespace stalwyn::render
