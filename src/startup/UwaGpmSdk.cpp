/*
 * Guards an outside performance monitor with a small start state: not started, starting, started.
 * InitSDK moves it to starting and calls the SDK, whose answer arrives in OnInitFinished and
 * settles it as started or back to not started. Most setters check Started() and do nothing before
 * that, while SetUser remembers its id for OnInitFinished to deliver. mutex_ protects the two
 * flags and the pending id, and is released before each call into the SDK.
 */
#include "startup/UwaGpmSdk.h"

#include <csignal>
#include <cstdlib>

#include "core/log/Log.h"
#include "core/paths/Config.h"
#include "core/paths/PathTool.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/sdk/NullPerformanceMonitorSdk.h"

#ifndef STALWYN_UWA_GPM_URL
#define STALWYN_UWA_GPM_URL ""
#endif
#ifndef STALWYN_UWA_GPM_APP_ID
#define STALWYN_UWA_GPM_APP_ID ""
#endif

namespace stalwyn {
namespace {
constexpr const char* kTag = "UwaGpmSdk";

// Missing and empty text are treated alike throughout the wrapper.
bool Given(const std::optional<std::string>& text) { return text && !text->empty(); }
}  // namespace

const std::string UwaGpmSdk::DefaultUrl = STALWYN_UWA_GPM_URL;
const std::string UwaGpmSdk::DefaultAppId = STALWYN_UWA_GPM_APP_ID;
const std::string UwaGpmSdk::DefaultChannel = "cbt5";

std::shared_ptr<UwaGpmSdk> UwaGpmSdk::Instance() {
    static const std::shared_ptr<UwaGpmSdk> instance = std::make_shared<UwaGpmSdk>();
    return instance;
}

std::shared_ptr<sdk::PerformanceMonitorSdk>& UwaGpmSdk::PlatformSdk() {
    static std::shared_ptr<sdk::PerformanceMonitorSdk> platformSdk =
        std::make_shared<sdk::NullPerformanceMonitorSdk>();
    return platformSdk;
}

void UwaGpmSdk::SetPlatformSdk(std::shared_ptr<sdk::PerformanceMonitorSdk> platformSdk) {
    PlatformSdk() = platformSdk ? std::move(platformSdk) : std::make_shared<sdk::NullPerformanceMonitorSdk>();
    auto self = Instance();
    std::lock_guard lock(self->mutex_);
    // The flags describe the SDK that was just replaced, so they are reset; otherwise InitSDK
    // would return early and the new SDK would not be started.
    self->_isInitSuccess = false;
    self->_isInitializing = false;
    self->_pendingUserId.clear();
}

bool UwaGpmSdk::IsInitSuccess() const { return Started(); }

bool UwaGpmSdk::Started() const {
    std::lock_guard lock(mutex_);
    return _isInitSuccess;
}

void UwaGpmSdk::InitSDK() {
    // The version is read at the time of the call, while the other values are constants of the
    // class.
    InitSDK(DefaultUrl, DefaultAppId, engine::Application::version(), DefaultChannel, DefaultDebug);
}

void UwaGpmSdk::InitSDK(const std::optional<std::string>& url, const std::optional<std::string>& appId,
                        const std::optional<std::string>& appVersion,
                        const std::optional<std::string>& channel, bool debug) {
    {
        std::lock_guard lock(mutex_);
        // A second call during a start or after a successful one is ignored. After a failed start
        // both flags are false, so InitSDK can be called again.
        if (_isInitSuccess || _isInitializing) return;
        if (!Given(url) || !Given(appId)) {
            Log::LogError(kTag, "UWA GPM 初始化参数不能为空");
            return;
        }
        // Set under the same lock as the check above, so two threads calling at once cannot both
        // go on to start the SDK.
        _isInitializing = true;
    }
    // A missing or empty version falls back to the application's own, whereas a missing channel is
    // sent as empty text. Both dereferences rely on the Given checks made above.
    sdk::PerformanceMonitorStart start{*url, *appId,
                                       Given(appVersion) ? *appVersion : engine::Application::version(),
                                       channel.value_or(""), debug};
    // The SDK may answer at once, on this thread: the lock is not held across the call.
    PlatformSdk()->Start(start, [](bool success) { Instance()->OnInitFinished(success); });
}

void UwaGpmSdk::OnInitFinished(bool success) {
    std::string pendingUser;
    {
        std::lock_guard lock(mutex_);
        _isInitializing = false;
        _isInitSuccess = success;
        // Copied under the lock for use after it is released. The member keeps its value, so a
        // start that fails does not lose the id and a later successful one still delivers it.
        pendingUser = _pendingUserId;
    }
    auto& platformSdk = PlatformSdk();
    if (!success) {
        Log::LogWarning(kTag, "UWA GPM 初始化失败，状态：" + std::to_string(platformSdk->GetRegisterState()));
        return;
    }
    Log::LogInfo(kTag, "UWA GPM 初始化成功");
    // Delivers the id that SetUser stored while the SDK was not yet started.
    if (!pendingUser.empty()) platformSdk->SetUser(pendingUser);
    // This call checks Started(), which locks mutex_ again. It therefore has to come after the
    // flag is set, or the paths would be dropped, and outside the locked block, since std::mutex
    // is not recursive.
    AddCrashAttachmentPaths(UwaGpmAttachmentType::Txt,
                            std::vector<std::string>{PathTool::PathCombine(Config::ExternalPath(), "applog_history.txt"),
                                                     PathTool::PathCombine(Config::ExternalPath(), "engine_history.txt")});
}

int32_t UwaGpmSdk::GetRegisterState() { return PlatformSdk()->GetRegisterState(); }

void UwaGpmSdk::ChangeScene(const std::optional<std::string>& sceneName) {
    // Forwarded whatever the start state; only a missing or empty name is held back.
    if (Given(sceneName)) PlatformSdk()->ChangeScene(*sceneName);
}

void UwaGpmSdk::SetUser(const std::optional<std::string>& userId) {
    if (!Given(userId)) return;
    {
        std::lock_guard lock(mutex_);
        // Stored even when the SDK has started, so the member holds the latest non-empty id.
        // Before the start the method ends here and OnInitFinished passes the id on.
        _pendingUserId = *userId;
        if (!_isInitSuccess) return;
    }
    PlatformSdk()->SetUser(*userId);
}

void UwaGpmSdk::SetUserLevel(const std::optional<std::string>& userLevel) {
    if (Started() && Given(userLevel)) PlatformSdk()->SetUserLevel(*userLevel);
}
void UwaGpmSdk::SetQuality(int32_t quality) {
    if (Started()) PlatformSdk()->SetQuality(quality);
}
void UwaGpmSdk::SetNetworkLatency(uint32_t latencyMs) {
    if (Started()) PlatformSdk()->SetNetworkLatency(latencyMs);
}
void UwaGpmSdk::BeginSceneLoad(const std::optional<std::string>& sceneName) {
    if (Started() && Given(sceneName)) PlatformSdk()->BeginSceneLoad(*sceneName);
}
void UwaGpmSdk::EndSceneLoad() {
    if (Started()) PlatformSdk()->EndSceneLoad();
}
void UwaGpmSdk::BeginIgnore() {
    if (Started()) PlatformSdk()->BeginIgnore();
}
void UwaGpmSdk::EndIgnore() {
    if (Started()) PlatformSdk()->EndIgnore();
}
void UwaGpmSdk::BeginDeepTracking() {
    if (Started()) PlatformSdk()->BeginDeepTracking();
}
void UwaGpmSdk::EndDeepTracking() {
    if (Started()) PlatformSdk()->EndDeepTracking();
}
// Not tied to Started(), so the switch reaches the SDK before a start as well.
void UwaGpmSdk::SetCrashReport(bool enable) { PlatformSdk()->SetCrashReport(enable); }
void UwaGpmSdk::SetDataPackInterval(double normalS, double specialS) {
    if (Started()) PlatformSdk()->SetDataPackInterval(normalS, specialS);
}
void UwaGpmSdk::SetUploadActive(bool normal, bool special) {
    if (Started()) PlatformSdk()->SetUploadActive(normal, special);
}
void UwaGpmSdk::SetUploadMinInterval(double normalS, double specialS) {
    if (Started()) PlatformSdk()->SetUploadMinInterval(normalS, specialS);
}
void UwaGpmSdk::SetStorageTimeLimit(double normalM, double specialM) {
    if (Started()) PlatformSdk()->SetStorageTimeLimit(normalM, specialM);
}

void UwaGpmSdk::AddCrashCustomLogPaths(const std::optional<std::vector<std::string>>& filePaths) {
    // Missing and empty lists are dropped alike, so the SDK is not called with nothing to add.
    if (!filePaths || !Started() || filePaths->empty()) return;
    PlatformSdk()->AddCrashCustomLogPaths(*filePaths);
}

void UwaGpmSdk::AddCrashAttachmentPaths(UwaGpmAttachmentType type,
                                        const std::optional<std::vector<std::string>>& filePaths) {
    if (!filePaths || !Started() || filePaths->empty()) return;
    // The SDK takes a flag in place of the enum: Txt gives false, and Binary, like any other
    // value, gives true.
    PlatformSdk()->AddCrashAttachmentPaths(*filePaths, type != UwaGpmAttachmentType::Txt);
}

void UwaGpmSdk::AddCustomEvent(const std::optional<std::string>& eventName,
                               const std::optional<std::string>& eventCategory, const std::vector<Pair>& pairs) {
    // The event is sent whole or not at all. Four pairs are not cut down to three, and one empty
    // key among valid ones discards the event with no log line.
    if (!Started() || !Given(eventName) || !Given(eventCategory) || pairs.size() > 3) return;
    for (const auto& [key, value] : pairs)
        if (key.empty()) return;
    PlatformSdk()->AddCustomEvent(*eventName, *eventCategory, pairs);
}

void UwaGpmSdk::TestCrash() {
    engine::Console::Log("即将触发 Native Crash");
    // abort() raises SIGABRT and runs no destructors or exit handlers, so nothing after this line
    // or in the callers executes.
    std::abort();
}

}  // namespace stalwyn
