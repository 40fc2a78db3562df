#pragma once
// The performance-monitor wrapper: starts the outside monitor SDK once during start-up, keeps the
// user id until the SDK has started, and drops every other call made before the start. Once the
// SDK reports a successful start it attaches the client's two log histories to crash reports.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/PerformanceMonitorSdk.h"

namespace stalwyn {

/// Kinds of crash-report attachments.
enum class UwaGpmAttachmentType : int32_t { Txt = 0, Binary = 1 };

class UwaGpmSdk {
public:
    using Pair = sdk::PerformanceMonitorPair;

    static std::shared_ptr<UwaGpmSdk> Instance();
    /// The SDK behind the wrapper; a null SDK until the platform installs one. Null restores it.
    /// Installing an SDK puts the wrapper back to not started, with no pending user id.
    static void SetPlatformSdk(std::shared_ptr<sdk::PerformanceMonitorSdk> platformSdk);

    static const std::string DefaultUrl;
    static const std::string DefaultAppId;
    static const std::string DefaultChannel;
    static constexpr bool DefaultDebug = false;

    bool IsInitSuccess() const;
    bool IsEnabled() const { return true; }

    /// The build's endpoint, app id and channel with the application's version.
    void InitSDK();
    void InitSDK(const std::optional<std::string>& url, const std::optional<std::string>& appId,
                 const std::optional<std::string>& appVersion, const std::optional<std::string>& channel,
                 bool debug);
    /// The SDK's answer to a start; raised by the SDK, on whatever thread it reports.
    void OnInitFinished(bool success);

    int32_t GetRegisterState();
    void ChangeScene(const std::optional<std::string>& sceneName);
    void SetUser(const std::optional<std::string>& userId);
    void SetUserLevel(const std::optional<std::string>& userLevel);
    void SetQuality(int32_t quality);
    void SetNetworkLatency(uint32_t latencyMs);
    void BeginSceneLoad(const std::optional<std::string>& sceneName);
    void EndSceneLoad();
    void BeginIgnore();
    void EndIgnore();
    void BeginDeepTracking();
    void EndDeepTracking();
    void SetCrashReport(bool enable);
    void SetDataPackInterval(double normalS, double specialS);
    void SetUploadActive(bool normal, bool special);
    void SetUploadMinInterval(double normalS, double specialS);
    void SetStorageTimeLimit(double normalM, double specialM);
    void AddCrashCustomLogPaths(const std::optional<std::vector<std::string>>& filePaths);
    void AddCrashAttachmentPaths(UwaGpmAttachmentType type,
                                 const std::optional<std::vector<std::string>>& filePaths);
    /// Up to three pairs; the event is dropped when a name, the category or any key is empty.
    void AddCustomEvent(const std::optional<std::string>& eventName,
                        const std::optional<std::string>& eventCategory, const std::vector<Pair>& pairs);
    /// Logs "即将触发 Native Crash" to the engine console, then ends the process with a native fault,
    /// so that the SDK's crash path can be exercised.
    [[noreturn]] void TestCrash();

private:
    static std::shared_ptr<sdk::PerformanceMonitorSdk>& PlatformSdk();
    bool Started() const;

    mutable std::mutex mutex_;
    bool _isInitSuccess = false;
    bool _isInitializing = false;
    std::string _pendingUserId;
};

}  // namespace stalwyn
