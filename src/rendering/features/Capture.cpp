/*
 * Keeps two copies of the screen in one function-local static: a half-screen target shared by the
 * broken-screen components, and a capture at the main camera's pixel size. Both textures are
 * borrowed from the pipeline's pool and must go back to it. Requests are made outside the passes
 * and used up during rendering: enabling a broken-screen component raises a flag that the feature
 * lowers when it enqueues its pass, and Capture sets a state that the capture pass advances after
 * its blit. Each request thus leads to one copy.
 */
#include "rendering/features/Capture.h"

#include <algorithm>

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/device/Screen.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "rendering/features/FeatureSupport.h"

namespace stalwyn::rendering {

namespace {

// halfScreenTexture is what the pool gets back and halfScreen is the handle around it, so the two
// are set and reset together. The broken list holds raw pointers it does not own; a component has
// to leave it in OnDisable before it is destroyed.
struct CaptureStatics {
    bool needRenderScreenBroken = false;
    std::shared_ptr<render::PooledTexture> halfScreenTexture;
    std::shared_ptr<engine::RenderTargetHandle> halfScreen;
    ECaptureState state = ECaptureState::_NONE;
    std::shared_ptr<render::PooledTexture> capture;
    std::vector<ScreenBrokenBehaviour*> broken;
};

// Built on the first call, so code that runs during static initialisation still finds it
// constructed.
CaptureStatics& S() {
    static CaptureStatics s;
    return s;
}

const render::RenderTargetId& HalfScreenId() {
    static const auto id = render::RenderTargetId::Named("_CachedRt_HalfScreen");
    return id;
}

const render::RenderTargetId& CaptureId() {
    static const auto id = render::RenderTargetId::Named(CameraCapture::kGlobalTexture);
    return id;
}

// Clearing the pointer after the release keeps a second call from handing the same texture back
// twice.
void ReturnCapture() {
    if (S().capture) render::RenderPipeline::pool().Release(S().capture);
    S().capture.reset();
}

}  // namespace

// --- RtManager -----------------------------------------------------------------------------------

bool RtManager::NeedRenderScreenBroken() { return S().needRenderScreenBroken; }
void RtManager::setNeedRenderScreenBroken(bool need) { S().needRenderScreenBroken = need; }

void RtManager::CreateCachedRt_HalfScreen() {
    auto& s = S();
    // A target that exists is kept, so repeated calls are cheap and its users go on sharing one
    // texture.
    if (s.halfScreen) return;
    // Integer halving drops an odd pixel, 1921 x 1081 giving 960 x 540, and the lower bound of 1
    // keeps a tiny screen from asking for an empty texture.
    render::RenderTextureDescriptor d{std::max(1, engine::Screen::width() / 2), std::max(1, engine::Screen::height() / 2), 0,
                                      render::GraphicsFormat::Default, engine::FilterMode::Bilinear};
    s.halfScreenTexture = render::RenderPipeline::pool().Get(d);
    s.halfScreen = std::make_shared<engine::RenderTargetHandle>(s.halfScreenTexture, "_CachedRt_HalfScreen");
    // Has to follow the assignment of halfScreen, which is where RebindMaterials reads the new
    // target from.
    ScreenBrokenBehaviour::RebindMaterials();
}

std::shared_ptr<engine::RenderTargetHandle> RtManager::GetCachedRt_HalfScreen() {
    CreateCachedRt_HalfScreen();
    return S().halfScreen;
}

void RtManager::ReleaseCachedRt_HalfScreen() {
    auto& s = S();
    if (!s.halfScreen) return;
    // The pooled texture goes back whole: the handle lets go of it without marking it released,
    // so the pool can hand it out again.
    render::RenderPipeline::pool().Release(s.halfScreenTexture);
    s.halfScreenTexture.reset();
    s.halfScreen.reset();
}

std::shared_ptr<engine::RenderTargetHandle> RtManager::cached() { return S().halfScreen; }

void RtManager::Reset() {
    ReleaseCachedRt_HalfScreen();
    ReturnCapture();
    auto& s = S();
    s.needRenderScreenBroken = false;
    s.state = ECaptureState::_NONE;
    s.broken.clear();
    // The counter and the list describe the same set of enabled components, so they are emptied
    // together.
    ScreenBrokenBehaviour::s_counter = 0;
}

// --- CameraCapture -------------------------------------------------------------------------------

void CameraCapture::Capture() {
    auto& s = S();
    s.state = ECaptureState::_CAPTURE;
    // The old texture goes back before the new request, which lets the pool reuse it when the
    // descriptor matches.
    ReturnCapture();
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera) {
        // The texture bound here before has just gone back to the pool, so the global must not
        // keep pointing at it. With no texture the feature enqueues nothing, although the state is
        // _CAPTURE.
        render::Shader::SetGlobalTexture(kGlobalTexture, nullptr);
        return;
    }
    render::RenderTextureDescriptor d{std::max(1, camera->pixelWidth()), std::max(1, camera->pixelHeight()), 0,
                                      render::GraphicsFormat::B10G11R11, engine::FilterMode::Bilinear};
    s.capture = render::RenderPipeline::pool().Get(d);
    render::Shader::SetGlobalTexture(kGlobalTexture, s.capture);
}

void CameraCapture::ReleaseCapture() {
    S().state = ECaptureState::_NONE;
    ReturnCapture();
    render::Shader::SetGlobalTexture(kGlobalTexture, nullptr);
}

ECaptureState CameraCapture::captureState() { return S().state; }
void CameraCapture::setCaptureState(ECaptureState state) { S().state = state; }
std::shared_ptr<engine::RenderTexture> CameraCapture::renderTexture() { return S().capture; }

void CaptureRendererFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    if (!m_Pass || CullsUILayer(data.cameraData) || !CameraCapture::renderTexture()) return;
    // Copied on each call, so a changed m_Event takes effect the next time the pass is enqueued.
    m_Pass->renderPassEvent = m_Event;
    renderer.EnqueuePass(m_Pass.get());
}

void CaptureRenderPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) {
    static const int tag = render::PipelineId(m_ProfilerTag);
    // In _USING nothing is copied: the state is looked at before the main camera is looked up.
    if (CameraCapture::captureState() != ECaptureState::_CAPTURE || !CameraCapture::renderTexture()) return;
    auto main = CameraStaticFunction::GetMainCamera();
    // The feature enqueues this pass for other cameras too; they return here and leave the state
    // at _CAPTURE, so the request waits for the main camera.
    if (!main || data.cameraData.camera != main.get()) return;
    cmd.BeginSample(tag);
    cmd.Blit(r.cameraColorTarget(), CaptureId());
    cmd.EndSample(tag);
    // The pass is still enqueued while the texture exists, but it returns early until the state is
    // _CAPTURE again.
    CameraCapture::setCaptureState(ECaptureState::_USING);
}

// --- broken screen -------------------------------------------------------------------------------

void ScreenBrokenCaptureRenderFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    if (!_capturePass || !RtManager::NeedRenderScreenBroken()) return;
    auto main = CameraStaticFunction::GetMainCamera();
    if (!main || data.cameraData.camera != main.get()) return;
    // The pass sets this after its copy and would skip every later request if it were not lowered
    // here.
    _capturePass->_hasGeneratedCacheRT = false;
    renderer.EnqueuePass(_capturePass.get());
    // Lowered only once the main camera has enqueued the pass; while another camera renders, the
    // request stays pending.
    RtManager::setNeedRenderScreenBroken(false);
}

void ScreenBrokenCapturePass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData&) {
    if (_hasGeneratedCacheRT) return;
    // The blit addresses the target by name, so the target is created first if it was released
    // after the request.
    RtManager::CreateCachedRt_HalfScreen();
    cmd.Blit(r.cameraColorTarget(), HalfScreenId());
    _hasGeneratedCacheRT = true;
}

void ScreenBrokenBehaviour::RebindMaterials() {
    const auto handle = S().halfScreen;
    for (auto* b : S().broken)
        if (b->_brokenMaterial) b->_brokenMaterial->SetTexture("_MainTex", handle ? handle->rt() : nullptr);
}

void ScreenBrokenBehaviour::OnEnable() {
    ++s_counter;
    // Registration comes before the target is asked for: if that call creates it, RebindMaterials
    // already reaches this component. The bind below covers a target that existed before.
    S().broken.push_back(this);
    RtManager::setNeedRenderScreenBroken(true);
    if (_brokenMaterial) _brokenMaterial->SetTexture("_MainTex", RtManager::GetCachedRt_HalfScreen()->rt());
}

void ScreenBrokenBehaviour::OnDisable() {
    auto& list = S().broken;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The last component to be disabled releases the shared target. After a Reset the counter may
    // already be 0 while components are still enabled; the resulting -1 is put back to 0 so that
    // later enables count correctly.
    if (--s_counter <= 0) {
        s_counter = 0;
        RtManager::ReleaseCachedRt_HalfScreen();
    }
}

void RegisterScreenBrokenBehaviourType() {
    reflect::Class<ScreenBrokenBehaviour>("ScreenBrokenBehaviour")
        .Base<engine::Component>()
        .Field("_brokenMaterial", &ScreenBrokenBehaviour::_brokenMaterial);
}

}  // namespace stalwyn::rendering
