#pragma once
// Screen captures handed to their owners: the shared half-screen target of RtManager (the
// broken-screen capture and the UI-camera blur cache), the broken-screen capture pass on the
// main camera, and CameraCapture, which copies the main camera's colour once into
// "_CaptureColorTexture" for effects the scripts start.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::rendering {

/// The shared half-screen target: (screen width / 2) x (screen height / 2), no depth, bilinear.
/// Its texture comes from the pipeline's pool, so a release and a new request within a frame
/// reuse the same texture.
class RtManager {
public:
    static bool NeedRenderScreenBroken();
    static void setNeedRenderScreenBroken(bool need);
    /// The target, created on first use.
    static std::shared_ptr<engine::RenderTargetHandle> GetCachedRt_HalfScreen();
    static void CreateCachedRt_HalfScreen();
    /// Releases and forgets it; nothing when none.
    static void ReleaseCachedRt_HalfScreen();
    /// The target now, or null (no creation).
    static std::shared_ptr<engine::RenderTargetHandle> cached();
    static void Reset();
};

enum class ECaptureState { _NONE = 0, _CAPTURE = 1, _USING = 2 };

/// The main camera's colour, captured once before post-processing of the frame after Capture.
class CameraCapture {
public:
    static constexpr const char* kGlobalTexture = "_CaptureColorTexture";

    /// State _CAPTURE; the previous texture returns to the pool; a new one of the main camera's
    /// pixel size (B10G11R11) is bound as "_CaptureColorTexture". Without a main camera the state
    /// is entered with no texture.
    static void Capture();
    /// State _NONE; the texture returns to the pool and the global is cleared.
    static void ReleaseCapture();
    static ECaptureState captureState();
    static void setCaptureState(ECaptureState state);
    static std::shared_ptr<engine::RenderTexture> renderTexture();
    /// Whether a capture was asked for and not released.
    static bool capturing() { return captureState() != ECaptureState::_NONE; }
    static std::shared_ptr<engine::RenderTexture> texture() { return renderTexture(); }
};

class CaptureRenderPass final : public render::RenderPass {
public:
    static constexpr const char* m_ProfilerTag = "CapturePass";
    CaptureRenderPass() : RenderPass("CaptureRenderPass", render::RenderPassEvent::BeforeRenderingPostProcessing) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;
};

class CaptureRendererFeature final : public render::RendererFeature {
public:
    CaptureRendererFeature() : RendererFeature("Capture", "CaptureRendererFeature") {}
    int m_Event = render::RenderPassEvent::BeforeRenderingPostProcessing;
    std::unique_ptr<CaptureRenderPass> m_Pass;
    void Create() override { m_Pass = std::make_unique<CaptureRenderPass>(); }
    /// Cameras that do not draw the layer "UI", while a capture texture exists.
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
};

class ScreenBrokenCapturePass final : public render::RenderPass {
public:
    ScreenBrokenCapturePass() : RenderPass("ScreenBrokenCapturePass", render::RenderPassEvent::AfterRenderingOpaques) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;
    bool _hasGeneratedCacheRT = false;
};

class ScreenBrokenCaptureRenderFeature final : public render::RendererFeature {
public:
    ScreenBrokenCaptureRenderFeature() : RendererFeature("ScreenBrokenCapture", "ScreenBrokenCaptureRenderFeature") {}
    std::unique_ptr<ScreenBrokenCapturePass> _capturePass;
    void Create() override { _capturePass = std::make_unique<ScreenBrokenCapturePass>(); }
    /// The main camera, once per request.
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
};

/// The broken-screen effect on a node: asks for the capture and shows the half-screen target.
class ScreenBrokenBehaviour : public engine::Component {
public:
    ScreenBrokenBehaviour() : Component("ScreenBrokenBehaviour") {}
    static inline int s_counter = 0;
    std::shared_ptr<render::Material> _brokenMaterial;
    /// Binds the current half-screen target as "_MainTex" of every enabled one's material (a new
    /// target replaces a released one in the materials that showed it).
    static void RebindMaterials();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterScreenBrokenBehaviourType();

}  // namespace stalwyn::rendering
