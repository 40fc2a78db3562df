/*
 * Copies the baked lighting held by a LightingRecovery component into the scene-wide
 * LightmapSettings and onto the listed renderers, reflection probes and lights.
 * ApplyAllLightingData runs four steps that do not depend on one another; null or dead targets are
 * skipped. The component's own lists stay unchanged, so it can be applied again after another one
 * has replaced the settings. RegisterLightingRecoveryType describes the component and its records
 * to the reflection system by name.
 */
#include "platform/render/lighting/LightingRecovery.h"

#include "platform/reflect/AssetResolver.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "platform/render/lighting/ReflectionProbe.h"

namespace stalwyn::render {

void LightingRecovery::ApplyAllLightingData() {
    ApplyLightmaps();
    ApplyLightProbes();
    ApplyReflectionProbes();
    ApplyLightBakingOutputs();
}

void LightingRecovery::ApplyLightmaps() {
    std::vector<LightmapData> list;
    list.reserve(lightmaps.size());
    // A null texture still takes an entry, so the textures after it keep the index that
    // lightmapInfos refer to.
    for (const auto& texture : lightmaps) list.push_back({texture, nullptr, nullptr});
    for (const auto& info : lightmapInfos) {
        if (!info.renderer || !info.renderer->IsAlive()) continue;
        info.renderer->lightmapIndex = info.lightmapIndex;
        info.renderer->lightmapScaleOffset = info.lightmapScaleOffset;
    }
    LightmapSettings::setLightmaps(std::move(list));
}

void LightingRecovery::ApplyReflectionProbes() {
    for (size_t i = 0; i < reflectionProbes.size(); ++i) {
        const auto& probe = reflectionProbes[i];
        // Skipping does not shift the pairing: probe 2 still gets texture 2 when probe 1 is gone.
        if (!probe || !probe->IsAlive()) continue;
        // Set before the texture is checked, so a probe without one also ends up in Custom mode.
        probe->mode = ReflectionProbeMode::Custom;
        if (i < bakedReflectionTextures.size() && bakedReflectionTextures[i] && bakedReflectionTextures[i]->IsAlive())
            probe->customBakedTexture = bakedReflectionTextures[i];
    }
}

void LightingRecovery::ApplyLightBakingOutputs() {
    for (const auto& info : lightBakingInfos) {
        if (!info.light || !info.light->IsAlive()) continue;
        // Positional: the order must match the members of LightBakingOutput. The first two are
        // both ints, so swapping them would still compile.
        info.light->bakingOutput = {info.probeOcclusionLightIndex, info.occlusionMaskChannel, info.lightmapBakeType,
                                    info.mixedLightingMode, info.isBaked};
    }
}

void LightingRecovery::ApplyLightProbes() {
    // Shares the set rather than copying it; a null lightProbes uninstalls the current one.
    LightmapSettings::setLightProbes(lightProbes);
}

void RegisterLightingRecoveryType() {
    // The static's initialiser runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        // Baked probe sets content may name by location.
        reflect::AssetResolver::NameClass<LightProbes>("LightProbes");
        // Names are tied to enumerators, not to list positions: Realtime is 4, Baked 2 and Mixed
        // 1.
        reflect::Enum<LightmapBakeType>("LightmapBakeType")
            .Value("Realtime", LightmapBakeType::Realtime)
            .Value("Baked", LightmapBakeType::Baked)
            .Value("Mixed", LightmapBakeType::Mixed);
        reflect::Enum<MixedLightingMode>("MixedLightingMode")
            .Value("IndirectOnly", MixedLightingMode::IndirectOnly)
            .Value("Shadowmask", MixedLightingMode::Shadowmask)
            .Value("Subtractive", MixedLightingMode::Subtractive);
        reflect::Record<LightmapInfo>("LightmapInfo")
            .Field("renderer", &LightmapInfo::renderer)
            .Field("lightmapIndex", &LightmapInfo::lightmapIndex)
            .Field("lightmapScaleOffset", &LightmapInfo::lightmapScaleOffset);
        reflect::Record<LightBakingInfo>("LightBakingInfo")
            .Field("light", &LightBakingInfo::light)
            .Field("isBaked", &LightBakingInfo::isBaked)
            .Field("lightmapBakeType", &LightBakingInfo::lightmapBakeType)
            .Field("mixedLightingMode", &LightBakingInfo::mixedLightingMode)
            .Field("occlusionMaskChannel", &LightBakingInfo::occlusionMaskChannel)
            .Field("probeOcclusionLightIndex", &LightBakingInfo::probeOcclusionLightIndex);
        reflect::Class<LightingRecovery>("LightingRecovery")
            .Base<engine::Component>()
            .Field("lightmapInfos", &LightingRecovery::lightmapInfos)
            .Field("lightmaps", &LightingRecovery::lightmaps)
            .Field("lightProbes", &LightingRecovery::lightProbes)
            .Field("bakedReflectionTextures", &LightingRecovery::bakedReflectionTextures)
            .Field("reflectionProbes", &LightingRecovery::reflectionProbes)
            .Field("lightBakingInfos", &LightingRecovery::lightBakingInfos);
        // Registered without fields: mode and customBakedTexture are not described here.
        reflect::Class<ReflectionProbe>("ReflectionProbe").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::render
