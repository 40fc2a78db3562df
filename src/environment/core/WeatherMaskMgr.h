#pragma once
// The one manager that gives every camera its environment: it keeps the registered environment
// sources, picks one per camera when the camera begins rendering, records the source's global
// values on a pooled command buffer and executes it, and owns one weather-mask renderer per
// camera whose source asks for the mask. A camera without a source gets fixed default values:
// those are recorded once and the same buffer is executed for each such camera, so the globals it
// writes, and their order, are those of recording them afresh. It subscribes to the render pipeline's begin-camera,
// end-camera and end-frame callbacks while at least one environment renderer feature holds it.
#include <memory>
#include <vector>

#include "environment/core/IWeatherDriver.h"
#include "environment/core/WeatherMaskRenderer.h"
#include "platform/engine/Component.h"
#include "platform/render/pipeline/CommandBuffer.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn::environment {

class WeatherMaskMgr {
public:
    struct RendererData {
        std::weak_ptr<engine::Camera> camera;
        std::unique_ptr<WeatherMaskRenderer> renderer;
        float lastUpdateTime = 0.0f;
    };

    static WeatherMaskMgr& Instance();

    /// Takes a hold on the pipeline callbacks (subscribed at the first hold).
    void Init();
    /// Gives a hold back; at the last one the callbacks go and every renderer is released.
    void Release();
    bool initialised() const { return m_Init; }

    void EnableDriver(const std::shared_ptr<engine::Component>& source);
    void DisableDriver(const std::shared_ptr<engine::Component>& source);
    engine::Component* SelectDriverByCamera(const engine::Camera* camera) const;
    int CheckAndCreateOrGetRenderer(engine::Camera* camera, bool create);
    WeatherMaskRenderer* GetRender(const engine::Camera* camera) const;
    /// Whether the camera's renderer is in use this frame (the caster pass goes in then).
    bool Setup(const engine::Camera* camera) const;
    void Execute(const engine::Camera* camera, const engine::Object* material);

    void OnBeginCameraRendering(engine::Camera& camera);
    void OnEndCameraRendering(engine::Camera& camera);
    void OnEndFrameRendering();

    size_t rendererCount() const { return m_Renderers.size(); }
    size_t driverCount() const { return m_Drivers.size(); }
    /// Forgets every source and renderer and drops the callbacks (the client stopping).
    void Reset();

private:
    WeatherMaskMgr() = default;
    /// The values a camera without a source gets: the mask off, then the default environment.
    const render::CommandBuffer& DefaultValues();
    bool m_Init = false;
    int holds_ = 0;
    std::vector<RendererData> m_Renderers;
    std::vector<std::weak_ptr<engine::Component>> m_Drivers;
    render::CommandBuffer defaults_{"environment defaults"};
    bool defaultsRecorded_ = false;
    render::RenderPipeline::CallbackId begin_ = 0, end_ = 0, endFrame_ = 0;
};

}  // namespace stalwyn::environment
