#pragma once
// The outside performance-monitor SDK as the client uses it: per-scene frame measurement, data
// packs and native crash reports. A device build binds the vendor's SDK behind this; builds
// without one use NullPerformanceMonitorSdk, and tests RecordingPerformanceMonitorSdk.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace stalwyn::sdk {

/// The settings a start carries.
struct PerformanceMonitorStart {
    std::string url;
    std::string appId;
    std::string appVersion;
    std::string channel;
    bool debug = false;
};

/// One key of a custom event and its value (a boolean, number or text).
using PerformanceMonitorPair = std::pair<std::string, nlohmann::json>;

class PerformanceMonitorSdk {
public:
    virtual ~PerformanceMonitorSdk() = default;

    /// Starts the SDK; `completed` gets the success flag, on whatever thread the SDK reports.
    virtual void Start(const PerformanceMonitorStart& start, std::function<void(bool)> completed) = 0;
    virtual int32_t GetRegisterState() = 0;
    virtual void SetUser(const std::string& userId) = 0;
    virtual void SetUserLevel(const std::string& userLevel) = 0;
    virtual void SetQuality(int32_t quality) = 0;
    virtual void SetNetworkLatency(uint32_t latencyMs) = 0;
    virtual void ChangeScene(const std::string& sceneName) = 0;
    virtual void BeginSceneLoad(const std::string& sceneName) = 0;
    virtual void EndSceneLoad() = 0;
    virtual void BeginIgnore() = 0;
    virtual void EndIgnore() = 0;
    virtual void BeginDeepTracking() = 0;
    virtual void EndDeepTracking() = 0;
    virtual void SetCrashReport(bool enable) = 0;
    virtual void SetDataPackInterval(double normalS, double specialS) = 0;
    virtual void SetUploadActive(bool normal, bool special) = 0;
    virtual void SetUploadMinInterval(double normalS, double specialS) = 0;
    virtual void SetStorageTimeLimit(double normalM, double specialM) = 0;
    virtual void AddCrashCustomLogPaths(const std::vector<std::string>& filePaths) = 0;
    virtual void AddCrashAttachmentPaths(const std::vector<std::string>& filePaths, bool binary) = 0;
    /// Zero to three key/value pairs.
    virtual void AddCustomEvent(const std::string& eventName, const std::string& eventCategory,
                                const std::vector<PerformanceMonitorPair>& pairs) = 0;
};

}  // namespace stalwyn::sdk
