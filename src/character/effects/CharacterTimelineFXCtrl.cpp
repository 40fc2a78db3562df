/*
 * Writes a set of effect property groups into the materials of the listed nodes on every late
 * update, and restores those materials on disable or when the list changes. OnSceneNodeListChanged
 * turns _sceneNodes into material containers, and LateUpdate walks these by renderer and slot,
 * passing each controllable material to UpdateMat with its flags. Editing the list alone has no
 * effect until OnSceneNodeListChanged runs.
 */
#include "character/effects/CharacterTimelineFXCtrl.h"

#include "platform/reflect/ClassBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace stalwyn {

void CharacterTimelineFXCtrl::OnSceneNodeListChanged() {
    // Restoring needs the old containers, so it comes before the clear.
    for (auto& entry : _materialContainers) entry.second.RestoreAllMaterial(0);
    _materialContainers.clear();
    for (const auto& node : _sceneNodes) {
        if (!node) continue;
        // Null entries may repeat, but a node may not. For a list of A, B, A the third entry
        // throws, with the containers of A and B already in place.
        const bool known = std::any_of(_materialContainers.begin(), _materialContainers.end(),
                                       [&](const auto& entry) { return entry.first == node; });
        if (known) throw std::invalid_argument("An element with the same key already exists in the dictionary.");
        // The blacklist is handed over here, so changing it later calls for another rebuild.
        _materialContainers.emplace_back(node, CharacterEffectControl::MaterialContainer(*node, BlackListName));
    }
}

void CharacterTimelineFXCtrl::UpdateMat(const CharacterEffectControl::MaterialData& md, uint32_t flag,
                                        render::Material* m) {
    StencilProperty.SetupMaterialRenderQueue(flag, m);
    CoatProperty.SetupMaterial(flag, m);
    FresnelProperty.SetupMaterial(flag, m);
    BathingFireProperty.SetupMaterial(flag, m);
    CircleColorPropery.SetupMaterial(flag, m);
    DissolveProperty.SetupMaterial(flag, m);
    VolumeDissolveProperty.SetupMaterial(flag, m);
    FXLighting.SetupMaterial(flag, m);
    EmissionProperty.SetupMaterial(flag, m);
    // Without the override the backed-up stencil is written on each update, so switching the
    // override off brings the material's own stencil settings back on the next one.
    if (StencilProperty.OverrideStencil)
        StencilProperty.SetupMaterial(flag, m);
    else
        md.backup->_stencilProperty.SetupMaterial(flag, m);
    DamagedProperty.SetupMaterial(flag, m);
    DepthFogPropertyData.SetupMaterial(flag, m);
}

void CharacterTimelineFXCtrl::LateUpdate() {
    for (auto& [node, container] : _materialContainers) {
        for (auto& data : container.renderDatas) {
            if (!engine::IsAlive(data._render)) continue;
            // The preview fetches the renderer's instances every frame.
            const auto materials = data._render->materials();
            // Zero means the renderer has no flags of its own and takes the container's. Otherwise
            // it can only narrow them: container 0110 with renderer 0011 leaves 0010, and with
            // renderer 0 leaves 0110.
            const uint32_t rendererFlags = data.propFlags != 0 ? data.propFlags : container.propFlags;
            const uint32_t word = container.propFlags & rendererFlags;
            // The renderer's material count may differ from the recorded one, so only slots
            // present in both are visited.
            const size_t slots = std::min(materials.size(), data.MaterialDatas.size());
            for (size_t i = 0; i < slots; ++i) {
                const auto& md = data.MaterialDatas[i];
                if (md.CtrlAble && materials[i] && word != 0) UpdateMat(md, word, materials[i].get());
            }
        }
    }
}

void CharacterTimelineFXCtrl::OnDisable() {
    // The containers are kept, so the next LateUpdate writes the effects again without a rebuild.
    for (auto& entry : _materialContainers) entry.second.RestoreAllMaterial(0);
}

void RegisterCharacterTimelineFXCtrlType() {
    // Two names differ from CharacterEffectControl: DamagedProperty and DepthFogPropertyData here
    // are DamagedPropertyData and DepthFogProperty there, so field names cannot be copied blindly
    // between the two.
    reflect::Class<CharacterTimelineFXCtrl>("CharacterTimelineFXCtrl")
        .Base<engine::Component>()
        .Field("_sceneNodes", &CharacterTimelineFXCtrl::_sceneNodes)
        .Field("FeatureNormal", &CharacterTimelineFXCtrl::FeatureNormal)
        .Field("FresnelProperty", &CharacterTimelineFXCtrl::FresnelProperty)
        .Field("BathingFireProperty", &CharacterTimelineFXCtrl::BathingFireProperty)
        .Field("CircleColorPropery", &CharacterTimelineFXCtrl::CircleColorPropery)
        .Field("CoatProperty", &CharacterTimelineFXCtrl::CoatProperty)
        .Field("DissolveProperty", &CharacterTimelineFXCtrl::DissolveProperty)
        .Field("VolumeDissolveProperty", &CharacterTimelineFXCtrl::VolumeDissolveProperty)
        .Field("StencilProperty", &CharacterTimelineFXCtrl::StencilProperty)
        .Field("FXLighting", &CharacterTimelineFXCtrl::FXLighting)
        .Field("EmissionProperty", &CharacterTimelineFXCtrl::EmissionProperty)
        .Field("DamagedProperty", &CharacterTimelineFXCtrl::DamagedProperty)
        .Field("DepthFogPropertyData", &CharacterTimelineFXCtrl::DepthFogPropertyData)
        .Field("BlackListName", &CharacterTimelineFXCtrl::BlackListName);
}

}  // namespace stalwyn
