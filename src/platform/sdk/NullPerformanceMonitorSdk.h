/*
 * Lets callers use a performance monitor without checking whether the build has one. It keeps no
 * state, so calls may come in any order and a begin needs no matching end.
 */
#pragma once
// The performance-monitor SDK of a build that has none: every start fails at once (registration
// state 0), and every other call is accepted and does nothing.
#include "platform/sdk/PerformanceMonitorSdk.h"

namespace stalwyn::sdk {

class NullPerformanceMonitorSdk : public PerformanceMonitorSdk {
public:
    // The completion runs on the caller's thread before Start returns, so the caller must not hold
    // a lock that the completion also takes. An empty completion is skipped.
    void Start(const PerformanceMonitorStart&, std::function<void(bool)> completed) override {
        if (completed) completed(false);
    }
    // The answer is the same before and after Start, so a loop waiting for another value would not
    // end.
    int32_t GetRegisterState() override { return 0; }
    void SetUser(const std::string&) override {}
    void SetUserLevel(const std::string&) override {}
    void SetQuality(int32_t) override {}
    void SetNetworkLatency(uint32_t) override {}
    void ChangeScene(const std::string&) override {}
    void BeginSceneLoad(const std::string&) override {}
    void EndSceneLoad() override {}
    void BeginIgnore() override {}
    void EndIgnore() override {}
    void BeginDeepTracking() override {}
    void EndDeepTracking() override {}
    void SetCrashReport(bool) override {}
    void SetDataPackInterval(double, double) override {}
    void SetUploadActive(bool, bool) override {}
    void SetUploadMinInterval(double, double) override {}
    void SetStorageTimeLimit(double, double) override {}
    void AddCrashCustomLogPaths(const std::vector<std::string>&) override {}
    void AddCrashAttachmentPaths(const std::vector<std::string>&, bool) override {}
    void AddCustomEvent(const std::string&, const std::string&,
                        const std::vector<PerformanceMonitorPair>&) override {}
};

}  // namespace stalwyn::sdk
