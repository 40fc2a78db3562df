/*
 * Chooses an environment source for a camera as it begins rendering and sends that source's global
 * shader values to the pipeline. Sources register as weak references, and their registration order
 * matters to the choice. If the chosen source enables the mask, the camera gets its own mask
 * renderer, whose Execute later in the same camera's rendering draws and publishes the mask. The
 * end-camera callback closes that renderer's frame, and the end-frame callback frees what dead or
 * idle cameras leave behind.
 */
#include "environment/core/WeatherMaskMgr.h"

#include <algorithm>

#include "environment/core/EnvironmentDriver.h"
#include "environment/scene/SimpleEnvParams.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/weather/RenderContext.h"

namespace stalwyn::environment {

namespace {
float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

/// Base game cameras and scene-view cameras get a source and a mask; overlay game cameras,
/// previews and reflections neither.
bool Eligible(const engine::Camera& camera) {
    using Type = engine::Camera::Type;
    if (camera.cameraType == Type::SceneView) return true;
    return camera.cameraType == Type::Game && camera.renderType == engine::Camera::RenderType::Base;
}

/// The layers a camera's source may sit on: a game camera's volume layers, every layer for the
/// scene view.
int SourceLayers(const engine::Camera& camera) {
    return camera.cameraType == engine::Camera::Type::SceneView ? -1 : camera.volumeLayerMask;
}
}  // namespace

WeatherMaskMgr& WeatherMaskMgr::Instance() {
    static WeatherMaskMgr mgr;
    return mgr;
}

void WeatherMaskMgr::Init() {
    // Counted before the early return, so that a second Init also needs its own Release: after two
    // calls, the first Release only lowers the count to 1.
    ++holds_;
    if (m_Init) return;
    using P = render::RenderPipeline;
    begin_ = P::AddBeginCameraRendering([this](engine::Camera& c) { OnBeginCameraRendering(c); });
    end_ = P::AddEndCameraRendering([this](engine::Camera& c) { OnEndCameraRendering(c); });
    endFrame_ = P::AddEndFrameRendering([this](const auto&) { OnEndFrameRendering(); });
    m_Init = true;
}

void WeatherMaskMgr::Release() {
    if (!m_Init) return;
    if (holds_ > 0 && --holds_ > 0) return;
    m_Init = false;
    using P = render::RenderPipeline;
    P::RemoveCallback(begin_);
    P::RemoveCallback(end_);
    P::RemoveCallback(endFrame_);
    begin_ = end_ = endFrame_ = 0;
    for (auto& r : m_Renderers) r.renderer->Release();
    m_Renderers.clear();
}

void WeatherMaskMgr::Reset() {
    // A count of 1 makes the following Release the last one, however many holds were taken.
    holds_ = 1;
    Release();
    // Release returns before touching the count when the callbacks aren't subscribed, which would
    // leave the 1 set above and make the next Init count to 2.
    holds_ = 0;
    m_Drivers.clear();
}

void WeatherMaskMgr::EnableDriver(const std::shared_ptr<engine::Component>& source) {
    if (!source) return;
    // A source is listed once; registering it again keeps its earlier place, which
    // SelectDriverByCamera depends on.
    for (const auto& d : m_Drivers)
        if (d.lock() == source) return;
    m_Drivers.push_back(source);
}

void WeatherMaskMgr::DisableDriver(const std::shared_ptr<engine::Component>& source) {
    // Entries whose component is already gone are dropped along with the requested one.
    std::erase_if(m_Drivers, [&](const auto& d) {
        auto l = d.lock();
        return !l || l == source;
    });
}

// The first usable source in registration order is the candidate, and only a later one on layer 0
// can replace it: either the candidate is on another layer, or the later one is an
// EnvironmentDriver and the candidate is not. Between two equals the earlier stays. The result is
// a plain pointer that keeps nothing alive, so it must not be stored.
engine::Component* WeatherMaskMgr::SelectDriverByCamera(const engine::Camera* camera) const {
    if (!camera || m_Drivers.empty()) return nullptr;
    if (!Eligible(*camera)) return nullptr;
    const int filter = SourceLayers(*camera);
    engine::Component* choice = nullptr;
    for (const auto& weak : m_Drivers) {
        auto source = weak.lock();
        if (!source || !source->IsAlive() || !source->node() || !source->node()->IsAlive()) continue;
        const int layer = source->node()->layer();
        // The range test has to come before the shift, which is undefined for a negative count or
        // one above 31.
        if (layer < 0 || layer > 31 || !(filter & (1 << layer))) continue;
        if (!choice) {
            choice = source.get();
            continue;
        }
        if (layer != 0) continue;
        const bool choiceOnZero = choice->node()->layer() == 0;
        const bool laterIsDriver = dynamic_cast<EnvironmentDriver*>(source.get()) != nullptr;
        const bool choiceIsDriver = dynamic_cast<EnvironmentDriver*>(choice) != nullptr;
        if (!choiceOnZero || (laterIsDriver && !choiceIsDriver)) choice = source.get();
    }
    return choice;
}

// Returns an index into m_Renderers, or -1 when there is no entry and none may be made. The index
// holds only until the list next changes, as OnEndFrameRendering can erase entries.
int WeatherMaskMgr::CheckAndCreateOrGetRenderer(engine::Camera* camera, bool create) {
    if (!camera) return -1;
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        if (m_Renderers[i].camera.lock().get() == camera) return static_cast<int>(i);
    if (!create || !Eligible(*camera)) return -1;
    RendererData data;
    data.camera = camera->sharedAs<engine::Camera>();
    data.renderer = std::make_unique<WeatherMaskRenderer>(RenderingLayerMaskDef::WeatherMask);
    data.lastUpdateTime = Now();
    m_Renderers.push_back(std::move(data));
    return static_cast<int>(m_Renderers.size() - 1);
}

WeatherMaskRenderer* WeatherMaskMgr::GetRender(const engine::Camera* camera) const {
    if (!camera) return nullptr;
    for (const auto& r : m_Renderers)
        if (r.camera.lock().get() == camera) return r.renderer.get();
    return nullptr;
}

bool WeatherMaskMgr::Setup(const engine::Camera* camera) const {
    const WeatherMaskRenderer* r = GetRender(camera);
    return r && r->Setup();
}

void WeatherMaskMgr::Execute(const engine::Camera* camera, const engine::Object* material) {
    if (WeatherMaskRenderer* r = GetRender(camera)) r->Execute(camera, material);
}

const render::CommandBuffer& WeatherMaskMgr::DefaultValues() {
    // Made of constants only, so recording them once is recording them every time.
    if (!defaultsRecorded_) {
        defaults_.Clear();
        WeatherMaskRenderer::SetWeatherMaskOff(defaults_);
        SimpleEnvParams::ApplyDefault(defaults_);
        defaultsRecorded_ = true;
    }
    return defaults_;
}

void WeatherMaskMgr::OnBeginCameraRendering(engine::Camera& camera) {
    engine::Component* chosen = SelectDriverByCamera(&camera);
    // A null choice and a component that isn't a weather driver both end up null here and get the
    // defaults.
    auto* source = dynamic_cast<IWeatherDriver*>(chosen);
    if (!source) {
        render::RenderContext::ExecuteCommandBuffer(DefaultValues());
        return;
    }
    render::CommandBuffer* cmd = render::CommandBufferPool::Get();
    // The mask starts switched off for the camera; the renderer's Execute switches it on once its
    // slices and constants are ready.
    WeatherMaskRenderer::SetWeatherMaskOff(*cmd);
    source->OnApply(*cmd);
    const WeatherMaskData mask = source->GetWeatherMaskData();
    if (mask.enable) {
        const int index = CheckAndCreateOrGetRenderer(&camera, true);
        if (index >= 0) {
            RendererData& entry = m_Renderers[static_cast<size_t>(index)];
            const float t = Now();
            const auto center = mask.centerObj.lock();
            const Vector3 c = center && center->IsAlive() ? center->position()
                              : camera.node()                 ? camera.node()->position()
                                                              : Vector3(0.0f);
            // The force request is compared with the time of this camera's previous update, so
            // lastUpdateTime may only be overwritten afterwards. A request at 12.0 forces a camera
            // last updated at 11.9, and no longer does so once 12.02 is stored.
            entry.renderer->OnBeginCameraRendering(camera, c, mask.forceUpdateTime > entry.lastUpdateTime);
            entry.lastUpdateTime = t;
        }
    }
    render::RenderContext::ExecuteCommandBuffer(*cmd);
    render::CommandBufferPool::Release(cmd);
}

void WeatherMaskMgr::OnEndCameraRendering(engine::Camera& camera) {
    if (WeatherMaskRenderer* r = GetRender(&camera)) r->OnEndCameraRendering(camera);
}

void WeatherMaskMgr::OnEndFrameRendering() {
    const float t = Now();
    // Walking backwards keeps the indices still to be visited valid when an entry is erased.
    for (size_t i = m_Renderers.size(); i-- > 0;) {
        RendererData& entry = m_Renderers[i];
        auto camera = entry.camera.lock();
        if (!camera || !camera->IsAlive()) {
            entry.renderer->Release();
            m_Renderers.erase(m_Renderers.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (entry.lastUpdateTime < t - 0.5f) {
            // A camera that hasn't used the mask for over half a second gives up its textures but
            // keeps its renderer; the next use creates them again and redraws the slices.
            entry.renderer->ReleaseRenderTexture();
        }
    }
}

}  // namespace stalwyn::environment
