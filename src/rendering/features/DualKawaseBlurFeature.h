/*
 * Pairs a renderer feature with the nested pass it owns. The pass exists only after Create, which
 * builds its material from the shader name, so a changed name needs another Create. The renderer
 * receives a raw pointer to the pass, which the feature therefore has to keep alive until it has
 * been executed.
 */
#pragma once
// The dual-Kawase blur of the camera colour in place, at the start of each camera, driven by the
// blended DualKawaseBlurVolume.
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "rendering/features/FeatureSupport.h"

namespace stalwyn::rendering {

class DualKawaseBlurRenderFeature final : public render::RendererFeature {
public:
    class DualKawaseBlurPass final : public render::RenderPass {
    public:
        static constexpr const char* PROFILER_TAG = "DualKawaseBlur";
        explicit DualKawaseBlurPass(std::shared_ptr<render::Material> material)
            : RenderPass(PROFILER_TAG, render::RenderPassEvent::BeforeRendering), m_Material(std::move(material)) {}
        void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;

        std::shared_ptr<render::Material> m_Material;
        // The target names are built once with the pass; sizes are given only when Execute
        // requests the targets.
        BlurPyramid m_Pyramid;
    };

    DualKawaseBlurRenderFeature() : RendererFeature("DualKawaseBlur", "DualKawaseBlurRenderFeature") {}
    std::string m_Shader = "Hidden/Corvane/DualKawaseBlur";
    std::unique_ptr<DualKawaseBlurPass> m_Pass;

    void Create() override;
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
};

}  // namespace stalwyn::rendering
