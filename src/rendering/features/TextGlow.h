#pragma once
// Text glow: a UI text whose own renderer is switched off and drawn instead by a pass of its own
// for every game camera that sees its layer; its material shows a 1024 x 1024 glow texture as
// "_MainTex".
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::render {
class MeshRenderer;
}
namespace stalwyn::ui {
class DisplayObjectInfo;
}

namespace stalwyn::rendering {

class TextGlowPass final : public render::RenderPass {
public:
    explicit TextGlowPass(std::weak_ptr<render::MeshRenderer> renderer)
        : RenderPass("TextGlow", render::RenderPassEvent::AfterRenderingOpaques), meshRenderer(std::move(renderer)) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;
    std::weak_ptr<render::MeshRenderer> meshRenderer;
};

class TextGlow : public engine::Component {
public:
    TextGlow() : Component("TextGlow") {}
    std::shared_ptr<engine::RenderTexture> renderTexture;
    std::weak_ptr<render::MeshRenderer> meshRenderer;
    std::weak_ptr<ui::DisplayObjectInfo> displayObjectInfo;
    bool isInited = false;
    std::unique_ptr<TextGlowPass> textGlowPass;

    /// Init, then the text's own renderer off.
    void RenderGlow();
    /// A new glow texture (the previous one destroyed); the first call also takes the renderer
    /// and the display-object link and makes the pass.
    void Init();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void DropTexture();
    render::RenderPipeline::CallbackId beginCamera_ = 0;
};

void RegisterTextGlowType();

}  // namespace stalwyn::rendering
