/*
 * Forwards script and engine calls to whichever analytics SDK PlatformSdk() holds at that moment.
 * InitSDK hands over the key and a configuration, and the SDK's completion callback comes back
 * through Instance() to InitSuccessCallback, which logs the code. The two id readers turn a
 * missing value or a thrown std::exception into a fixed placeholder text, while the setter and the
 * event calls let exceptions reach their caller. No started flag is kept here.
 */
#include "startup/SolarEngineSdk.h"

#include <exception>

#include "core/log/Log.h"
#include "platform/device/Console.h"
#include "platform/sdk/NullAnalyticsSdk.h"

#ifndef STALWYN_SOLAR_ENGINE_APP_KEY
#define STALWYN_SOLAR_ENGINE_APP_KEY ""
#endif

namespace stalwyn {
namespace {

constexpr const char* kTag = "SolarEngineSdk";
constexpr const char* kNoDistinctId = "testDistinctId";
constexpr const char* kNoOaid = "NoOaid";

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

// Read when InitSDK runs, so a key assigned before that call is the one the SDK receives.
std::string SolarEngineSdk::_appKey = STALWYN_SOLAR_ENGINE_APP_KEY;

std::shared_ptr<SolarEngineSdk> SolarEngineSdk::Instance() {
    static const std::shared_ptr<SolarEngineSdk> instance = std::make_shared<SolarEngineSdk>();
    return instance;
}

// Returns the slot itself and not a copy, which is what lets SetPlatformSdk swap the SDK for later
// calls. The function-local static is built on first use, so it does not depend on static
// initialisation order.
std::shared_ptr<sdk::AnalyticsSdk>& SolarEngineSdk::PlatformSdk() {
    static std::shared_ptr<sdk::AnalyticsSdk> platformSdk =
        std::make_shared<sdk::NullAnalyticsSdk>();
    return platformSdk;
}

void SolarEngineSdk::SetPlatformSdk(std::shared_ptr<sdk::AnalyticsSdk> platformSdk) {
    PlatformSdk() =
        platformSdk ? std::move(platformSdk) : std::make_shared<sdk::NullAnalyticsSdk>();
}

void SolarEngineSdk::InitSDK() {
    engine::Console::Log("Init SolarEngine");
    sdk::AnalyticsSdkConfig config;
    config.isDebugModel = kDebugBuild;
    config.logEnabled = kDebugBuild;
    // Goes through Instance() and captures nothing, so the SDK may keep the callback and answer
    // later without holding a pointer to the object InitSDK was called on.
    config.initCompletedCallback = [](int32_t code) { Instance()->InitSuccessCallback(code); };
    auto& platformSdk = PlatformSdk();
    platformSdk->PreInit(_appKey);
    platformSdk->Init(_appKey, config);
}

void SolarEngineSdk::InitSuccessCallback(int32_t code) {
    engine::Console::Log("SolarEngine InitSuccess Code : " + std::to_string(code));
}

std::string SolarEngineSdk::GetDistinctId() {
    try {
        const std::optional<std::string> id = PlatformSdk()->GetDistinctId();
        // An absent id and an empty one both give the placeholder, so a caller never gets an empty
        // string.
        return id && !id->empty() ? *id : kNoDistinctId;
    } catch (const std::exception& e) {
        Log::LogWarning(kTag, std::string("GetDistinctId failed, sdk not ready: ") + e.what());
        return kNoDistinctId;
    }
}

void SolarEngineSdk::SetOaid(const std::string& oaid) {
    PlatformSdk()->SetOaid(oaid);
}

std::string SolarEngineSdk::GetOaid() {
    try {
        const std::optional<Properties> properties = PlatformSdk()->GetPresetProperties();
        if (!properties) {
            Log::LogWarning(kTag,
                            "GetOaid failed, sdk not ready: getPresetProperties returned null");
            return kNoOaid;
        }
        const auto it = properties->find("_oaid");
        if (it == properties->end() || it->second.is_null()) return kNoOaid;
        // Text is returned as it is, because dump() would put quotes round it. Other JSON kinds
        // are serialised, so the number 42 becomes "42".
        return it->second.is_string() ? it->second.get<std::string>() : it->second.dump();
    } catch (const std::exception& e) {
        Log::LogWarning(kTag, std::string("GetOaid failed, sdk not ready: ") + e.what());
        return kNoOaid;
    }
}

void SolarEngineSdk::TrackCustomEvent(const std::string& eventName,
                                      const std::optional<Properties>& inParam) {
    PlatformSdk()->Track(eventName, inParam ? *inParam : Properties{});
}

void SolarEngineSdk::StartEventDuration(const std::string& timerEventName) {
    PlatformSdk()->EventStart(timerEventName);
}

void SolarEngineSdk::EndEventDuration(const std::string& timerEventName,
                                      const std::optional<Properties>& inParam) {
    // The optional goes on untouched, so here the SDK can tell absent properties from an empty
    // map, which TrackCustomEvent does not allow.
    PlatformSdk()->EventFinish(timerEventName, inParam);
}

}  // namespace stalwyn
