#pragma once
// Sixth start-up state: runs the start-up patch of package "Main" and is the only listener of
// its messages. Every failure is answered with its retry: the first on the next frame (the
// version request after 3 seconds), and while the failures go on without a step forward, each
// retry waits twice as long as the one before, up to RetryCapSeconds of unscaled engine time (so
// a run with a fixed step retries at the same frames). A failure is logged, shown on the update
// dialog and reported to analytics once per distinct failure, not on every retry. The download
// starts as soon as update files are found, and the update dialog opens once the manifest of
// "Main" is up to date. It finishes when the patch has ended.
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/pkg/events/EventGroup.h"
#include "startup/entry/StartupState.h"

namespace stalwyn::pkg {
class IEventMessage;
}

namespace stalwyn {

class PatchOperation;
class UpdateDialog;
class WidgetBlackBorder;

class HandleResourceState final : public StartupState {
public:
    static constexpr float VersionRetrySeconds = 3.0f;
    /// Longest wait between two retries of failures that go on.
    static constexpr float RetryCapSeconds = 32.0f;
    /// The wait before the retry of the `failures`-th failure in a row (1 for the first):
    /// `first` for the first one, then doubling (from 0.5 s after an at-once first), capped.
    static float RetryDelay(int failures, float first);

    HandleResourceState() = default;
    ~HandleResourceState() override;

    void Update() override;
    void Exit() override;
    /// Starts the resource system again.
    void HandleResource();

    const std::shared_ptr<PatchOperation>& patchOperation() const { return _patchOperation; }
    double downloadSpeed() const { return _downloadSpeed; }
    /// The failure the start-up patch is retrying, or "" once a step went forward.
    std::string FailureReason() const override { return _failureReason; }
    /// Failures in a row without a step forward.
    int consecutiveFailures() const { return _failures; }

protected:
    void OnEnter() override;

private:
    void OnMessage(const pkg::IEventMessage& message);
    void OnManifestUpdated(const std::string& packageName);
    void OnVersionFailed();
    /// Sends a user event at the next frame (or after `delay` seconds of unscaled time).
    template <class Message>
    void SendLater(float delaySeconds = 0.0f);
    /// Counts a failure; true when it differs from the one before (log and show it then).
    bool NoteFailure(const std::string& reason);
    /// A step went forward: the next failure starts the back-off again.
    void NoteProgress();
    /// What the patch said about its last failure.
    std::string PatchFailure() const;
    /// Sends the retry `Message` after the back-off for the current failure count.
    template <class Message>
    void Retry();

    std::shared_ptr<PatchOperation> _patchOperation;
    pkg::EventGroup _eventGroup;
    float _timer = 0;
    int64_t _lastDownloadSizeBytes = 0;
    double _downloadSpeed = 0;
    bool _speedWindowOpen = false;
    bool _speedMeasured = false;
    bool _needUpdateDialog = true;
    double _lastVersionFailLogTime = std::numeric_limits<float>::lowest();
    bool _versionRetryPending = false;
    int _failures = 0;
    int64_t _lastProgressBytes = 0;
    std::string _failureReason;
    std::shared_ptr<UpdateDialog> _logicUpdateDialog;
    bool _listening = false;
    std::shared_ptr<WidgetBlackBorder> _blackBorder;
};

}  // namespace stalwyn
