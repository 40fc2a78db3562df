#pragma once
// The app-analytics wrapper. App analytics is switched off in this client: every reporting call
// does nothing, but the callers still address it, so its operations stay.
#include <memory>
#include <optional>

#include "platform/engine/Routine.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "startup/FirebaseEventEnum.h"

namespace stalwyn {

class FireBaseSdk {
public:
    static std::shared_ptr<FireBaseSdk> Instance();

    bool IsEnabled() const { return false; }
    /// A routine that ends at its first step.
    engine::Routine InitSDK();
    void InitAnalytics() {}
    void AnalyticsLogin() {}
    void AnalyticsPurchase() {}
    void AnalyticsLevelUp(int32_t) {}
    void LogCustomEvent(FirebaseEventEnum, const std::optional<sdk::AnalyticsProperties>&) {}
    /// The Android API level ("SDK_INT" of "android.os.Build$VERSION"); a failure of the bridge
    /// (the desktop build is not Android) propagates as android::AndroidException.
    int32_t GetAndroidSDKVersion() const;

    static inline bool _bInitSuccess = false;
};

}  // namespace stalwyn
