/*
 * Connects the renderer to the shared weather-mask manager, which does the actual work for each
 * camera. Create takes one hold on the manager and builds the pass, AddRenderPasses enqueues it
 * when the manager accepts the camera, and Dispose gives the hold back.
 */
#include "environment/core/EnvironmentRendererFeature.h"

#include "environment/core/WeatherMaskMgr.h"
#include "platform/render/pipeline/RenderingData.h"

namespace stalwyn::environment {

bool WeatherMaskCasterPass::Setup(const render::RenderingData& data) {
    return WeatherMaskMgr::Instance().Setup(data.cameraData.camera);
}

void WeatherMaskCasterPass::Execute(render::PipelineRenderer&, render::CommandBuffer&, const render::RenderingData& data) {
    WeatherMaskMgr::Instance().Execute(data.cameraData.camera, m_PrefilterMaterial.get());
}

EnvironmentRendererFeature::~EnvironmentRendererFeature() { Dispose(); }

void EnvironmentRendererFeature::Create() {
    // A re-created feature keeps its one hold on the manager.
    if (!holding_) {
        WeatherMaskMgr::Instance().Init();
        holding_ = true;
    }
    if (!m_WeatherMaskPreFilterShader.empty())
        m_WeatherMaskPreFilterMtr = std::make_shared<render::Material>(m_WeatherMaskPreFilterShader);
    // Built after the material because the pass takes its own reference to it; with no shader name
    // ever set, that reference is null.
    m_WeatherMaskCasterPass = std::make_unique<WeatherMaskCasterPass>(render::RenderPassEvent::BeforeRenderingShadows,
                                                                      m_WeatherMaskPreFilterMtr);
}

void EnvironmentRendererFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    // The renderer gets a raw pointer; the feature keeps ownership of the pass.
    if (m_WeatherMaskCasterPass && WeatherMaskCasterPass::Setup(data)) renderer.EnqueuePass(m_WeatherMaskCasterPass.get());
}

void EnvironmentRendererFeature::Dispose() {
    // Makes a repeated call harmless, as the destructor calls Dispose again: one Init is matched
    // by one Release.
    if (!holding_) return;
    holding_ = false;
    WeatherMaskMgr::Instance().Release();
}

}  // namespace stalwyn::environment
