/*
 * Draws a text through a queued pass rather than its own renderer. RenderGlow prepares the texture
 * and the pass and turns the renderer off; the camera callback set in OnEnable then queues the
 * pass, and LateUpdate puts the texture on the material the pass draws with.
 */
#include "rendering/features/TextGlow.h"

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/ui/display/DisplayObjectInfo.h"

namespace stalwyn::rendering {

void TextGlowPass::Execute(render::PipelineRenderer&, render::CommandBuffer& cmd, const render::RenderingData&) {
    // The pass's own profiling scope ("TextGlow") wraps the draw.
    if (auto renderer = meshRenderer.lock()) cmd.DrawRenderer(renderer.get(), renderer->sharedMaterial().get());
}

void TextGlow::OnEnable() {
    // The callback captures this, so OnDisable has to remove it; left registered, it could run on
    // a destroyed component.
    beginCamera_ = render::RenderPipeline::AddBeginCameraRendering([this](engine::Camera& camera) {
        if (!isInited || !textGlowPass) return;
        // For layer 5 the test is against 1 << 5 = 32; a camera whose mask lacks that bit skips
        // the text.
        if ((camera.cullingMask & (1 << node()->layer())) == 0) return;
        const auto asset = render::GraphicsSettings::currentRenderPipeline();
        render::RenderPipeline::RendererFor(asset.get()).EnqueuePass(textGlowPass.get());
    });
}

void TextGlow::OnDisable() {
    render::RenderPipeline::RemoveCallback(beginCamera_);
    beginCamera_ = 0;
}

void TextGlow::RenderGlow() {
    Init();
    if (auto renderer = meshRenderer.lock()) renderer->setEnabled(false);
}

void TextGlow::DropTexture() {
    // The early return lets OnDestroy call this even when Init never ran.
    if (!renderTexture) return;
    renderTexture->Release();
    engine::Object::DestroyImmediate(renderTexture);
    renderTexture.reset();
}

void TextGlow::Init() {
    DropTexture();
    renderTexture = std::make_shared<engine::RenderTexture>(1024, 1024, 0);
    renderTexture->Create();
    // A repeat call ends here with a fresh texture but the same pass, so a pointer already queued
    // stays valid.
    if (isInited) return;
    auto renderer = node()->GetComponent<render::MeshRenderer>();
    meshRenderer = renderer;
    displayObjectInfo = node()->GetComponent<ui::DisplayObjectInfo>();
    textGlowPass = std::make_unique<TextGlowPass>(renderer);
    isInited = true;
}

void TextGlow::LateUpdate() {
    if (!renderTexture) return;
    // The renderer's own instance takes the shared slot, so the pass draws with it.
    if (auto renderer = meshRenderer.lock())
        if (auto material = renderer->material()) material->SetTexture("_MainTex", renderTexture);
}

void TextGlow::OnDestroy() {
    DropTexture();
    textGlowPass.reset();
}

void RegisterTextGlowType() { reflect::Class<TextGlow>("TextGlow").Base<engine::Component>(); }

}  // namespace stalwyn::rendering
