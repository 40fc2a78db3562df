/*
 * Ties the environment layer into the client as one module record with its reflected types, script
 * bindings, start, per-frame tick and shutdown. Init installs the content decoders and the
 * height-fog lookup, then puts one renderer feature on the renderers and remembers both for later.
 * During the update the environment drivers push their looks, and the cameras get the blended
 * result when they begin rendering. Shutdown ends the debug scenes, takes the feature off again
 * and clears the hooks that Init set.
 */
#include "environment/EnvironmentModule.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "assets/scenes/SceneBase.h"
#include "environment/EnvironmentDebug.h"
#include "environment/EnvironmentDebugFunctions.h"
#include "environment/DistanceHeightFogController.h"
#include "environment/ExponentialHeightFogController.h"
#include "environment/VannicFogControl.h"
#include "environment/core/EnvironmentDriver.h"
#include "environment/core/EnvironmentRendererFeature.h"
#include "environment/core/WeatherMaskMgr.h"
#include "environment/drivers/EnvironmentProfile.h"
#include "environment/light/EnvLightController.h"
#include "environment/light/FixedAmbientLight.h"
#include "environment/light/EnvLightLua.h"
#include "environment/light/SceneEnvLightController.h"
#include "environment/scene/SimpleEnvParams.h"
#include "environment/scene/TemplateLightmapData.h"
#include "environment/weather/ButterflyParticle.h"
#include "environment/weather/CameraWeatherEffectCtrl.h"
#include "environment/weather/CorvaneWeatherCtrl.h"
#include "environment/weather/CorvaneWeatherCtrlLua.h"
#include "environment/weather/WeatherDriverTypes.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/pkg/handles/AssetLoad.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/pipeline/PipelineAsset.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/weather/Skybox.h"
#include "rendering/RenderingModule.h"

namespace stalwyn {

namespace {

using namespace environment;

/// What the module made at Init: the renderer feature it put on the game's renderers.
struct EnvironmentState {
    std::shared_ptr<EnvironmentRendererFeature> feature;
    // Weak, so a renderer may go away before Shutdown makes its round; expired ones are skipped
    // there.
    std::vector<std::weak_ptr<render::PipelineRenderer>> renderers;
};

// Null before Init and again after Shutdown, which is how Shutdown knows whether there is a
// feature to take off.
std::unique_ptr<EnvironmentState>& State() {
    static std::unique_ptr<EnvironmentState> state;
    return state;
}

void InstallEnvironmentDebugFunctionsLua(lua_State* L) {
    using D = environment::EnvironmentDebugFunctions;
    // The script name is that of the debug-tool library, not of the C++ class, so scripts call
    // both fog functions as members of DebugStaticFunctions.
    lua::LuaClass<D>(L, "DebugStaticFunctions")
        .Function<&D::setExponentialHeightFog>("setExponentialHeightFog")
        .Function<&D::getExponentialHeightFog>("getExponentialHeightFog");
}

void InstallEnvironmentDebugLua(lua_State* L) {
    using E = environment::EnvironmentDebug;
    // Reset is not bound: a script ends its blend and its day with separate calls, and Shutdown
    // uses Reset to end both.
    lua::LuaClass<E>(L, "EnvironmentDebug")
        .Function<&E::BlendProfiles>("BlendProfiles")
        .Function<&E::BlendFrame>("BlendFrame")
        .Function<&E::BlendFailed>("BlendFailed")
        .Function<&E::GlobalVectorComponent>("GlobalVectorComponent")
        .Function<&E::GlobalFloat>("GlobalFloat")
        .Function<&E::IsKeywordEnabled>("IsKeywordEnabled")
        .Function<&E::StopBlend>("StopBlend")
        .Function<&E::StartDay>("StartDay")
        .Function<&E::DayFrame>("DayFrame")
        .Function<&E::DayFailed>("DayFailed")
        .Function<&E::DayRain>("DayRain")
        .Function<&E::DayRainPercent>("DayRainPercent")
        .Function<&E::DayRainParticles>("DayRainParticles")
        .Function<&E::DayRainParticleSize>("DayRainParticleSize")
        .Function<&E::DayFlash>("DayFlash")
        .Function<&E::DayFlashing>("DayFlashing")
        .Function<&E::StopDay>("StopDay");
}

void RegisterTypes() {
    RegisterExponentialHeightFogControllerType();
    RegisterDistanceHeightFogControllerType();
    RegisterVannicFogControlType();
    RegisterEnvironmentDriverType();
    RegisterEnvironmentRegionType();
    RegisterSimpleEnvParamsTypes();
    RegisterEnvLightControllerType();
    RegisterSceneEnvLightControllerType();
    RegisterFixedAmbientLightType();
    RegisterWeatherDriverTypes();
    RegisterCorvaneWeatherCtrlType();
    RegisterCameraWeatherEffectCtrlType();
    RegisterButterflyParticleType();
    RegisterTemplateLightmapDataType();
}

void Init() {
    // Scene roots switch the height fog of their main light by the quality settings.
    SceneBase::findHeightFog = [](engine::Node& node) -> std::shared_ptr<engine::Component> {
        return node.GetComponent<ExponentialHeightFogController>();
    };
    InstallEnvironmentContentReaders();
    // The game's renderers get the environment feature: it holds the weather-mask manager on the
    // pipeline's callbacks, so every camera gets its environment when it begins rendering.
    auto state = std::make_unique<EnvironmentState>();
    state->feature = std::make_shared<EnvironmentRendererFeature>();
    state->feature->Create();
    // One shared feature goes on each renderer of the default pipeline asset; a null asset or a
    // null entry is passed over.
    if (auto asset = render::GraphicsSettings::defaultRenderPipeline())
        for (const auto& renderer : asset->renderers)
            if (renderer) {
                renderer->AddFeature(state->feature);
                state->renderers.push_back(renderer);
            }
    // With no asset, or one that holds no usable renderer, the pipeline's default renderer takes
    // the feature instead, so it is attached either way.
    if (state->renderers.empty()) render::RenderPipeline::defaultRenderer().AddFeature(state->feature);
    State() = std::move(state);
}

void Shutdown() {
    // Comes first, while the feature and the weather-mask manager are still in place, since ending
    // the day destroys a node that carries environment drivers.
    EnvironmentDebug::Reset();
    if (auto& state = State()) {
        // The feature comes off the recorded renderers before Dispose, so that they do not go on
        // holding a disposed feature.
        for (const auto& weak : state->renderers)
            if (auto renderer = weak.lock()) renderer->RemoveFeature(*state->feature);
        render::RenderPipeline::defaultRenderer().RemoveFeature(*state->feature);
        state->feature->Dispose();
        State().reset();
    }
    // From here on the steps run even if Init made no state. They clear settings that live outside
    // this module, so the decoders and the fog lookup stay unset until the next Init.
    WeatherMaskMgr::Instance().Reset();
    render::SkyboxSettings::setSkybox(nullptr);
    events::Common::IsOpenFog.Dispose();
    pkg::AssetLoad::SetEnvProfileDecoder(nullptr);
    pkg::AssetLoad::SetEnvLightDecoder(nullptr);
    SceneBase::findHeightFog = nullptr;
}

}  // namespace

// Fills the two decoder slots that Shutdown sets back to null, so it has to run before packaged
// profiles or light presets are decoded.
void InstallEnvironmentContentReaders() {
    pkg::AssetLoad::SetEnvProfileDecoder(&EnvironmentProfile::Decode);
    pkg::AssetLoad::SetEnvLightDecoder(&SceneEnvLightConfig::Decode);
}

// The record is built on the first call and each caller gets a reference to the same one, so other
// modules can name it by address, as the needs list here does with RenderingModule().
const Module& EnvironmentModule() {
    static const Module module{
        .name = "environment",
        .needs = {&RenderingModule()},
        .registerTypes = &RegisterTypes,
        .bindings = {&InstallEnvironmentDebugFunctionsLua, &InstallEnvironmentDebugLua, &environment::InstallEnvLightLua,
                     &environment::InstallCorvaneWeatherCtrlLua},
        .init = &Init,
        // The environment drivers push their looks into the blend tree during the update; the
        // cameras get the blended values when they begin rendering.
        .ticks = {{engine::FramePhase::Update, &EnvironmentDriver::UpdateAll, "environment drivers"}},
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
