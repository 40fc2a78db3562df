/*
 * Describes the start-up services as one module record: the network module it needs, its
 * reflection types, its Lua installers and its shutdown step.
 */
#include "startup/StartupModule.h"

#include "net/NetModule.h"
#include "startup/AdjustSdk.h"
#include "startup/CheckInConfig.h"
#include "startup/FireBaseSdk.h"
#include "startup/RegisterStartupLua.h"
#include "startup/SolarEngineSdk.h"
#include "startup/UwaGpmSdk.h"

namespace stalwyn {

namespace {

// Puts process-wide state back to its starting point. Passing nullptr installs the null SDKs, and
// for UwaGpmSdk it also clears the start flags and the pending user.
void Shutdown() {
    CheckInConfig::Shutdown();
    FireBaseSdk::_bInitSuccess = false;
    AdjustSdk::_eventTokenDictionary.clear();
    AdjustSdk::_GoogleAdId.clear();
    AdjustSdk::_Adid.clear();
    SolarEngineSdk::SetPlatformSdk(nullptr);
    UwaGpmSdk::SetPlatformSdk(nullptr);
}

}  // namespace

const Module& StartupModule() {
    // Built once on first use; the returned reference stays valid until static destruction.
    static const Module module{
        .name = "startup",
        .needs = {&NetModule()},
        .registerTypes = &RegisterStartGameCallBackTypes,
        .bindings = {&InstallCheckInConfigLua, &InstallSolarEngineSdkLua, &InstallAdjustSdkLua,
                     &InstallFireBaseSdkLua, &InstallUwaGpmSdkLua},
        .shutdown = &Shutdown,
    };
    return module;
}

void RegisterStartupLua() { RegisterModuleSurface(StartupModule()); }

}  // namespace stalwyn
