#pragma once
// Sixth start-up state: runs the start-up patch of package "Main" and is the only listener of
// its messages. Every failure is answered with its retry on the next frame (the version request
// after 3 seconds), the download starts as soon as update files are found, and the update dialog
// opens once the manifest of "Main" is up to date. It finishes when the patch has ended.
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/pkg/EventGroup.h"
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

    HandleResourceState() = default;
    ~HandleResourceState() override;

    void Update() override;
    void Exit() override;
    /// Starts the resource system again.
    void HandleResource();

    const std::shared_ptr<PatchOperation>& patchOperation() const { return _patchOperation; }
    double downloadSpeed() const { return _downloadSpeed; }

protected:
    void OnEnter() override;

private:
    void OnMessage(const pkg::IEventMessage& message);
    void OnManifestUpdated(const std::string& packageName);
    void OnVersionFailed();
    /// Sends a user event at the next frame (or after `delay` seconds of unscaled time).
    template <class Message>
    void SendLater(float delaySeconds = 0.0f);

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
    std::shared_ptr<UpdateDialog> _logicUpdateDialog;
    bool _listening = false;
    std::shared_ptr<WidgetBlackBorder> _blackBorder;
};

}  // namespace stalwyn
