#pragma once
// The switchboard through which the scripts lower or raise the cost of rendering at run time:
// anti-aliasing, effect level of detail, post-processing, planar reflection, dynamic bones,
// texture resolution, render scale, shader LOD, how the UI camera is drawn, the transparent pass,
// the depth and colour copies and three global shading switches. Most switches write straight
// into the pipeline asset, the main camera or the shader globals; a few only remember a value
// that components read (render/RenderingLodState.h). Every info and warning line goes to `Log`
// under "RenderingLodSettings". Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace stalwyn::rendering {

enum class CustomAntiAliasingType { None = 0, MSAA_2x = 2, MSAA_4x = 4, MSAA_8x = 8, SMAA = 11, FXAA = 12, TAA = 13 };
enum class RenderingLodType { Custom = 0, Low = 10, Medium = 20, High = 30 };

class RenderingLodSettings {
public:
    static constexpr const char* kTag = "RenderingLodSettings";

    // --- events -----------------------------------------------------------------------------------
    using SubscriptionId = uint64_t;
    static SubscriptionId AddEffectLodLevelChanged(std::function<void(int)> handler);
    static void RemoveEffectLodLevelChanged(SubscriptionId id);
    static SubscriptionId AddPlannarReflectionEnableStateanged(std::function<void(bool)> handler);
    static void RemovePlannarReflectionEnableStateanged(SubscriptionId id);

    // --- operations ---------------------------------------------------------------------------------
    /// Bookkeeping only.
    static void SwitchRenderingLodType(int renderingLodType);
    static int sRenderingLodType();
    /// Nothing for the stored level; else stores, raises, logs.
    static void SetEffectLodLevel(int effectLodLevel);
    static int EffectLodLevel();
    /// Nothing for the stored switch; else the main camera's post-processing flag follows.
    static void UsePostProcessing(bool usePostProcessing);
    static bool EnablePostPorcessing();
    static void SetAntiAliasing(int type);
    static void UseFullTextureResolution(bool needUse);
    static bool EnableFullFullTextureResolution();
    /// The current quality level's asset; kept within the pipeline's range 0.1 to 2.
    static void SetRenderScale(float renderScale);
    static void SetShaderLOD(int value);
    /// 2: the UI camera leaves the stack and is referred to only; 1: it is stacked again.
    static void SetUICameraMode(int mode);

    // --- read-write switches ------------------------------------------------------------------------
    static bool EnableCloseSpecular();
    static void setEnableCloseSpecular(bool value);
    static bool EnableRimLight();
    static void setEnableRimLight(bool value);
    static bool CloseEmissive();
    static void setCloseEmissive(bool value);
    static bool EnableDynamicBone();
    static void setEnableDynamicBone(bool value);
    static bool EnablePlannarReflection();
    static void setEnablePlannarReflection(bool value);
    /// Whether the forward renderer's transparent layer mask is not 0.
    static bool WillRenderTransparent();
    static void setWillRenderTransparent(bool isEnabled);
    static bool IsEnableCopyDepthPass();
    static void setIsEnableCopyDepthPass(bool value);
    static bool IsEnableCopyColorPass();
    static void setIsEnableCopyColorPass(bool value);

    /// The declared anti-aliasing type (no operation changes it).
    static CustomAntiAliasingType aaType();
    /// The transparent mask saved while the pass is off.
    static int oldTransparentLayerMask();
    /// The name a type logs under: its enumerator, else its number.
    static std::string AntiAliasingName(int type);

    /// Forgets the state: the next use reads the asset and the keywords again.
    static void Reset();
};

}  // namespace stalwyn::rendering
