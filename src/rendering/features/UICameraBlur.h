#pragma once
// The UI-camera blur: on the UI camera, the windows with a blurred background mark their areas in
// the stencil, the camera image is blurred with a two-level dual-Kawase pyramid at half screen
// size and the blurred picture is drawn into the marked areas. Once the back-blur freezes, the
// cached picture (the shared half-screen target) is drawn instead. A second feature blurs the UI
// camera's image once per request into the 3D-in-UI snapshot.
#include <array>
#include <memory>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "rendering/features/FeatureSupport.h"

namespace stalwyn::rendering {

/// What both UI-camera passes share: the materials, the pyramid and the two-level blur.
class UICameraBlurPassBase : public render::RenderPass {
public:
    UICameraBlurPassBase(std::string name, const std::string& blurShader)
        : RenderPass(std::move(name), render::RenderPassEvent::BeforeRenderingPostProcessing),
          m_Material(std::make_shared<render::Material>(blurShader)) {}

    std::shared_ptr<render::Material> m_Material;
    BlurPyramid m_Pyramid;

protected:
    /// Blurs the camera colour at half screen size over two levels; returns the result (the up
    /// target of level 0). The other temporaries are released.
    render::RenderTargetId TwoLevelBlur(render::PipelineRenderer& r, render::CommandBuffer& cmd);
};

class UICameraBlurPass final : public UICameraBlurPassBase {
public:
    UICameraBlurPass(const std::string& blurShader, const std::string& stencilShader);
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;

    std::shared_ptr<render::Material> stencilMaterial;
    /// The corners of a window that covers the whole screen (reused every frame).
    std::vector<Vector3> _physicalFullScreenVertices = std::vector<Vector3>(4);
    bool _hasGeneratedCacheRT = false;
    /// What the last frame's marks took, in order: 0 full-screen quad, 1 graphics, 2 local quad.
    std::vector<int> lastMarks;

private:
    void DrawIntoCamera(render::PipelineRenderer& r, render::CommandBuffer& cmd, render::RenderTargetId picture);
    std::shared_ptr<engine::Object> white_;
};

class UICameraBlurJustOncePass final : public UICameraBlurPassBase {
public:
    explicit UICameraBlurJustOncePass(const std::string& blurShader)
        : UICameraBlurPassBase("UICameraBlurJustOnceRenderFeature", blurShader) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;
};

class UICameraBlurRenderFeature final : public render::RendererFeature {
public:
    UICameraBlurRenderFeature() : RendererFeature("UICameraBlur", "UICameraBlurRenderFeature") {}
    std::string _blurShader = "Hidden/Corvane/UICameraBlur";
    std::string _stencilShader = "Hidden/Corvane/UIStencil";
    std::unique_ptr<UICameraBlurPass> _blurPass;
    void Create() override;
    /// While UI blur is on, on the UI camera.
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
};

class UICameraBlurJustOnceRenderFeature final : public render::RendererFeature {
public:
    UICameraBlurJustOnceRenderFeature()
        : RendererFeature("UICameraBlurJustOnce", "UICameraBlurJustOnceRenderFeature") {}
    std::string _blurShader = "Hidden/Corvane/UICameraBlur";
    std::string _stencilShader = "Hidden/Corvane/UIStencil";
    std::unique_ptr<UICameraBlurJustOncePass> _blurPass;
    void Create() override;
    /// On the UI camera once per 3D-in-UI request (the request is then cleared).
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
};

}  // namespace stalwyn::rendering
