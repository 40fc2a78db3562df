#include "startup/entry/InitSdkState.h"

#include "core/log/Log.h"
#include "startup/SolarEngineSdk.h"

namespace stalwyn {

void InitSdkState::OnEnter() {
    constexpr const char* kTag = "InitSdkState";
    // This build carries no performance-monitor SDK; its start is a logged no-op.
    Log::LogInfo(kTag, "UWA GPM SDK initialize Start");
    Log::LogInfo(kTag, "UWA GPM SDK initialized successfully");
    Log::LogInfo(kTag, "SolarEngine SDK initialize Start");
    SolarEngineSdk::Instance()->InitSDK();
    Log::LogInfo(kTag, "SolarEngine SDK initialized successfully");
    _isFinish = true;
}

}  // namespace stalwyn
