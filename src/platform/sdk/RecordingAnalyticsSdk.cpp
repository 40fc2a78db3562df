/*
 * Appends an entry to a list for each SDK call and answers the queries from fields the test sets.
 * The public methods build the entry, and Record adds it under the mutex.
 */
#include "platform/sdk/RecordingAnalyticsSdk.h"

namespace stalwyn::sdk {

void RecordingAnalyticsSdk::Record(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void RecordingAnalyticsSdk::PreInit(const std::string& appKey) {
    Record({"PreInit", appKey, std::nullopt, std::nullopt});
}

void RecordingAnalyticsSdk::Init(const std::string& appKey, const AnalyticsSdkConfig& config) {
    // The stored configuration includes initCompletedCallback, which is not called here; a test
    // can take it from the entry and call it.
    Record({"Init", appKey, std::nullopt, config});
}

std::optional<std::string> RecordingAnalyticsSdk::GetDistinctId() {
    Record({"GetDistinctId", {}, std::nullopt, std::nullopt});
    // The query is recorded before the throw, so a failed one still shows up in calls().
    if (notReadyMessage) throw std::runtime_error(*notReadyMessage);
    return distinctId;
}

std::optional<AnalyticsProperties> RecordingAnalyticsSdk::GetPresetProperties() {
    Record({"GetPresetProperties", {}, std::nullopt, std::nullopt});
    if (notReadyMessage) throw std::runtime_error(*notReadyMessage);
    return presetProperties;
}

void RecordingAnalyticsSdk::SetOaid(const std::string& oaid) {
    Record({"SetOaid", oaid, std::nullopt, std::nullopt});
}

void RecordingAnalyticsSdk::Track(const std::string& eventName,
                                  const AnalyticsProperties& properties) {
    Record({"Track", eventName, properties, std::nullopt});
}

void RecordingAnalyticsSdk::EventStart(const std::string& timerEventName) {
    Record({"EventStart", timerEventName, std::nullopt, std::nullopt});
}

void RecordingAnalyticsSdk::EventFinish(const std::string& timerEventName,
                                        const std::optional<AnalyticsProperties>& properties) {
    // Absent properties stay absent in the entry, so a test can tell them from an empty map.
    Record({"EventFinish", timerEventName, properties, std::nullopt});
}

std::vector<RecordingAnalyticsSdk::Call> RecordingAnalyticsSdk::calls() const {
    // The caller gets a copy made under the lock and can go through it while other threads record.
    std::lock_guard lock(mutex_);
    return calls_;
}

void RecordingAnalyticsSdk::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace stalwyn::sdk
