#include "startup/StartupModule.h"

#include "net/NetModule.h"
#include "startup/RegisterStartupLua.h"

namespace stalwyn {

const Module& StartupModule() {
    static const Module module{
        .name = "startup",
        .needs = {&NetModule()},
        .bindings = {&InstallCheckInConfigLua, &InstallSolarEngineSdkLua, &InstallAdjustSdkLua,
                     &InstallFireBaseSdkLua},
    };
    return module;
}

void RegisterStartupLua() { RegisterModuleSurface(StartupModule()); }

}  // namespace stalwyn
