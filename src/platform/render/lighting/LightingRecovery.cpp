#include "platform/render/lighting/LightingRecovery.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::render {

void LightingRecovery::ApplyAllLightingData() {
    ApplyLightmaps();
    ApplyLightProbes();
}

void LightingRecovery::ApplyLightmaps() {
    std::vector<LightmapData> list;
    list.reserve(lightmaps.size());
    for (const auto& texture : lightmaps) list.push_back({texture, nullptr, nullptr});
    LightmapSettings::setLightmaps(std::move(list));
}

void LightingRecovery::ApplyLightProbes() {
    LightmapSettings::setLightProbes(lightProbes);
}

void RegisterLightingRecoveryType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<LightingRecovery>("LightingRecovery").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::render
