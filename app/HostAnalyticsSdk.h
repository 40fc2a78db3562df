#pragma once
// The analytics SDK of the desktop host: no analytics service runs here, so every event the
// client tracks goes to the application log as "track <event>" (the name only: the properties
// may carry the device's identity).
#include <string>

#include "core/log/Log.h"
#include "platform/sdk/NullAnalyticsSdk.h"

namespace stalwyn::host {

class HostAnalyticsSdk final : public sdk::NullAnalyticsSdk {
public:
    void Track(const std::string& eventName, const sdk::AnalyticsProperties&) override {
        Log::LogInfo("Analytics", "track " + eventName);
    }
};

}  // namespace stalwyn::host
