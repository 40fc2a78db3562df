#pragma once
// Screen distortion: objects with a "DistortionV2" pass accumulate into a texture, then one
// full-screen material redraws the camera image through it. Runs only while something visible
// asks for it, for game cameras that are not UI cameras and cull something.
#include <memory>

#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::rendering {

class DistortionPass final : public render::RenderPass {
public:
    explicit DistortionPass(std::shared_ptr<engine::Object> material)
        : RenderPass("DistortionPass", 599), material_(std::move(material)) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;

    render::RenderTargetId depthTargetHandle;
    int accumulationMsaaSamples = 1;

private:
    std::shared_ptr<engine::Object> material_;
};

class DistortionRenderFeature final : public render::RendererFeature {
public:
    DistortionRenderFeature() : RendererFeature("Distortion", "DistortionRenderFeature") {}
    void Create() override;
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
    void SetupRenderPasses(render::PipelineRenderer& renderer, const render::RenderingData& data) override;
    DistortionPass* pass() const { return pass_.get(); }

private:
    std::unique_ptr<DistortionPass> pass_;
    bool enqueued_ = false;
};

}  // namespace stalwyn::rendering
