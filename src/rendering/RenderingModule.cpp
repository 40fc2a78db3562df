#include "rendering/RenderingModule.h"

#include "lua/LuaModule.h"
#include "platform/render/culling/CullingLibrary.h"
#include "platform/render/pipeline/PipelineLibrary.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "rendering/pipeline/Distortion.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/pipeline/PostProcessMaterial.h"
#include "rendering/pipeline/RenderTextureCulling.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "rendering/RadialBlurSteering.h"
#include "rendering/RenderPipelineDebug.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "rendering/BrokenScreenEffectFunction.h"
#include "rendering/LightAddtiveComponent.h"
#include "rendering/LightMutexLock.h"
#include "rendering/MirrorFlipCamera.h"
#include "rendering/RegisterRenderingLua.h"
#include "rendering/VolumeStaticFunctions.h"

namespace stalwyn {

namespace {

void RegisterTypes() {
    rendering::RegisterLightAddtiveComponentType();
    rendering::RegisterLightMutexLockType();
    reflect::Class<MirrorFlipCamera>("MirrorFlipCamera").Base<engine::Component>();
    reflect::Class<rendering::RenderTextureCullingBehaviour>("RenderTextureCullingBehaviour")
        .Base<engine::Component>()
        .Field("_Radius", &rendering::RenderTextureCullingBehaviour::_Radius);
}

void Init() {
    // The game's frame: its switches, the effect volumes and the film tonemapping.
    rendering::InstallGamePipeline();
    if (!render::GraphicsSettings::defaultRenderPipeline()) {
        auto asset = std::make_shared<render::PipelineAsset>("GamePipelineAsset");
        asset->supportsCameraOpaqueTexture = true;  // copies run while something asks for them
        asset->supportsCameraDepthTexture = true;
        auto renderer = std::make_shared<render::PipelineRenderer>();
        renderer->AddFeature(std::make_shared<rendering::DistortionRenderFeature>());
        asset->renderers.push_back(renderer);
        // Which shaders sample the copies is content; the built-in asset lists none.
        asset->mRenderTextureRequiredAsset = std::make_shared<rendering::RenderTextureRequiredAsset>();
        render::GraphicsSettings::setDefaultRenderPipeline(asset);
    }
    // The pipeline starts the render-texture culling with its asset's requirement table.
    const auto asset = render::GraphicsSettings::defaultRenderPipeline();
    rendering::RenderTextureCullingManager::Instance().Init(
        std::dynamic_pointer_cast<rendering::RenderTextureRequiredAsset>(asset->mRenderTextureRequiredAsset));
    rendering::InstallRadialBlurSteering();
}

void Shutdown() {
    render::RenderPipeline::SetExtension(nullptr);
    rendering::RemoveRadialBlurSteering();
    rendering::RenderPipelineDebug::Reset();
    rendering::PostProcessMaterialCoreUtils::Clear();
    rendering::RenderTextureCullingManager::Instance().Reset();
    rendering::RenderTextureRequireManager::Instance().Reset();
    VolumeStaticFunctions::Reset();
    CameraCapture::ReleaseCapture();
    render::LightmapSettings::setLightmaps({});
    render::LightmapSettings::setLightProbes(nullptr);
    rendering::LightMutexLock::ClearGroups();
}

}  // namespace

const Module& RenderingModule() {
    static const Module module{
        .name = "rendering",
        // Above the Lua host: its members join the host's and the asset layer's script classes.
        .needs = {&LuaModule()},
        // The render phase's culling groups, then its camera loop, run with the rendering layer's
        // frame.
        .libraries = {&render::CullingLibrary(), &render::PipelineLibrary()},
        .registerTypes = &RegisterTypes,
        .bindings = {&InstallVolumeStaticFunctionsLua, &InstallRenderingDebugFunctionsLua,
                     &InstallSceneLightProbesLua, &InstallBrokenScreenEffectFunctionLua,
                     &InstallCameraMirrorLua, &InstallRenderPipelineDebugLua},
        .init = &Init,
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
