#pragma once
// An analytics SDK that records every call in order, for tests. Its answers to the id queries
// are set by the test; a query can be made to fail the way an SDK that is not ready does.
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"

namespace stalwyn::sdk {

class RecordingAnalyticsSdk : public AnalyticsSdk {
public:
    struct Call {
        /// "PreInit", "Init", "GetDistinctId", "GetPresetProperties", "SetOaid", "Track",
        /// "EventStart" or "EventFinish".
        std::string operation;
        /// The app key, event name or advertising id the call carried, if any.
        std::string text;
        /// The properties the call carried, if any.
        std::optional<AnalyticsProperties> properties;
        /// The configuration Init carried.
        std::optional<AnalyticsSdkConfig> config;
    };

    void PreInit(const std::string& appKey) override;
    void Init(const std::string& appKey, const AnalyticsSdkConfig& config) override;
    std::optional<std::string> GetDistinctId() override;
    std::optional<AnalyticsProperties> GetPresetProperties() override;
    void SetOaid(const std::string& oaid) override;
    void Track(const std::string& eventName, const AnalyticsProperties& properties) override;
    void EventStart(const std::string& timerEventName) override;
    void EventFinish(const std::string& timerEventName,
                     const std::optional<AnalyticsProperties>& properties) override;

    std::vector<Call> calls() const;
    void clear();

    // Answers of the queries.
    std::optional<std::string> distinctId;
    std::optional<AnalyticsProperties> presetProperties;
    /// When set, the two queries throw std::runtime_error with this message.
    std::optional<std::string> notReadyMessage;

private:
    void Record(Call call);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace stalwyn::sdk
