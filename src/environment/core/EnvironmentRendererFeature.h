#pragma once
// The renderer feature of the environment: while it exists it holds the weather-mask manager on
// the pipeline's callbacks, and it enqueues the caster pass that draws the weather mask of each
// camera that uses one this frame (before shadows).
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::environment {

class WeatherMaskCasterPass : public render::RenderPass {
public:
    WeatherMaskCasterPass(int passEvent, std::shared_ptr<render::Material> material)
        : RenderPass("WeatherMaskCasterPass", passEvent), m_PrefilterMaterial(std::move(material)) {}

    std::shared_ptr<render::Material> m_PrefilterMaterial;

    static bool Setup(const render::RenderingData& data);
    void Execute(render::PipelineRenderer& renderer, render::CommandBuffer& cmd, const render::RenderingData& data) override;
    void Release() {}
};

class EnvironmentRendererFeature : public render::RendererFeature {
public:
    EnvironmentRendererFeature() : RendererFeature("EnvironmentRendererFeature", "EnvironmentRendererFeature") {}
    ~EnvironmentRendererFeature() override;

    /// The pre-filter shader's name (empty: the pass blits without a material of its own).
    std::string m_WeatherMaskPreFilterShader;
    std::unique_ptr<WeatherMaskCasterPass> m_WeatherMaskCasterPass;
    std::shared_ptr<render::Material> m_WeatherMaskPreFilterMtr;

    void Create() override;
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
    void Dispose() override;

private:
    bool holding_ = false;
};

}  // namespace stalwyn::environment
