#pragma once
// The render pipeline's settings asset: the stock switches and those the game adds (UI split
// rendering, size caps, bloom limits, SMAA, shadow projection control, the render-texture
// requirement table), plus the renderers it can use.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn::render {

class PipelineRenderer;

enum class BloomDownscaleMode { Half = 0, Quarter = 1 };
/// How the colour-grading lookup table is built: in display range, or in linear HDR with the
/// tonemapping inside it.
enum class ColorGradingMode { LowDynamicRange = 0, HighDynamicRange = 1 };
/// How a camera rendered below its size is scaled up (Auto: point for whole-number ratios).
enum class UpscalingFilter { Auto = 0, Linear = 1, Point = 2, FSR = 3 };

/// A pair of ints (a size).
struct Int2 {
    int x = 0, y = 0;
    bool operator==(const Int2&) const = default;
};

/// The shader requirement table the render-texture culling starts with; what it holds is the
/// rendering layer's (an opaque handle here).
class RenderTextureRequiredAssetBase : public engine::ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
};

class PipelineAsset : public engine::ScriptableObject {
public:
    explicit PipelineAsset(std::string name = "PipelineAsset") : ScriptableObject(std::move(name)) {}

    // --- stock ---------------------------------------------------------------------------------
    int msaaSampleCount = 1;
    bool supportsCameraDepthTexture = false;
    bool supportsCameraOpaqueTexture = false;
    float renderScale = 1.0f;
    bool supportsMainLightShadows = true;
    int mainLightShadowmapResolution = 2048;
    float shadowDistance = 50.0f;
    int shadowCascadeCount = 1;
    bool supportsHDR = true;
    ColorGradingMode colorGradingMode = ColorGradingMode::LowDynamicRange;
    /// Edge of the lookup table's cube (the table is size² wide and size high), 16 to 65.
    int colorGradingLutSize = 32;
    UpscalingFilter upscalingFilter = UpscalingFilter::Auto;
    /// The renderers cameras can use; the first is the default.
    std::vector<std::shared_ptr<PipelineRenderer>> renderers;

    // --- the game's switches -------------------------------------------------------------------
    bool m_SplitUIRendering = true;
    Int2 m_MaxScreenSize{2440, 1080};
    Int2 m_MaxUISize{2400, 1080};
    bool m_HalfDepthCopy = false;
    bool m_UIRGBA8 = false;
    int m_BloomMaxStep = 6;
    BloomDownscaleMode m_bloomDownScaleMode = BloomDownscaleMode::Half;
    bool m_UseSMAA = true;
    bool m_bShadowProjectionCtrl = false;
    float m_ShadowProjectionScale = 1.0f;
    float m_ShadowProjectionHorizontalOffset = 0.0f;
    float m_ShadowProjectionVerticalOffset = 0.0f;
    std::shared_ptr<RenderTextureRequiredAssetBase> mRenderTextureRequiredAsset;

    // Properties as the settings code names them.
    bool SplitUIRendering() const { return m_SplitUIRendering; }
    void setSplitUIRendering(bool v) { m_SplitUIRendering = v; }
    Int2 MaxScreenSize() const { return m_MaxScreenSize; }
    void setMaxScreenSize(Int2 v) { m_MaxScreenSize = v; }
    Int2 MaxUISzie() const { return m_MaxUISize; }
    void setMaxUISzie(Int2 v) { m_MaxUISize = v; }
    bool HalfDepthCopy() const { return m_HalfDepthCopy; }
    void setHalfDepthCopy(bool v) { m_HalfDepthCopy = v; }
    bool UIRGBA8() const { return m_UIRGBA8; }
    void setUIRGBA8(bool v) { m_UIRGBA8 = v; }
    int BloomMaxStep() const { return m_BloomMaxStep; }
    void setBloomMaxStep(int v) { m_BloomMaxStep = v; }
    BloomDownscaleMode BloomDownScaleMode() const { return m_bloomDownScaleMode; }
    void setBloomDownScaleMode(BloomDownscaleMode v) { m_bloomDownScaleMode = v; }
    bool UseSMAA() const { return m_UseSMAA; }
    void setUseSMAA(bool v) { m_UseSMAA = v; }
};

}  // namespace stalwyn::render
