#pragma once
// The eighteen material effect groups of the effect controllers, one record per bit of
// PropCtrlFlags. A record holds the settings of one kind of effect as an author sets them on a
// template: its apply (SetupMaterial) writes them into one material when the flag word selects
// the group; its backup (BackupProperty) reads them back from a material. A controller applies
// its records every frame; a backup record applied again puts the material back.
//
// Common gate of every apply: nothing for a null material, or for a flag word that is not 0 and
// lacks the group's bit. "If present" means the shader declares the property.
//
// Each record lists its fields once in Visit, which the script binding uses to turn a record into
// a table and back.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "character/effects/PropCtrlFlags.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/render/Material.h"

namespace stalwyn::effects {

using Texture = std::shared_ptr<engine::Object>;
using render::Material;

/// Nothing acts on a null material, or when `flag` is not 0 and lacks `bit`.
inline bool Gate(uint32_t flag, const Material* material, PropCtrlFlags bit) {
    return material != nullptr && (flag == 0 || (flag & static_cast<uint32_t>(bit)) != 0);
}

struct CoatPropertyData {
    using ContentRecord = void;  // a template writes its fields by name
    bool useCoat = false;
    Color coatColor{1, 1, 1, 1};
    Texture buffTex;
    Vector4 bufferTex_ST{1, 1, 0, 0};
    float coatBaseSaturation = 1;
    Vector2 buffFlowDir{0, 0};
    float buffNoiseIntensity = 1;
    Color coatColor2{1, 1, 1, 1};
    Vector4 bufferDissolveST{1, 1, 0, 0};
    Texture screenFlowTex;
    Vector2 screenFireFlowDir{0, 0};
    Color coatDissolveEdgeColor{1, 1, 1, 1};
    float coatDissolveEdgeWidth = 0.01f;
    float coatDissolveIntensity = 1;
    float coatDissolveFactor = 1;

    explicit CoatPropertyData(bool use = false) : useCoat(use) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("useCoat", useCoat); v("coatColor", coatColor); v("buffTex", buffTex);
        v("bufferTex_ST", bufferTex_ST); v("coatBaseSaturation", coatBaseSaturation);
        v("buffFlowDir", buffFlowDir); v("buffNoiseIntensity", buffNoiseIntensity);
        v("coatColor2", coatColor2); v("bufferDissolveST", bufferDissolveST);
        v("screenFlowTex", screenFlowTex); v("screenFireFlowDir", screenFireFlowDir);
        v("coatDissolveEdgeColor", coatDissolveEdgeColor);
        v("coatDissolveEdgeWidth", coatDissolveEdgeWidth);
        v("coatDissolveIntensity", coatDissolveIntensity);
        v("coatDissolveFactor", coatDissolveFactor);
    }
};

struct FresnelProperyData {
    using ContentRecord = void;  // a template writes its fields by name
    enum class BlendMode : int32_t { Additive = 0, AlphaBlend = 1 };
    bool useFresnelLight = false;
    float fresnelPower = 0.01f;
    float fresnelIntensity = 1;
    Color fresnelColor{1, 1, 1, 1};
    BlendMode blendMode = BlendMode::Additive;

    explicit FresnelProperyData(bool use = false) : useFresnelLight(use) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("useFresnelLight", useFresnelLight); v("fresnelPower", fresnelPower);
        v("fresnelIntensity", fresnelIntensity); v("fresnelColor", fresnelColor);
        v("blendMode", blendMode);
    }
};

struct DissolvePropertyData {
    using ContentRecord = void;  // a template writes its fields by name
    enum class DissolveType : int32_t { Dissolve = 0, Cutoff = 1 };
    enum class DissolveMode : int32_t { Off = 0, Dissolve = 1, Dither = 2 };
    bool enableDissolve = false;
    DissolveType cutType = DissolveType::Dissolve;
    float cutoff = 0.5f;
    float dissolveFactor = 1;
    float dissolveEdgeWidth = 0.05f;
    Texture dissolveMaskTex;
    Vector2 dissolveMaskTiling{1, 1};
    Vector2 dissolveMaskOffset{0, 0};
    float dissolveNoiseSpeed = 0;
    bool dissolveUVSet = false;
    Texture dissolveRampTex;
    float dissolveMultiply = 0;
    bool ditherOn = false;
    float ditherAlpha = 1;
    Vector4 dissolveDir{1, 0, 0, 0};
    float dissolvePosScale = 1;
    float dissolveMaskIntensity = 1;
    float directionDissolveIntensity = 0;

    explicit DissolvePropertyData(bool enable = false) : enableDissolve(enable) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    /// The mode a material is in: its "_DissolveMode" rounded half to even and clamped to 0..2,
    /// or, for materials without it, from "_EnableDissolve" and "_DitherOn".
    static DissolveMode ReadDissolveMode(const Material* mtl);
    /// Switches the four dissolve keywords to the one of `mode` and writes "_DissolveMode" when
    /// the material has it.
    static void ApplyDissolveMode(Material* mtl, DissolveMode mode);
    template <class V> void Visit(V&& v) {
        v("enableDissolve", enableDissolve); v("cutType", cutType); v("cutoff", cutoff);
        v("dissolveFactor", dissolveFactor); v("dissolveEdgeWidth", dissolveEdgeWidth);
        v("dissolveMaskTex", dissolveMaskTex); v("dissolveMaskTiling", dissolveMaskTiling);
        v("dissolveMaskOffset", dissolveMaskOffset); v("dissolveNoiseSpeed", dissolveNoiseSpeed);
        v("dissolveUVSet", dissolveUVSet); v("dissolveRampTex", dissolveRampTex);
        v("dissolveMultiply", dissolveMultiply); v("ditherOn", ditherOn);
        v("ditherAlpha", ditherAlpha); v("dissolveDir", dissolveDir);
        v("dissolvePosScale", dissolvePosScale); v("dissolveMaskIntensity", dissolveMaskIntensity);
        v("directionDissolveIntensity", directionDissolveIntensity);
    }
};

struct ToonFXData {
    using ContentRecord = void;  // a template writes its fields by name
    static constexpr const char* kToonFXShaderName = "Corvane/Effect/ToonFX";
    bool useToonFX = false;
    /// Shader names; empty is none.
    std::string ToonFXShader;
    Color ToonLightColor{1, 1, 1, 1};
    Color ToonDarkColor{0, 0, 0, 1};
    float ShadowLineOffset = 0;
    Texture ToonMainTex;
    Vector4 ToonMainTexST{1, 1, 0, 0};
    Vector4 ToonRange{0.5f, 0.5f, 0, 0};
    bool UseCameraSpaceLight = true;
    Vector4 vsLightDir{1, 1, 1, 0};
    bool ToonFresnel = false;
    Color FresnelMainColor{1, 1, 1, 1};
    Color FresnelLightColor{1, 1, 1, 1};
    Color FresnelDarkColor{0, 0, 0, 1};
    Texture FresnelMainTex;
    Vector4 FresnelMainTexST{1, 1, 0, 0};
    float FresnelRange = 0.5f;
    float FresnelDarkPower = 0.5f;
    float FresnelDarkOffset = 0.5f;
    bool ShadowLineMask = false;
    bool RevertMask = false;
    Texture ShadowLineMaskTex;
    Vector4 ShadowLineMaskTexST{1, 1, 0, 0};
    float ShadowSharpness = 1;
    float ShadowMaskStep = 0.5f;
    Vector2 ShadowMaskFlow{0, 0};
    std::string oldShader;

    explicit ToonFXData(bool use = false) : useToonFX(use) {}
    /// `returnShader` is the shader the material goes back to while the group is off.
    void SetupMaterial(uint32_t flag, Material* mtl, const std::string& returnShader) const;
    void BackupProperty(const Material* mtl);
    /// The editor's action: the toon shader by its name.
    void setShader() { ToonFXShader = kToonFXShaderName; }
    template <class V> void Visit(V&& v) {
        v("useToonFX", useToonFX); v("ToonFXShader", ToonFXShader);
        v("ToonLightColor", ToonLightColor); v("ToonDarkColor", ToonDarkColor);
        v("ShadowLineOffset", ShadowLineOffset); v("ToonMainTex", ToonMainTex);
        v("ToonMainTexST", ToonMainTexST); v("ToonRange", ToonRange);
        v("UseCameraSpaceLight", UseCameraSpaceLight); v("vsLightDir", vsLightDir);
        v("ToonFresnel", ToonFresnel); v("FresnelMainColor", FresnelMainColor);
        v("FresnelLightColor", FresnelLightColor); v("FresnelDarkColor", FresnelDarkColor);
        v("FresnelMainTex", FresnelMainTex); v("FresnelMainTexST", FresnelMainTexST);
        v("FresnelRange", FresnelRange); v("FresnelDarkPower", FresnelDarkPower);
        v("FresnelDarkOffset", FresnelDarkOffset); v("ShadowLineMask", ShadowLineMask);
        v("RevertMask", RevertMask); v("ShadowLineMaskTex", ShadowLineMaskTex);
        v("ShadowLineMaskTexST", ShadowLineMaskTexST); v("ShadowSharpness", ShadowSharpness);
        v("ShadowMaskStep", ShadowMaskStep); v("ShadowMaskFlow", ShadowMaskFlow);
        v("oldShader", oldShader);
    }
};

struct StencilPropertyData {
    using ContentRecord = void;  // a template writes its fields by name
    bool OverrideStencil = false;
    int32_t stencilID = 0;
    /// The engine's numbering: 8 is always.
    int32_t StencilComp = 8;
    /// The engine's numbering: 0 is keep.
    int32_t StencilOp = 0;
    int32_t RenderQueueValue = 2000;

    explicit StencilPropertyData(bool override = false) : OverrideStencil(override) {}
    /// Writes the three stencil values only while the override is on; never the queue.
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void SetupMaterialRenderQueue(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("OverrideStencil", OverrideStencil); v("stencilID", stencilID);
        v("StencilComp", StencilComp); v("StencilOp", StencilOp);
        v("RenderQueueValue", RenderQueueValue);
    }
};

struct BathingFireProperyData {
    using ContentRecord = void;  // a template writes its fields by name
    bool useBathingFire = false;
    Color bathingFireColor{1, 1, 1, 1};
    Color bathingFireColorDark{0, 0, 0, 1};
    Texture rampTex;
    Vector3 lightDirOffset{0, 0, 0};

    explicit BathingFireProperyData(bool use = false) : useBathingFire(use) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("useBathingFire", useBathingFire); v("bathingFireColor", bathingFireColor);
        v("bathingFireColorDark", bathingFireColorDark); v("rampTex", rampTex);
        v("lightDirOffset", lightDirOffset);
    }
};

struct CircleColorProperyData {
    using ContentRecord = void;  // a template writes its fields by name
    bool useBathingFireCircle = false;
    Color circleFireColor{0, 0, 0, 1};
    Color circleFireDarkColor{0, 0, 0, 1};
    Color circleFireEdgeColor{0, 0, 0, 1};
    float m_CircleFresnelScale = -3;
    float m_CircleFresnelPower = 1;
    float m_CircleFresnelSpeed = 1;
    float m_CircleLerp = 0;
    float m_CircleColorOffset = 0;

    explicit CircleColorProperyData(bool use = false) : useBathingFireCircle(use) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("useBathingFireCircle", useBathingFireCircle); v("circleFireColor", circleFireColor);
        v("circleFireDarkColor", circleFireDarkColor); v("circleFireEdgeColor", circleFireEdgeColor);
        v("m_CircleFresnelScale", m_CircleFresnelScale); v("m_CircleFresnelPower", m_CircleFresnelPower);
        v("m_CircleFresnelSpeed", m_CircleFresnelSpeed); v("m_CircleLerp", m_CircleLerp);
        v("m_CircleColorOffset", m_CircleColorOffset);
    }
};

struct VolumeDissolveData {
    using ContentRecord = void;  // a template writes its fields by name
    bool enableVolumeDissolve = false;
    float volumeDissolveEdgeWidth = 0;
    Color volumeDissolveEdgeColor{1, 1, 1, 1};
    bool reverseVolumeDissolve = false;
    float dissolveTexScale = 1;
    Vector4 dissolvePosOffset{0, 0, 0, 0};
    Texture volumeDissolveTex;
    float dissolveLenthScale = 1;
    float dissolveLenth = 0;
    float dissolveWidth = 0.2f;

    explicit VolumeDissolveData(bool enable = false) : enableVolumeDissolve(enable) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("enableVolumeDissolve", enableVolumeDissolve);
        v("volumeDissolveEdgeWidth", volumeDissolveEdgeWidth);
        v("volumeDissolveEdgeColor", volumeDissolveEdgeColor);
        v("reverseVolumeDissolve", reverseVolumeDissolve); v("dissolveTexScale", dissolveTexScale);
        v("dissolvePosOffset", dissolvePosOffset); v("volumeDissolveTex", volumeDissolveTex);
        v("dissolveLenthScale", dissolveLenthScale); v("dissolveLenth", dissolveLenth);
        v("dissolveWidth", dissolveWidth);
    }
};

/// Held by both controllers, applied and restored by neither.
struct FeatureNormalData {
    using ContentRecord = void;  // a template writes its fields by name
    bool EnableFeatureNormal = false;
    float part1 = 0, part2 = 0, part3 = 0, part4 = 0;

    explicit FeatureNormalData(bool enable = false) : EnableFeatureNormal(enable) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("EnableFeatureNormal", EnableFeatureNormal); v("part1", part1); v("part2", part2);
        v("part3", part3); v("part4", part4);
    }
};

struct FXLightingPropertyData {
    using ContentRecord = void;  // a template writes its fields by name
    bool enableFXLighting = false;
    std::array<Vector4, 3> posArray{};
    std::array<Vector4, 3> colorArray{};

    explicit FXLightingPropertyData(bool enable = false) : enableFXLighting(enable) {}
    /// With the group on, fills the three light entries from the enabled effect lights and sets
    /// the global arrays "_FXLightPosWS" and "_FXLightColor".
    void SetupMaterial(uint32_t flag, Material* mtl);
    void BackupProperty(const Material* mtl);
    /// Writes the FX-lighting state of one material to the engine's debug console.
    static void DebugCheckSingleMaterial(const Material* mtl, uint32_t flags);
    template <class V> void Visit(V&& v) { v("enableFXLighting", enableFXLighting); }
};

// The five groups whose apply and backup do nothing; only the backups hold them.
struct PbrPropertyData {
    bool EnableControl = false;
    Color Tint{1, 1, 1, 1};
    float NormalScale = 1, MetallicCtrl = 0, RoughnessCtrl = 0;
    explicit PbrPropertyData(bool enable = false) : EnableControl(enable) {}
};
struct CustomRimPropertyData {
    bool EnableControl = false;
    float RimColorIntensity = 1, RimWidth = 0.7f, RimWidthSoft = 0.2f;
    explicit CustomRimPropertyData(bool enable = false) : EnableControl(enable) {}
};
struct CustomLightingPropertyData {
    bool EnableControl = false;
    float ShadowLineOffset = 0, ShadowLineSoftScale = 1;
    explicit CustomLightingPropertyData(bool enable = false) : EnableControl(enable) {}
};
struct RimDiffuseCorrectPropertyData {
    bool UseRimDiffuseCorrect = false;
    Color FresnelCorrectColor{1, 1, 1, 1};
    float FresnelCorrectWidth = 0.7f, FresnelCorrectWidthSoft = 0.2f;
    float SaturationCorrect = 0, ValueCorrect = 0, HueCorrect = 0;
    Vector4 RimDirection{1, 0, -0.2f, 0};
    explicit RimDiffuseCorrectPropertyData(bool use = false) : UseRimDiffuseCorrect(use) {}
};
struct FresnelLinePropertyData {
    bool UseFresnelLine = false;
    Color FresnelLineColor{0, 0, 0, 1};
    float FresnelLineSmooth = 0.1383853f, FresnelLineRange = 0.4507202f;
    explicit FresnelLinePropertyData(bool use = false) : UseFresnelLine(use) {}
};

struct DamagedData {
    using ContentRecord = void;  // a template writes its fields by name
    bool UseDamagedColor = false;
    float DamagedIntensity = 0;

    explicit DamagedData(bool use = false) : UseDamagedColor(use) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("UseDamagedColor", UseDamagedColor); v("DamagedIntensity", DamagedIntensity);
    }
};

struct DepthFogPropertyData {
    using ContentRecord = void;  // a template writes its fields by name
    bool enableDepthFog = false;

    explicit DepthFogPropertyData(bool enable = false) : enableDepthFog(enable) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material*) { enableDepthFog = false; }
    template <class V> void Visit(V&& v) { v("enableDepthFog", enableDepthFog); }
};

struct EmissionPropertyData {
    using ContentRecord = void;  // a template writes its fields by name
    enum class EmissiveBlendMode : int32_t { Emissive = 0, Blend = 1 };
    bool useEmissive = false;
    bool useBreath = false;
    Color emissiveColor{1, 1, 1, 1};
    float envEmissionIntensity = 0;
    float breathSpeed = 1;
    Vector4 randomRange{0, 0, 0, 0};
    float minDark = 0;
    EmissiveBlendMode emissiveBlendMode = EmissiveBlendMode::Blend;

    explicit EmissionPropertyData(bool use = false) : useEmissive(use) {}
    void SetupMaterial(uint32_t flag, Material* mtl) const;
    void BackupProperty(const Material* mtl);
    template <class V> void Visit(V&& v) {
        v("useEmissive", useEmissive); v("useBreath", useBreath); v("emissiveColor", emissiveColor);
        v("envEmissionIntensity", envEmissionIntensity); v("breathSpeed", breathSpeed);
        v("randomRange", randomRange); v("minDark", minDark);
        v("emissiveBlendMode", emissiveBlendMode);
    }
};

/// Registers the group records (and their enums) for content, each field under its Visit name.
void RegisterEffectPropertyGroupTypes();

}  // namespace stalwyn::effects
