#pragma once
// The live analytics wrapper: initialises the outside analytics SDK once during start-up and
// forwards named custom events and timed events to it. Events sent before initialisation go to
// the SDK as they come; the wrapper keeps no queue.
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AnalyticsSdk.h"

namespace stalwyn {

class SolarEngineSdk {
public:
    using Properties = sdk::AnalyticsProperties;

    static std::shared_ptr<SolarEngineSdk> Instance();
    /// The SDK behind the wrapper; a null SDK until the platform installs one. Null restores it.
    static void SetPlatformSdk(std::shared_ptr<sdk::AnalyticsSdk> platformSdk);

    void InitSDK();
    void InitSuccessCallback(int32_t code);
    /// "testDistinctId" when the SDK has no id or is not ready.
    std::string GetDistinctId();
    void SetOaid(const std::string& oaid);
    /// "NoOaid" when the SDK has none or is not ready.
    std::string GetOaid();
    /// A missing map is sent as an empty one.
    void TrackCustomEvent(const std::string& eventName, const std::optional<Properties>& inParam);
    void StartEventDuration(const std::string& timerEventName);
    void EndEventDuration(const std::string& timerEventName,
                          const std::optional<Properties>& inParam);

    /// The application key the analytics service issued (a setting of the build).
    static std::string _appKey;

private:
    static std::shared_ptr<sdk::AnalyticsSdk>& PlatformSdk();
};

}  // namespace stalwyn
