#pragma once
// The analytics SDK of a build that has none: it accepts every call and knows nothing.
#include "platform/sdk/AnalyticsSdk.h"

namespace stalwyn::sdk {

class NullAnalyticsSdk : public AnalyticsSdk {
public:
    void PreInit(const std::string&) override {}
    void Init(const std::string&, const AnalyticsSdkConfig&) override {}
    std::optional<std::string> GetDistinctId() override { return std::nullopt; }
    std::optional<AnalyticsProperties> GetPresetProperties() override { return std::nullopt; }
    void SetOaid(const std::string&) override {}
    void Track(const std::string&, const AnalyticsProperties&) override {}
    void EventStart(const std::string&) override {}
    void EventFinish(const std::string&, const std::optional<AnalyticsProperties>&) override {}
};

}  // namespace stalwyn::sdk
