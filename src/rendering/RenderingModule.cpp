/*
 * Describes the rendering layer as a Module and holds the functions that bring it up and down.
 * RegisterTypes makes component types known, Init sets up the frame, the default pipeline asset,
 * the tracks and the hooks into other layers, and Shutdown detaches those hooks and resets the
 * layer's static state. Much of that state lives in singletons and statics that outlast a run, so
 * whatever Init or a script turns on needs its counterpart in Shutdown. RenderingModule hands
 * these functions over as pointers and calls none of them itself.
 */
#include "rendering/RenderingModule.h"

#include <filesystem>

#include "lua/LuaModule.h"
#include "platform/device/Application.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/culling/CullingLibrary.h"
#include "platform/render/pipeline/PipelineLibrary.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "rendering/pipeline/EffectVolumeTypes.h"
#include "rendering/pipeline/Distortion.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/pipeline/PostProcessMaterial.h"
#include "rendering/pipeline/RenderTextureCulling.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "rendering/pipeline/RenderTextureRequiredJson.h"
#include "rendering/camera/RadialBlurSteering.h"
#include "rendering/debug/RenderPipelineDebug.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "rendering/functions/BrokenScreenEffectFunction.h"
#include "rendering/features/Capture.h"
#include "rendering/features/EffectDrivers.h"
#include "rendering/features/HBAO.h"
#include "rendering/features/PlannarReflection.h"
#include "rendering/features/SSPR.h"
#include "rendering/features/ScreenEffect.h"
#include "rendering/features/SmallComponents.h"
#include "rendering/features/SphereScan.h"
#include "rendering/features/TextGlow.h"
#include "rendering/features/UICameraBlur.h"
#include "rendering/features/UniqueSkill.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "rendering/light/LightMutexLock.h"
#include "rendering/camera/MirrorFlipCamera.h"
#include "platform/timeline/TrackTypes.h"
#include "rendering/tracks/MainLightControlTrack.h"
#include "rendering/RegisterRenderingLua.h"
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"
#include "platform/render/RenderingLodState.h"
#include "ui/models/WidgetRenderImage.h"
#include "rendering/functions/VolumeStaticFunctions.h"
#include "rendering/debug/CaptureScreenInEditor.h"
#include "rendering/quality/AddRenderOrder.h"
#include "rendering/quality/CameraToRenderTextureForMaterial.h"
#include "rendering/quality/CameraToRenderTextureForRawImage.h"
#include "rendering/quality/SceneQualityHiddenCtl.h"
#include "rendering/quality/GraphicsSettingsManager.h"
#include "rendering/quality/MaterialManager.h"
#include "rendering/quality/OverdrawMonitor.h"
#include "rendering/quality/QualityLua.h"
#include "rendering/quality/RenderingLodSettings.h"
#include "rendering/quality/RenderingSettingCtrl.h"
#include "rendering/scene/SceneComponentTypes.h"
#include "rendering/tracks/FixOherMainCamera.h"
#include "rendering/tracks/GraphicsSetTrack.h"
#include "rendering/tracks/PostEffectTracks.h"
#include "rendering/tracks/SceneLightHideTrack.h"
#include "rendering/tracks/ShadowControlTrack.h"
#include "rendering/tracks/SkillEventKindSetting.h"
#include "rendering/tracks/UnitSpecialKindTrack.h"
#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn {

namespace {

// A new component type of this layer needs its register call here. The calls without the rendering
// prefix name functions that live directly in the stalwyn namespace.
void RegisterTypes() {
    rendering::RegisterEffectVolumeTypes();
    rendering::RegisterLightAddtiveComponentType();
    rendering::RegisterLightMutexLockType();
    RegisterMirrorFlipCameraType();
    rendering::RegisterRenderTextureCullingBehaviourType();
    rendering::RegisterPostProcessMaterialType();
    rendering::RegisterRenderingSettingCtrlType();
    rendering::RegisterGraphicsSetTypes();
    rendering::RegisterAddRenderOrderType();
    rendering::RegisterMaterialManagerType();
    rendering::RegisterSceneComponentTypes();
    rendering::RegisterFixOherMainCameraType();
    rendering::RegisterSceneQualityHiddenCtlType();
    rendering::RegisterCameraToRenderTextureForMaterialType();
    rendering::RegisterCameraToRenderTextureForRawImageType();
    RegisterCaptureScreenInEditorType();
    rendering::RegisterUniqueSkillAnimationType();
    rendering::RegisterSSPRObjectType();
    rendering::RegisterPlannarReflectionType();
    rendering::RegisterScreenBrokenBehaviourType();
    rendering::RegisterSphereScanTypes();
    rendering::RegisterSphereScanScreenEffectType();
    rendering::RegisterTextGlowType();
    rendering::RegisterEffectDriverTypes();
    rendering::RegisterSmallComponentTypes();
    rendering::RegisterOverDrawDataDisplayType();
    rendering::RegisterSkillEventKindSettingType();
}

}  // namespace

// Sets up the sequence tracks alone, with no pipeline or hooks, and is visible outside this file,
// so it can be called apart from Init. Each of the six registrations has its removal in Shutdown;
// a new track needs a line in both places.
void InstallRenderingContentReaders() {
    rendering::MainLightControlClip::RegisterTrack();
    rendering::UnitSpecialKindClip::RegisterTrack();
    rendering::ShadowControlClip::RegisterTrack();
    // The sequence tracks that drive volumes, the graphics setting and the scene light.
    rendering::RegisterPostEffectTracks();
    rendering::RegisterGraphicsSetTrack();
    rendering::RegisterSceneLightHideTrack();
}

namespace {

/// The reflection feature with the built-in reflection compute shader: its projection kernel
/// and its hole filling, 8 x 8 threads a group each.
std::shared_ptr<rendering::SSPRRenderFeature> BuiltinSSPRFeature() {
    auto feature = std::make_shared<rendering::SSPRRenderFeature>();
    feature->cs = std::make_shared<render::ComputeShader>("Hidden/Corvane/SSPR");
    // The second kernel takes its name from the pass's own constant, so the two can't drift apart,
    // while the first is a literal that has to be kept in step by hand. At one thread a pixel,
    // groups of 8 x 8 cover 1920 x 1080 pixels in 240 x 135 groups.
    feature->cs->kernels = {{"SSPR", {8, 8, 1}}, {rendering::SSPRRenderFeature::SSPRPass::fillHolesKernelName, {8, 8, 1}}};
    return feature;
}

// The order matters: the default pipeline must exist before the culling manager is started from
// its asset. The hooks at the end only store functions that look up their state when called.
void Init() {
    // The game's frame: its switches, the effect volumes and the film tonemapping.
    rendering::InstallGamePipeline();
    // A default pipeline that is already set is kept as it is, with its own renderers, features
    // and requirement table; none of the features below are added to it. The steps after this
    // block run in both cases.
    if (!render::GraphicsSettings::defaultRenderPipeline()) {
        auto asset = std::make_shared<render::PipelineAsset>("GamePipelineAsset");
        asset->supportsCameraOpaqueTexture = true;  // copies run while something asks for them
        asset->supportsCameraDepthTexture = true;
        auto renderer = std::make_shared<render::PipelineRenderer>();
        renderer->AddFeature(std::make_shared<rendering::DistortionRenderFeature>());
        // The game's features; each does its work only while what drives it asks for it. The
        // unique-skill and dual-Kawase features stay off this renderer: its volume renderers
        // already draw those two effects in post-processing.
        renderer->AddFeature(std::make_shared<rendering::ScreenBrokenCaptureRenderFeature>());
        renderer->AddFeature(BuiltinSSPRFeature());
        renderer->AddFeature(std::make_shared<rendering::SphereScanRenderFeature>());
        renderer->AddFeature(std::make_shared<rendering::HBAORendererFeature>());
        renderer->AddFeature(std::make_shared<rendering::UICameraBlurRenderFeature>());
        renderer->AddFeature(std::make_shared<rendering::UICameraBlurJustOnceRenderFeature>());
        renderer->AddFeature(std::make_shared<rendering::CaptureRendererFeature>());
        renderer->AddFeature(std::make_shared<render::DecalRendererFeature>());
        // The asset gets this single renderer, so every feature added above belongs to it.
        asset->renderers.push_back(renderer);
        // Which shaders sample the copies is content: the built-in table in the streaming assets.
        asset->mRenderTextureRequiredAsset = rendering::RenderTextureRequiredJson::ReadFile(
            (std::filesystem::path(engine::Application::streamingAssetsPath()) /
             rendering::RenderTextureRequiredJson::kBuiltinFile)
                .string());
        // The asset becomes the default only once its renderer and table are in place, so nothing
        // that asks for the default pipeline meets a half-built one.
        render::GraphicsSettings::setDefaultRenderPipeline(asset);
    }
    // The pipeline starts the render-texture culling with its asset's requirement table.
    const auto asset = render::GraphicsSettings::defaultRenderPipeline();
    // The asset is fetched again because it may be one that was set before Init. The cast gives
    // null when the asset has no table or one of another type, and Init then receives that null.
    rendering::RenderTextureCullingManager::Instance().Init(
        std::dynamic_pointer_cast<rendering::RenderTextureRequiredAsset>(asset->mRenderTextureRequiredAsset));
    // Paired with RemoveRadialBlurSteering in Shutdown.
    rendering::InstallRadialBlurSteering();
    InstallRenderingContentReaders();
    // The post-processing quality switch, for the skill camera and the UI's model cameras.
    UltraSkillCameraControl::postProcessingSwitch = [] { return render::RenderingLodState::postProcessingEnabled(); };
    // Both functions read the quality state each time they are called, so a later change of
    // quality is seen without installing them again.
    WidgetRenderImage::SetPostProcessingQuery([] { return render::RenderingLodState::postProcessingEnabled(); });
    // Each decal in the scene needs the depth copy while it is there.
    render::DecalProjector::SetDemandHook([](bool added) {
        // The manager is looked up on each call, so the hook captures nothing. Calls have to
        // balance: with two decals added and one removed, AddRequire has run twice and DecRequire
        // once.
        auto& require = rendering::RenderTextureRequireManager::Instance();
        if (added)
            require.AddRequire(rendering::DepthTexture);
        else
            require.DecRequire(rendering::DepthTexture);
    });
}

// Undoes Init and also clears what scripts and components left behind while running. Tracks and
// pipeline callbacks are detached first and the managers' state is reset after them, so the
// callbacks aren't left attached while the state is taken down.
void Shutdown() {
    // This track is removed by its name in the engine's registry; the two clips after it have an
    // UnregisterTrack of their own.
    engine::TrackTypes::Unregister("MainLightControlTrack");
    rendering::UnitSpecialKindClip::UnregisterTrack();
    rendering::ShadowControlClip::UnregisterTrack();
    rendering::ShadowControlBehaviour::ResetSnapshot();
    render::RenderPipeline::SetExtension(nullptr);
    render::RenderPipeline::SetCommandExecutor(nullptr);
    // The demand hook goes before RenderTextureRequireManager is reset, so a decal that disappears
    // later can't lower a requirement that has already been cleared.
    render::DecalProjector::SetDemandHook(nullptr);
    rendering::RemoveRadialBlurSteering();
    rendering::UnregisterPostEffectTracks();
    rendering::UnregisterGraphicsSetTrack();
    rendering::UnregisterSceneLightHideTrack();
    rendering::RenderPipelineDebug::Reset();
    rendering::PostProcessMaterialCoreUtils::Clear();
    rendering::RenderTextureCullingManager::Instance().Reset();
    rendering::RenderTextureRequireManager::Instance().Reset();
    VolumeStaticFunctions::Reset();
    // This is the CameraCapture of the broken-screen effect, in the stalwyn namespace. The class
    // of the same name in the rendering namespace, which scripts reach as CameraCapture, is a
    // different one.
    CameraCapture::ReleaseCapture();
    rendering::RtManager::Reset();
    rendering::SSPRObject::ResetStatics();
    rendering::CircleBlurCenter::ResetStatics();
    rendering::RadialBlurCenter::ResetStatics();
    render::LightmapSettings::setLightmaps({});
    // LightAddtiveComponent installs probes here but doesn't take them out when the last component
    // is disabled, so they are dropped at this point, along with the lightmaps.
    render::LightmapSettings::setLightProbes(nullptr);
    rendering::LightMutexLock::ClearGroups();
    rendering::MaterialManager::Reset();
    rendering::GraphicsSettingsManager::Instance().Reset();
    rendering::RenderingLodSettings::Reset();
    rendering::OverdrawMonitor::Reset();
    // Scripts can create this target and set the flag below through the RtManager binding, so both
    // are put back here whatever state a script left them in.
    rendering::RtManager::ReleaseCachedRt_HalfScreen();
    rendering::RtManager::setNeedRenderScreenBroken(false);
    // Clears the two post-processing queries that Init installed, so the skill camera and the UI
    // no longer hold functions belonging to this layer.
    UltraSkillCameraControl::postProcessingSwitch = nullptr;
    WidgetRenderImage::SetPostProcessingQuery(nullptr);
}

}  // namespace

// The description is built on the first call and the same object is returned from then on, so its
// address stays valid for modules that list it in their needs. Building it inside the function
// also means that LuaModule and the two libraries are asked for at that moment, not during static
// initialization, where the order between source files isn't fixed.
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
                     &InstallCameraMirrorLua, &InstallRenderPipelineDebugLua, &InstallSkillTrackDebugLua,
                     &InstallRenderingQualityLua, &InstallSceneComponentsLua, &InstallRenderFeaturesLua},
        .init = &Init,
        .shutdown = &Shutdown,
    };
    // Returned by reference to the static object; callers don't own it.
    return module;
}

}  // namespace stalwyn
