#pragma once
// How a character is drawn, on its root node (beside CacheUnitState and the character
// controller, with the shadow proxy child "Proxy"): outline highlight, dissolve and dither,
// darkening, fade, shadow modes, the effect proxy "ProxyEffect", per-slot material replacement
// with pooled materials, upkeep of two node-following shader values, and material animations.
// It writes into the per-renderer material instances of the skin renderers, never into shared
// assets. While at least one character effect is enabled, the main camera renderer's feature
// "HighLightEffect" is active. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "character/effects/MaterialAnimationData.h"
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace stalwyn {

class CurveAsset;

class CharacterEffect : public engine::Component {
public:
    enum class HighlightMode : int32_t { _NONE = 0, _SINGLE = 1, _DOUBLE = 2 };
    enum class ShadowState : int32_t { RealtimeShadow = 0, PlanarShadow = 1, ShadowOff = 2, SelfShadow = 3 };
    enum class DissolveMode : int32_t { Off = 0, Dissolve = 1, Dither = 2 };

    /// One eligible material instance of a skin renderer.
    struct MaterialInfo {
        int32_t m_RenderQueue = 0;
        std::shared_ptr<render::Material> m_Material;
        int32_t m_LastBlendMode = -1;
        bool m_EnableCasterShadow = true;
        bool m_isHairMaterial = false;
        Vector3 m_OldHairDir{1, 1, 1};
    };

    struct MaterialOverrideParams {
        std::string NodePath;
        std::string MatPath;
        int32_t Index = 0;
    };

    static constexpr const char* ProxyMeshNodeName = "Proxy";
    static constexpr const char* EffectProxyMeshNodeName = "ProxyEffect";

    CharacterEffect() : Component("CharacterEffect") {}
    ~CharacterEffect() override;

    // --- plain tuning fields --------------------------------------------------------------------
    float DitherAlpha = 0;
    float m_HighlightEnhancementTime = 0.5f;
    float m_HighlightEnhancementColorIntensity = 5;
    float m_MinHighlightWidth = 0.001f;
    float m_HighlightSpeed = 1;
    float m_OutSideHighlightWidth = 0.005f;
    Color m_OutSideHighlightColor{2, 0.4f, 0, 1};
    float m_OutSideAdditionalHighlightWidth = 0.003f;
    Color m_OutSideAdditionalHighlightColor{1.74f, 0.048f, 0.23f, 1};
    std::shared_ptr<CurveAsset> m_OpacityCurve;
    float m_Opacity = 1;

    static float _ditherDistanceFromClip;
    static float _ditherClipPlane;

    // --- operations -----------------------------------------------------------------------------
    void ToFront() { SetOffset(1); }
    void ToBack() { SetOffset(-1); }
    void ResetPos() { SetOffset(0); }
    /// "_ClipZOffset" = -dis into every recorded material.
    void SetOffset(float dis);
    void RefreshMaterial();
    static void RefreshRenderFeatureState();
    /// Stores the requested mode; the next frame applies it.
    void EnableHighLight(HighlightMode mode) { m_HighlightMode = mode; }
    void ResetHighLight();
    void SetLightDirMirrorByScaleX(float scaleX);
    void OverrideMaterial(const std::vector<MaterialOverrideParams>& paramsArray);
    void RevertMaterial();
    void RefreshProxyMeshState(bool enable);
    void SetProxyMeshMaterial(const std::string& materialPath);
    void SetProxyMeshMaterial(const std::shared_ptr<render::Material>& material);
    void ClearProxyMeshMaterial();
    void SetShadowState(ShadowState state);
    void SetShadowState(int32_t index) { SetShadowState(static_cast<ShadowState>(index)); }
    void SetGroundOffset(float groundOffset);
    void RefreshShadowState() { ApplyShadowState(); }

    float DarkPercent() const { return m_darkstate; }
    void setDarkPercent(float value);
    bool enableDissolve() const { return m_EnableDissolve; }
    void setEnableDissolve(bool value);
    float m_Dissolve() const { return dissolve; }
    void setM_Dissolve(float value);
    bool MeshActive() const { return _meshActive; }
    void setMeshActive(bool value);
    bool enableOpacity() const { return m_EnableOpacity; }
    void setEnableOpacity(bool value);

    // --- material animation ---------------------------------------------------------------------
    /// Plays a copy of a pooled material animation (the path must have been loaded into the
    /// data-asset pool); the copy is held until the animation stops, then given back.
    void PlayMaterialAnimationByPath(const std::string& assetPath, float time);
    void PlayMaterialAnimation(const std::shared_ptr<MaterialAnimationData>& aniData, float time);
    void StopMaterialAnimation();
    bool materialAnimationPlaying() const { return _matAniPlaying; }

    // --- internals, public for the neighbours and tests -----------------------------------------
    std::shared_ptr<render::SkinnedMeshRenderer> GetProxyMeshRenderer();
    std::shared_ptr<render::SkinnedMeshRenderer> GetEffectProxyMeshRenderer(bool createWhenMissing);
    /// The automatic rule; `dither` receives the dither factor when the camera is close.
    DissolveMode GetAutoDissolveMode(float& dither) const;
    void ApplyDissolveMode(DissolveMode mode);
    static void ApplyDissolveMode(render::Material* material, DissolveMode mode);
    bool CheckAndChangeDissolveKeyWord(float& dither);
    void UpdateDither();
    /// The skin renderers, computed afresh.
    std::vector<std::shared_ptr<render::SkinnedMeshRenderer>> SkinRenderers() const;
    const std::vector<MaterialInfo>& materials() const { return m_Materials; }
    HighlightMode highlightMode() const { return m_HighlightMode; }
    ShadowState shadowState() const { return _shadowState; }

    /// Enabled character effects of the whole process.
    static int32_t s_ScriptCount;
    /// The client's shutdown (and the application quitting): the count back to 0.
    static void ResetScriptCount();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct _MatAniRuntimeGroup {
        std::shared_ptr<const MatAniGroupData> Group;
        std::weak_ptr<render::SkinnedMeshRenderer> Renderer;
        std::weak_ptr<render::Material> Material;
        std::map<std::string, MaterialDefaultValue> Defaults;
    };

    void HighlightStep();
    void FadeStep();
    void NodeFollowingStep();
    void MaterialAnimationStep();
    void BuildRuntimeBindings(const MaterialAnimationData& aniData);
    void RecoverMatAniDefaults();
    void ApplyFadeSwitch();
    void SwitchToAlphaBlend(MaterialInfo& info);
    void ResetRecord(MaterialInfo& info);
    static void ApplyBlendMethod(MaterialInfo& info, int32_t method, bool resetQueue);
    void ApplyShadowState();
    void WriteDarkPercent();

    std::vector<MaterialInfo> m_Materials;
    float m_darkstate = 0;
    float _lastUpdateDitherFactor = 3.4028235e38f;
    float dissolve = 0;
    bool m_EnableDissolve = false;
    Vector3 LastScale{1, 1, 1};
    float LastLocationHoriz = 0;
    HighlightMode m_HighlightMode = HighlightMode::_NONE;
    HighlightMode m_LastHighlightMode = HighlightMode::_NONE;
    double m_HighlightStartTime = 0;
    std::vector<_MatAniRuntimeGroup> _matAniGroups;
    bool _matAniPlaying = false;
    float _matAniDuration = 1;
    float _matAniElapsed = 0;
    /// The pooled copy a path-started animation plays from, held until it stops.
    std::shared_ptr<engine::ScriptableObject> _matAniPooled;
    std::shared_ptr<MaterialAnimationData> _matAniData;
    std::map<render::Renderer*, std::pair<std::weak_ptr<render::Renderer>, std::vector<std::shared_ptr<render::Material>>>>
        _originalMaterials;
    std::vector<std::shared_ptr<render::Material>> _replacedMaterial;
    std::vector<std::weak_ptr<render::Renderer>> m_MeshRenderers;
    bool _meshActive = true;
    bool m_EnableOpacity = false;
    double m_OpacityStartTime = 0;
    std::weak_ptr<render::SkinnedMeshRenderer> _proxyMeshRenderer;
    std::weak_ptr<render::SkinnedMeshRenderer> _effectProxyMeshRenderer;
    std::shared_ptr<render::Material> _proxyMeshMaterial;
    ShadowState _shadowState = ShadowState::RealtimeShadow;
};

void RegisterCharacterEffectType();

}  // namespace stalwyn
