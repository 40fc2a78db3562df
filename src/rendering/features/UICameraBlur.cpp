/*
 * Blurs the UI camera's image with one shared two-level routine and uses the result in two ways.
 * The regular pass marks window areas with the stencil material, then draws a fresh or stored blur
 * through the stencil test, so marking has to come first. The one-shot pass copies the blur into a
 * texture handed to UIBlurManager. That manager's flags decide which pass is queued and whether
 * the stored blur is refreshed.
 */
#include "rendering/features/UICameraBlur.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/display/DisplayObjectInfo.h"
#include "platform/ui/text/MeshGraphics.h"
#include "rendering/features/Capture.h"
#include "ui/UIManager.h"
#include "ui/blur/UIBlurManager.h"

namespace stalwyn::rendering {

namespace {

// Both materials take this one reference: the marks are made with it and the blurred picture is
// tested for equality against it, so the two uses must not drift apart.
constexpr int kStencilRef = 4;
constexpr int kCompareEqual = 3;

bool IsUICamera(const render::RenderingData& data) {
    auto ui = UIManager::GetWidgetUICamera();
    return ui && data.cameraData.camera == ui.get();
}

// Storing and redrawing the blur both go through this id, which is how a later frame finds the
// picture an earlier one saved.
const render::RenderTargetId& HalfScreenId() {
    static const auto id = render::RenderTargetId::Named("_CachedRt_HalfScreen");
    return id;
}

}  // namespace

// Material pass 0 shrinks, pass 1 enlarges. On a 1920 x 1080 screen level 0 is 960 x 540 and level
// 1 is 480 x 270; the smaller image is then enlarged into level 0's up target, so the result is
// 960 x 540. The clamps to 1 keep a tiny screen from asking for a zero-sized target.
render::RenderTargetId UICameraBlurPassBase::TwoLevelBlur(render::PipelineRenderer& r, render::CommandBuffer& cmd) {
    int w = std::max(1, engine::Screen::width() / 2), h = std::max(1, engine::Screen::height() / 2);
    render::RenderTargetId last = r.cameraColorTarget();
    for (int i = 0; i < 2; ++i) {
        const render::RenderTextureDescriptor d{w, h, 0, render::GraphicsFormat::Default, engine::FilterMode::Bilinear};
        cmd.GetTemporaryRT(m_Pyramid[i].down, d);
        cmd.GetTemporaryRT(m_Pyramid[i].up, d);
        cmd.Blit(last, m_Pyramid[i].down, m_Material.get(), 0);
        last = m_Pyramid[i].down;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    const auto result = m_Pyramid[0].up;
    cmd.Blit(m_Pyramid[1].down, result, m_Material.get(), 1);
    cmd.ReleaseTemporaryRT(m_Pyramid[0].down);
    cmd.ReleaseTemporaryRT(m_Pyramid[1].down);
    cmd.ReleaseTemporaryRT(m_Pyramid[1].up);
    return result;
}

UICameraBlurPass::UICameraBlurPass(const std::string& blurShader, const std::string& stencilShader)
    : UICameraBlurPassBase("UICameraBlurPass", blurShader),
      stencilMaterial(std::make_shared<render::Material>(stencilShader)),
      white_(std::make_shared<engine::RenderTexture>(1, 1, 0)) {
    stencilMaterial->SetInt("_Stencil", kStencilRef);
    white_->setName("white");
}

void UICameraBlurPass::DrawIntoCamera(render::PipelineRenderer& r, render::CommandBuffer& cmd,
                                      render::RenderTargetId picture) {
    static const int sourceTex = render::PipelineId("_SourceTex");
    cmd.SetGlobalTexture(sourceTex, picture);
    DrawFullScreenIntoCamera(r, cmd, m_Material.get(), 2);
}

void UICameraBlurPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData&) {
    static const int sourceTexId = render::Shader::PropertyToID("_SourceTex"),
                     stencilId = render::Shader::PropertyToID("_Stencil"),
                     stencilCompId = render::Shader::PropertyToID("_StencilComp");
    // Loading rather than clearing keeps the picture already drawn, which the blur reads after the
    // marks.
    cmd.SetRenderTarget(r.cameraColorTarget(), render::LoadAction::Load, render::StoreAction::Store,
                        r.cameraDepthTarget(), render::LoadAction::Load, render::StoreAction::Store);
    // Starts over on each run and gains one entry per listed link: a full-screen window followed
    // by one with graphics gives 0, 1.
    lastMarks.clear();
    for (const auto& link : UIBlurManager::WillBlurDisplayObjectInfoList()) {
        auto object = link ? link->displayObject.lock() : nullptr;
        if (UIBlurManager::TryGetPhysicalFullScreenBlurVertices(object.get(), &_physicalFullScreenVertices)) {
            stencilMaterial->SetTexture(sourceTexId, white_);
            cmd.DrawMesh(stencilMaterial.get(), 0, -1);
            lastMarks.push_back(0);
        } else if (object && object->graphics) {
            stencilMaterial->SetTexture(sourceTexId, object->graphics->texture);
            auto node = object->node();
            auto renderer = node ? node->GetComponent<render::MeshRenderer>() : nullptr;
            cmd.DrawRenderer(renderer.get(), stencilMaterial.get());
            lastMarks.push_back(1);
        } else {
            // The object's own rectangle; drawn from one reused quad, nothing made per frame.
            stencilMaterial->SetTexture(sourceTexId, white_);
            cmd.DrawMesh(stencilMaterial.get(), 0, -1);
            lastMarks.push_back(2);
        }
    }
    m_Material->SetInt(stencilId, kStencilRef);
    m_Material->SetInt(stencilCompId, kCompareEqual);
    // While the cache is not in use, each run gives back the previous half-screen target before
    // taking a new one, so the flag keeps takes and releases paired. If frames 1 and 2 blur and
    // frame 3 switches to the cache, frame 3 draws the copy saved in frame 2. Switching before a
    // copy exists draws no blur.
    if (!UIBlurManager::UseCachedRt()) {
        if (_hasGeneratedCacheRT) {
            _hasGeneratedCacheRT = false;
            RtManager::ReleaseCachedRt_HalfScreen();
        }
        const auto result = TwoLevelBlur(r, cmd);
        DrawIntoCamera(r, cmd, result);
        RtManager::GetCachedRt_HalfScreen();
        _hasGeneratedCacheRT = true;
        cmd.Blit(result, HalfScreenId());
    } else if (_hasGeneratedCacheRT) {
        DrawIntoCamera(r, cmd, HalfScreenId());
    }
}

void UICameraBlurJustOncePass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd,
                                       const render::RenderingData&) {
    static const auto snapshot = render::RenderTargetId::Named("_RtFor3DInUI");
    // The old snapshot is released before its replacement is registered below, while the manager
    // still refers to it.
    if (UIBlurManager::RtFor3DInUI()) UIBlurManager::Release3DRtForUI();
    const auto result = TwoLevelBlur(r, cmd);
    // Same size as the blur result, so the copy needs no scaling. The result is a temporary
    // target, while this texture is held by the manager beyond the pass.
    auto texture = std::make_shared<engine::RenderTexture>(std::max(1, engine::Screen::width() / 2),
                                                           std::max(1, engine::Screen::height() / 2), 0);
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->Create();
    UIBlurManager::setRtFor3DInUI(texture);
    // The handle's name has to match the snapshot id, since the blit below finds its target by
    // that name.
    UIBlurManager::setRtHandleFor3DInUI(std::make_shared<engine::RenderTargetHandle>(texture, "_RtFor3DInUI"));
    cmd.Blit(result, snapshot);
}

void UICameraBlurRenderFeature::Create() {
    _blurPass = std::make_unique<UICameraBlurPass>(_blurShader, _stencilShader);
}

void UICameraBlurRenderFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    if (_blurPass && UIBlurManager::IsOn() && IsUICamera(data)) renderer.EnqueuePass(_blurPass.get());
}

void UICameraBlurJustOnceRenderFeature::Create() {
    _blurPass = std::make_unique<UICameraBlurJustOncePass>(_blurShader);
}

void UICameraBlurJustOnceRenderFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    // A request seen on another camera, or before Create, stays pending. It is cleared as soon as
    // the pass is queued, so the next frame does not blur again.
    if (!_blurPass || !UIBlurManager::Need3DInUI() || !IsUICamera(data)) return;
    renderer.EnqueuePass(_blurPass.get());
    UIBlurManager::setNeed3DInUI(false);
}

}  // namespace stalwyn::rendering
