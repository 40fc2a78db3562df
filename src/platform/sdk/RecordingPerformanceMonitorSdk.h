#pragma once
// A performance-monitor SDK that records every call in order, for tests. A start waits until the
// test completes it (CompleteStart), the way the real SDK reports later.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/PerformanceMonitorSdk.h"

namespace stalwyn::sdk {

class RecordingPerformanceMonitorSdk : public PerformanceMonitorSdk {
public:
    struct Call {
        /// The operation's name, as in the interface ("Start", "SetUser", "BeginIgnore", ...).
        std::string operation;
        /// The texts the call carried (url, app id, version, channel for a start; ids, names,
        /// paths otherwise), in order.
        std::vector<std::string> texts;
        /// The numbers and flags the call carried, in order.
        std::vector<double> numbers;
        /// The pairs of a custom event.
        std::vector<PerformanceMonitorPair> pairs;
    };

    void Start(const PerformanceMonitorStart& start, std::function<void(bool)> completed) override;
    int32_t GetRegisterState() override;
    void SetUser(const std::string& userId) override;
    void SetUserLevel(const std::string& userLevel) override;
    void SetQuality(int32_t quality) override;
    void SetNetworkLatency(uint32_t latencyMs) override;
    void ChangeScene(const std::string& sceneName) override;
    void BeginSceneLoad(const std::string& sceneName) override;
    void EndSceneLoad() override;
    void BeginIgnore() override;
    void EndIgnore() override;
    void BeginDeepTracking() override;
    void EndDeepTracking() override;
    void SetCrashReport(bool enable) override;
    void SetDataPackInterval(double normalS, double specialS) override;
    void SetUploadActive(bool normal, bool special) override;
    void SetUploadMinInterval(double normalS, double specialS) override;
    void SetStorageTimeLimit(double normalM, double specialM) override;
    void AddCrashCustomLogPaths(const std::vector<std::string>& filePaths) override;
    void AddCrashAttachmentPaths(const std::vector<std::string>& filePaths, bool binary) override;
    void AddCustomEvent(const std::string& eventName, const std::string& eventCategory,
                        const std::vector<PerformanceMonitorPair>& pairs) override;

    /// Reports the pending start's result; false when no start is pending.
    bool CompleteStart(bool success);
    std::vector<Call> calls() const;
    /// The operations recorded, in order.
    std::vector<std::string> operations() const;
    void clear();

    /// The answer of GetRegisterState.
    int32_t registerState = 0;

private:
    void Record(Call call);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::function<void(bool)> pending_;
};

}  // namespace stalwyn::sdk
