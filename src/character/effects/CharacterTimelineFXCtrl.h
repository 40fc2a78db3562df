#pragma once
// The timeline-preview variant of the effect controller: it previews its effect groups on the
// characters an editor lists, with the same registrations and shared backups, applying late in
// each frame and restoring when disabled. No toon FX, no quality filter, no counting by callers,
// no script access.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "character/effects/CharacterEffectControl.h"

namespace stalwyn {

class CharacterTimelineFXCtrl : public engine::Component {
public:
    CharacterTimelineFXCtrl() : Component("CharacterTimelineFXCtrl") {}

    std::vector<std::shared_ptr<engine::Node>> _sceneNodes;
    effects::FeatureNormalData FeatureNormal;
    effects::FresnelProperyData FresnelProperty;
    effects::BathingFireProperyData BathingFireProperty;
    effects::CircleColorProperyData CircleColorPropery;
    effects::CoatPropertyData CoatProperty;
    effects::DissolvePropertyData DissolveProperty;
    effects::VolumeDissolveData VolumeDissolveProperty;
    effects::StencilPropertyData StencilProperty;
    effects::FXLightingPropertyData FXLighting;
    effects::EmissionPropertyData EmissionProperty;
    effects::DamagedData DamagedProperty;
    effects::DepthFogPropertyData DepthFogPropertyData;
    std::vector<std::string> BlackListName;
    Color refreshBtnColor{1, 0, 0, 1};

    /// "Fresh": restores and forgets every node, then registers each listed node. A node listed
    /// twice stops the rebuild there with the dictionary's duplicate-key error.
    void OnSceneNodeListChanged();
    bool showRefreshButton() const { return _materialContainers.size() != _sceneNodes.size(); }
    void UpdateMat(const CharacterEffectControl::MaterialData& md, uint32_t flag, render::Material* m);
    size_t characterCount() const { return _materialContainers.size(); }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::vector<std::pair<std::shared_ptr<engine::Node>, CharacterEffectControl::MaterialContainer>>
        _materialContainers;
};

/// Registers CharacterTimelineFXCtrl for content (the listed nodes and the blacklist).
void RegisterCharacterTimelineFXCtrlType();

}  // namespace stalwyn
