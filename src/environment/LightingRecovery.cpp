/*
 * Hands the lightmap textures and light probes stored on a component to the global lightmap
 * settings, lightmaps first.
 */
#include "environment/LightingRecovery.h"

#include "platform/reflect/ClassBuilder.h"
#include "rendering/LightmapSettings.h"

namespace stalwyn::environment {

void LightingRecovery::ApplyAllLightingData() {
    ApplyLightmaps();
    ApplyLightProbes();
}

void LightingRecovery::ApplyLightmaps() {
    std::vector<rendering::LightmapData> list;
    list.reserve(lightmaps.size());
    // One entry per texture in stored order, so entry i belongs to lightmaps[i]; the other two
    // slots stay null.
    for (const auto& texture : lightmaps) list.push_back({texture, nullptr, nullptr});
    // Passes the complete list in one call; with no stored textures that list is empty.
    rendering::LightmapSettings::setLightmaps(std::move(list));
}

void LightingRecovery::ApplyLightProbes() {
    rendering::LightmapSettings::setLightProbes(lightProbes);
}

void RegisterLightingRecoveryType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<LightingRecovery>("LightingRecovery").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
