/*
 * Writes performance-monitor calls to a list and holds the start completion until it is answered
 * by hand. Entries share four slots: operation name, texts, numbers and event pairs. Arguments go
 * into the slot of their kind, with booleans stored as 1.0 or 0.0. One mutex guards both the list
 * and the waiting completion.
 */
#include "platform/sdk/RecordingPerformanceMonitorSdk.h"

namespace stalwyn::sdk {

void RecordingPerformanceMonitorSdk::Record(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void RecordingPerformanceMonitorSdk::Start(const PerformanceMonitorStart& start,
                                           std::function<void(bool)> completed) {
    // Record takes the same mutex, so it must finish before the lock below; calling it under that
    // lock would lock the mutex twice on one thread.
    Record({"Start", {start.url, start.appId, start.appVersion, start.channel}, {start.debug ? 1.0 : 0.0}, {}});
    std::lock_guard lock(mutex_);
    // A second start replaces a completion that is still waiting, so only the latest one can be
    // answered.
    pending_ = std::move(completed);
}

// Answers the waiting start once: after a Start with a completion, the first call returns true and
// a second returns false. It also returns false when Start was given an empty completion.
bool RecordingPerformanceMonitorSdk::CompleteStart(bool success) {
    std::function<void(bool)> completed;
    {
        std::lock_guard lock(mutex_);
        completed = std::move(pending_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        pending_ = nullptr;
    }
    if (!completed) return false;
    // Called after the lock is released, so the completion may call back into this object, even
    // Start.
    completed(success);
    return true;
}

int32_t RecordingPerformanceMonitorSdk::GetRegisterState() {
    Record({"GetRegisterState", {}, {}, {}});
    // CompleteStart does not itself change this value, whichever result it reports.
    return registerState;
}
void RecordingPerformanceMonitorSdk::SetUser(const std::string& userId) { Record({"SetUser", {userId}, {}, {}}); }
void RecordingPerformanceMonitorSdk::SetUserLevel(const std::string& userLevel) {
    Record({"SetUserLevel", {userLevel}, {}, {}});
}
void RecordingPerformanceMonitorSdk::SetQuality(int32_t quality) {
    Record({"SetQuality", {}, {static_cast<double>(quality)}, {}});
}
void RecordingPerformanceMonitorSdk::SetNetworkLatency(uint32_t latencyMs) {
    // A double holds every uint32_t exactly, so 4294967295 can be compared without a tolerance.
    Record({"SetNetworkLatency", {}, {static_cast<double>(latencyMs)}, {}});
}
void RecordingPerformanceMonitorSdk::ChangeScene(const std::string& sceneName) {
    Record({"ChangeScene", {sceneName}, {}, {}});
}
void RecordingPerformanceMonitorSdk::BeginSceneLoad(const std::string& sceneName) {
    Record({"BeginSceneLoad", {sceneName}, {}, {}});
}
void RecordingPerformanceMonitorSdk::EndSceneLoad() { Record({"EndSceneLoad", {}, {}, {}}); }
void RecordingPerformanceMonitorSdk::BeginIgnore() { Record({"BeginIgnore", {}, {}, {}}); }
void RecordingPerformanceMonitorSdk::EndIgnore() { Record({"EndIgnore", {}, {}, {}}); }
void RecordingPerformanceMonitorSdk::BeginDeepTracking() { Record({"BeginDeepTracking", {}, {}, {}}); }
void RecordingPerformanceMonitorSdk::EndDeepTracking() { Record({"EndDeepTracking", {}, {}, {}}); }
void RecordingPerformanceMonitorSdk::SetCrashReport(bool enable) {
    Record({"SetCrashReport", {}, {enable ? 1.0 : 0.0}, {}});
}
void RecordingPerformanceMonitorSdk::SetDataPackInterval(double normalS, double specialS) {
    Record({"SetDataPackInterval", {}, {normalS, specialS}, {}});
}
void RecordingPerformanceMonitorSdk::SetUploadActive(bool normal, bool special) {
    // Normal comes before special: (true, false) is recorded as {1.0, 0.0}.
    Record({"SetUploadActive", {}, {normal ? 1.0 : 0.0, special ? 1.0 : 0.0}, {}});
}
void RecordingPerformanceMonitorSdk::SetUploadMinInterval(double normalS, double specialS) {
    Record({"SetUploadMinInterval", {}, {normalS, specialS}, {}});
}
void RecordingPerformanceMonitorSdk::SetStorageTimeLimit(double normalM, double specialM) {
    // Limits are stored as passed, with no conversion or range check.
    Record({"SetStorageTimeLimit", {}, {normalM, specialM}, {}});
}
void RecordingPerformanceMonitorSdk::AddCrashCustomLogPaths(const std::vector<std::string>& filePaths) {
    Record({"AddCrashCustomLogPaths", filePaths, {}, {}});
}
void RecordingPerformanceMonitorSdk::AddCrashAttachmentPaths(const std::vector<std::string>& filePaths,
                                                             bool binary) {
    // An empty path list is still recorded, with the flag as its only content.
    Record({"AddCrashAttachmentPaths", filePaths, {binary ? 1.0 : 0.0}, {}});
}
void RecordingPerformanceMonitorSdk::AddCustomEvent(const std::string& eventName,
                                                    const std::string& eventCategory,
                                                    const std::vector<PerformanceMonitorPair>& pairs) {
    // The pairs keep their order and JSON types, so the number 1 stays distinct from the text "1".
    Record({"AddCustomEvent", {eventName, eventCategory}, {}, pairs});
}

std::vector<RecordingPerformanceMonitorSdk::Call> RecordingPerformanceMonitorSdk::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Gives just the names in call order, such as "SetUser" then "EndIgnore", for tests that check
// sequence and not arguments.
std::vector<std::string> RecordingPerformanceMonitorSdk::operations() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& call : calls_) out.push_back(call.operation);
    return out;
}

void RecordingPerformanceMonitorSdk::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    // The waiting completion is dropped without being called, so CompleteStart returns false until
    // another Start.
    pending_ = nullptr;
}

}  // namespace stalwyn::sdk
