#include "rendering/RenderingModule.h"

#include "lua/LuaModule.h"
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
}

void Shutdown() {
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
        .registerTypes = &RegisterTypes,
        .bindings = {&InstallVolumeStaticFunctionsLua, &InstallRenderingDebugFunctionsLua,
                     &InstallSceneLightProbesLua, &InstallBrokenScreenEffectFunctionLua,
                     &InstallCameraMirrorLua},
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
