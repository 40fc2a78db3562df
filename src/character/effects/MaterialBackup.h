#pragma once
// What a character material was before any effect controller wrote into it: the seventeen
// backup records of the effect groups, the stencil values, the render queue, the shader and the
// group keywords.
//
// One backup per material, shared by every controller that registered the material and kept
// while one of them holds it: the first registration takes it, later ones (of the same or
// another controller) reuse it. So a second controller never backs up the first one's effect, and
// whichever controller lets go last, the material ends as it was.
#include <cstdint>
#include <memory>

#include "character/effects/EffectPropertyGroups.h"

namespace stalwyn::effects {

struct MaterialBackup {
    FeatureNormalData _featureNormal;
    FresnelProperyData _fresnelProperty;
    BathingFireProperyData _bathingFireProperty;
    CircleColorProperyData _circleColorPropery;
    CoatPropertyData _coatProperty;
    DissolvePropertyData _dissolveProperty;
    VolumeDissolveData _volumeDissolveProperty;
    ToonFXData _toonFXProperty;
    FXLightingPropertyData _fxLightingProperty;
    /// All zero until the backup fills it.
    StencilPropertyData _stencilProperty{false};
    PbrPropertyData _pbrProperty;
    CustomRimPropertyData _customRimProperty;
    CustomLightingPropertyData _customLightingProperty;
    RimDiffuseCorrectPropertyData _rimDiffuseCorrectProperty;
    FresnelLinePropertyData _fresnelLineProperty;
    DamagedData _damagedPropertyData;
    EmissionPropertyData _emissionProperty;
    /// One bit per group keyword (TrackedKeywords order): on at backup time.
    uint32_t keywordsOn = 0;

    MaterialBackup() {
        _stencilProperty.StencilComp = 0;
        _stencilProperty.RenderQueueValue = 0;
    }

    /// The material's shared backup, taken now when no holder is left.
    static std::shared_ptr<MaterialBackup> Of(const std::shared_ptr<Material>& material);
    /// Materials with a live backup (for tests and diagnostics).
    static size_t liveCount();

    /// Puts the material back for the groups in `flag` (never 0 here): the render queue always,
    /// then the group restores, the stencil values and damage intensity the material has, and
    /// the group keywords.
    void Restore(uint32_t flag, Material* material) const;

private:
    void Take(const Material& material);
};

}  // namespace stalwyn::effects
