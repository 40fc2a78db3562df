#pragma once
// The forward renderer of the headless pipeline. For each camera it enqueues its stock passes
// and its features' passes, then runs them in event order into the camera's command buffer. It
// owns the camera's colour double buffer (front and back targets that the full-screen passes
// swap), the camera depth attachment and the copied depth texture.
//
// The game's changes to the frame come from a PipelineExtension installed from above: which
// copies run, which extra passes go in, the custom post-processing steps and the uber setup.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/pipeline/PipelineMaterial.h"
#include "platform/render/pipeline/RenderPass.h"

namespace stalwyn::render {

class PipelineExtension;

/// The post-processing ping-pong: each step reads `source` and writes `dest`, then swaps.
struct PostProcessChain {
    RenderTargetId source, dest, depth;
    int remainingSteps = 0;
    void Swap() { std::swap(source, dest); }
};

/// What the post-processing pass's bloom step draws with this frame (the blended bloom settings
/// and the pyramid depth for the target).
struct BloomSettings {
    float threshold = 0.9f, intensity = 0.0f, scatter = 0.7f, clamp = 65472.0f;
    Color tint{1, 1, 1, 1};
    bool highQualityFiltering = false;
    bool quarter = false;  // the first level is a quarter of the target, not half
    int mipCount = 1;
};

/// The stock effects of the post-processing chain this frame (from the blended volumes).
struct StockPostSettings {
    enum class DepthOfFieldMode { Off = 0, Gaussian = 1, Bokeh = 2 };
    DepthOfFieldMode depthOfField = DepthOfFieldMode::Off;
    float gaussianStart = 10.0f, gaussianEnd = 30.0f, gaussianMaxRadius = 1.0f;
    bool highQualitySampling = false;
    float focusDistance = 10.0f, aperture = 5.6f, focalLength = 50.0f;
    float motionBlurIntensity = 0.0f, motionBlurClamp = 0.05f;
    int motionBlurQuality = 0;  // low, medium, high: the pass drawn
    float paniniDistance = 0.0f, paniniCropToFit = 1.0f;

    bool depthOfFieldActive() const { return depthOfField != DepthOfFieldMode::Off; }
    bool motionBlurActive() const { return motionBlurIntensity > 0.0f; }
    bool paniniActive() const { return paniniDistance > 0.0f; }
};

class PipelineRenderer {
public:
    explicit PipelineRenderer(std::string name = "ForwardRenderer");
    ~PipelineRenderer();
    PipelineRenderer(const PipelineRenderer&) = delete;
    PipelineRenderer& operator=(const PipelineRenderer&) = delete;

    const std::string& name() const { return name_; }

    /// How opaque objects are lit: in their own draw (forward), or written into the G-buffer and
    /// lit in one full-screen pass after them (deferred; base cameras only, objects that only
    /// draw forward follow in the lighting pass).
    enum class RenderingMode { Forward = 0, Deferred = 1 };
    RenderingMode renderingMode = RenderingMode::Forward;

    // --- features --------------------------------------------------------------------------------
    const std::vector<std::shared_ptr<RendererFeature>>& rendererFeatures() const { return features_; }
    /// Appends a feature (after its Create). The order is the order passes of one event go in.
    void AddFeature(std::shared_ptr<RendererFeature> feature);
    void RemoveFeature(const RendererFeature& feature);

    // --- per camera ------------------------------------------------------------------------------
    /// Queues `pass` for the camera being set up, or, from a begin-camera callback, for the camera
    /// about to be set up (it must outlive the camera's render).
    void EnqueuePass(RenderPass* pass);
    const std::vector<RenderPass*>& activePasses() const { return queue_; }
    /// Exchanges the passes queued so far with `other` (a nested camera render sets the outer
    /// camera's aside and gives them back after).
    void SwapPendingPasses(std::vector<RenderPass*>& other) { queue_.swap(other); }
    /// Sets the camera up (stock passes, features, the extension's passes) and runs the passes.
    void RenderCamera(RenderingData& data, CommandBuffer& cmd);

    // --- targets ---------------------------------------------------------------------------------
    RenderTargetId cameraColorTarget() const { return color_[front_]; }
    RenderTargetId backColorBuffer() const { return color_[1 - front_]; }
    void SwapColorBuffer() { front_ = 1 - front_; }
    RenderTargetId cameraDepthTarget() const { return depth_; }
    void SetCameraDepthTarget(RenderTargetId depth) { depth_ = depth; }
    RenderTargetId copiedDepthTexture() const { return copiedDepth_; }
    RenderTargetId opaqueTexture() const { return opaque_; }
    /// The colour double buffer's description (its size follows the camera, or a re-description).
    const RenderTextureDescriptor& colorDescriptor() const { return colorDescriptor_; }
    void ReDescribeColorBuffer(const RenderTextureDescriptor& d) { colorDescriptor_ = d; }
    const RenderTextureDescriptor& copiedDepthDescriptor() const { return copiedDepthDescriptor_; }
    const RenderTextureDescriptor& depthDescriptor() const { return depthDescriptor_; }
    void SetDepthDescriptor(const RenderTextureDescriptor& d) { depthDescriptor_ = d; }

    /// Layers the transparent objects draw from (0: the transparent pass draws nothing).
    int transparentLayerMask = -1;

    /// Whether the depth copy ran for the camera being rendered.
    bool requiresDepthCopyPass_Corvane = false;
    bool requiresOpaqueCopyPass = false;

    // --- renderer-wide values, refreshed from the pipeline asset at every base camera stack ----
    static inline bool sUISplitEnable = true;
    static inline Int2 sMaxScreenSize{2440, 1080};
    static inline Int2 sMaxUISize{2400, 1080};
    static inline bool sHalfDepthCopy = false;
    static inline bool sIsGammaCorrectEnable = true;
    static inline bool sUIRGBA8 = false;
    static inline int BloomMaxStep = 6;
    static inline render::BloomDownscaleMode BloomDownscaleMode = render::BloomDownscaleMode::Half;
    static inline bool postProcessEnabled = true;
    /// Puts the renderer-wide values back to their values before the first copy.
    static void ResetStatics();

    /// Materials of the stock passes (their keywords are recorded on the command buffer).
    const PipelineMaterial& uberMaterial() const { return uber_; }
    const PipelineMaterial& finalBlitMaterial() const { return finalBlit_; }
    const PipelineMaterial& copyMaterial() const { return copy_; }
    const PipelineMaterial& lutBuilderMaterial(bool hdr) const { return hdr ? lutHdr_ : lutLdr_; }
    const PipelineMaterial& bloomMaterial() const { return bloom_; }
    const PipelineMaterial& finalPostMaterial() const { return finalPost_; }
    const PipelineMaterial& temporalAAMaterial() const { return taa_; }
    /// The temporal anti-aliasing pass gives its material its values.
    PipelineMaterial& temporalAAMaterial() { return taa_; }
    const PipelineMaterial& stopNaNMaterial() const { return stopNaN_; }
    const PipelineMaterial& smaaMaterial() const { return smaa_; }
    const PipelineMaterial& depthOfFieldMaterial(bool bokeh) const { return bokeh ? bokeh_ : gaussian_; }
    const PipelineMaterial& motionBlurMaterial() const { return motionBlur_; }
    const PipelineMaterial& paniniMaterial() const { return panini_; }
    const PipelineMaterial& cameraMotionMaterial() const { return cameraMotion_; }
    const PipelineMaterial& deferredLightingMaterial() const { return deferredLighting_; }

    /// The output size of temporal upsampling: the fixed UI size of the current screen.
    static Int2 GetTemporalAAOutputSize();
    /// The UI buffer size for a screen: the screen scaled by min(1, max UI width / w, max UI
    /// height / h), truncated (exact integer arithmetic, so no screen is a pixel short).
    static Int2 FixedUISize(int screenWidth, int screenHeight);
    /// The motion vectors of the camera being rendered (written by the motion-vector pass).
    RenderTargetId motionVectorTexture() const { return motionVectors_; }
    /// The stock post effects of the camera being rendered.
    const StockPostSettings& stockPost() const { return stockPost_; }

    /// The colour-grading lookup table built for the camera being rendered (none: not built).
    RenderTargetId colorGradingLut() const { return lutBuilt ? lut_ : RenderTargetId{}; }
    /// The table's description for an asset (its size clamped to 16..65).
    static RenderTextureDescriptor LutDescriptor(const PipelineAsset* asset);
    /// Whether a camera needs the final post pass: FXAA, or scaling up with a filter other than
    /// linear.
    static bool NeedsFinalPostPass(const CameraData& camera, const PipelineAsset* asset);
    /// The upscaling filter an asset's setting comes to for a camera (Auto resolved).
    static UpscalingFilter ResolvedUpscalingFilter(const CameraData& camera, const PipelineAsset* asset);

    /// Whether the transparent objects draw in gamma space (the pass publishes "_IsInUICamera").
    bool m_UIGammaSpace = false;
    /// Whether the final blit's source holds linear colour (false: gamma, a split UI buffer).
    bool finalBlitIsLine = true;
    /// Whether the stock post-processing pass runs for the camera being set up.
    bool postPassEnqueued = false;
    /// Whether the final post pass (anti-aliasing, upscaling) runs after it; on the last camera
    /// of a stack it writes to the screen in place of the final blit.
    bool finalPostPassEnqueued = false;
    /// Whether the colour-grading lookup table is built for the camera being set up.
    bool lutBuilt = false;
    /// Whether the motion-vector pass runs for the camera being set up (temporal anti-aliasing
    /// or motion blur needs it).
    bool motionVectorPassEnqueued = false;

private:
    class StockPass;
    std::string name_;
    std::vector<std::shared_ptr<RendererFeature>> features_;
    std::vector<RenderPass*> queue_;
    std::vector<std::unique_ptr<StockPass>> stock_;
    RenderTargetId color_[2];
    int front_ = 0;
    RenderTargetId depth_, copiedDepth_, opaque_;
    RenderTextureDescriptor colorDescriptor_, depthDescriptor_, copiedDepthDescriptor_;
    PipelineMaterial uber_{"Hidden/Universal Render Pipeline/UberPost"};
    PipelineMaterial finalBlit_{"Hidden/Universal Render Pipeline/Blit"};
    PipelineMaterial copy_{"Hidden/Universal Render Pipeline/CopyDepth"};
    PipelineMaterial lutLdr_{"Hidden/Universal Render Pipeline/LutBuilderLdr"};
    PipelineMaterial lutHdr_{"Hidden/Universal Render Pipeline/LutBuilderHdr"};
    PipelineMaterial bloom_{"Hidden/Universal Render Pipeline/Bloom"};
    PipelineMaterial finalPost_{"Hidden/Universal Render Pipeline/FinalPost"};
    PipelineMaterial taa_{"Hidden/Universal Render Pipeline/TemporalAA"};
    PipelineMaterial stopNaN_{"Hidden/Universal Render Pipeline/Stop NaN"};
    PipelineMaterial smaa_{"Hidden/Universal Render Pipeline/SubpixelMorphologicalAntialiasing"};
    PipelineMaterial gaussian_{"Hidden/Universal Render Pipeline/GaussianDepthOfField"};
    PipelineMaterial bokeh_{"Hidden/Universal Render Pipeline/BokehDepthOfField"};
    PipelineMaterial motionBlur_{"Hidden/Universal Render Pipeline/CameraMotionBlur"};
    PipelineMaterial panini_{"Hidden/Universal Render Pipeline/PaniniProjection"};
    PipelineMaterial cameraMotion_{"Hidden/Universal Render Pipeline/CameraMotionVectors"};
    PipelineMaterial deferredLighting_{"Hidden/Universal Render Pipeline/StencilDeferred"};
    RenderTargetId lut_, motionVectors_;
    StockPostSettings stockPost_;
};

/// The game's changes to the frame, installed from above (one at a time).
class PipelineExtension {
public:
    virtual ~PipelineExtension() = default;
    /// Before each base camera's stack, after the switches were copied.
    virtual void BeginStack(const PipelineAsset&) {}
    /// Per camera, before its setup: evaluates what the camera blends (volumes) and adjusts data.
    virtual void BeginCamera(RenderingData&) {}
    /// Whether the opaque-texture copy and the depth copy may run (the stock asks decided they
    /// are wanted).
    virtual bool AllowOpaqueCopy(const RenderingData&) { return true; }
    virtual bool AllowDepthCopy(const RenderingData&) { return true; }
    /// At the camera's setup, when the renderer would build the colour-grading lookup table:
    /// whether it does (false: the table's pass is left out). May record onto the camera's
    /// buffer ahead of its passes.
    virtual bool ConfigureColorGrading(PipelineRenderer&, CommandBuffer&, const RenderingData&) { return true; }
    /// After the stock passes and the features are enqueued.
    virtual void SetupRenderer(PipelineRenderer&, RenderingData&) {}
    /// The stock post effects of this frame for the camera (depth of field, motion blur, panini).
    virtual void SetupStockPost(const RenderingData&, StockPostSettings&) {}
    /// The bloom of this frame for a post-processing target of that size; false: no bloom.
    virtual bool SetupBloom(const RenderingData&, int /*width*/, int /*height*/, BloomSettings&) { return false; }
    /// Steps the post-processing pass counts before it starts.
    virtual int CustomPostSteps(const RenderingData&) { return 0; }
    /// The custom steps at the head of the post-processing chain.
    virtual void RunCustomPost(PipelineRenderer&, CommandBuffer&, const RenderingData&, PostProcessChain&) {}
    /// The uber material's setup (tonemapping, chromatic aberration).
    virtual void SetupUber(PipelineRenderer&, CommandBuffer&, const RenderingData&) {}
};

}  // namespace stalwyn::render
