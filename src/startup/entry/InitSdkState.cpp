#include "startup/entry/InitSdkState.h"

#include "core/log/Log.h"
#include "startup/SolarEngineSdk.h"
#include "startup/UwaGpmSdk.h"

namespace stalwyn {

void InitSdkState::OnEnter() {
    constexpr const char* kTag = "InitSdkState";
    // The monitor starts asynchronously: its wrapper logs the outcome when the SDK reports it.
    Log::LogInfo(kTag, "UWA GPM SDK initialize Start");
    UwaGpmSdk::Instance()->InitSDK();
    Log::LogInfo(kTag, "SolarEngine SDK initialize Start");
    SolarEngineSdk::Instance()->InitSDK();
    Log::LogInfo(kTag, "SolarEngine SDK initialized successfully");
    _isFinish = true;
}

}  // namespace stalwyn
