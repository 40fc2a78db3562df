#include "rendering/RenderingModule.h"

#include "core/CoreModule.h"
#include "rendering/LightMutexLock.h"
#include "rendering/LightmapSettings.h"

namespace stalwyn {

namespace {

void Shutdown() {
    rendering::LightmapSettings::setLightmaps({});
    rendering::LightmapSettings::setLightProbes(nullptr);
    rendering::LightMutexLock::ClearGroups();
}

}  // namespace

const Module& RenderingModule() {
    static const Module module{
        .name = "rendering",
        .needs = {&CoreModule()},
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
