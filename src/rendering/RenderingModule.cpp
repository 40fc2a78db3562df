#include "rendering/RenderingModule.h"

#include "lua/LuaModule.h"
#include "platform/render/LightmapSettings.h"
#include "rendering/LightAddtiveComponent.h"
#include "rendering/LightMutexLock.h"
#include "rendering/RegisterRenderingLua.h"
#include "rendering/VolumeStaticFunctions.h"

namespace stalwyn {

namespace {

void RegisterTypes() {
    rendering::RegisterLightAddtiveComponentType();
    rendering::RegisterLightMutexLockType();
}

void Shutdown() {
    VolumeStaticFunctions::Reset();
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
                     &InstallSceneLightProbesLua},
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
