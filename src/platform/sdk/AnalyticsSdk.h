#pragma once
// The outside analytics SDK as the client uses it. A device build binds the vendor's SDK behind
// this; builds without one use NullAnalyticsSdk, and tests RecordingAnalyticsSdk.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/AnalyticsSdkConfig.h"

namespace stalwyn::sdk {

/// The string-to-value map that goes with an event.
using AnalyticsProperties = std::map<std::string, nlohmann::json>;

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void PreInit(const std::string& appKey) = 0;
    virtual void Init(const std::string& appKey, const AnalyticsSdkConfig& config) = 0;
    /// The SDK's id of this install; none when it has none. May throw when the SDK is not ready.
    virtual std::optional<std::string> GetDistinctId() = 0;
    /// The SDK's preset properties; none when it has none. May throw when the SDK is not ready.
    virtual std::optional<AnalyticsProperties> GetPresetProperties() = 0;
    virtual void SetOaid(const std::string& oaid) = 0;
    virtual void Track(const std::string& eventName, const AnalyticsProperties& properties) = 0;
    virtual void EventStart(const std::string& timerEventName) = 0;
    virtual void EventFinish(const std::string& timerEventName,
                             const std::optional<AnalyticsProperties>& properties) = 0;
};

}  // namespace stalwyn::sdk
