/*
 * Carries a patch operation to its end by answering its messages with the user events that move it
 * on or repeat a failed step. OnEnter starts the operation through HandleResource; from then on
 * OnMessage reacts to the events while Update watches the operation's status and ends the state.
 * The failure branches share one counter and one reason, which set the retry delay until
 * NoteProgress clears both. The update dialog is created in OnManifestUpdated, so failures before
 * that reach the log but no dialog. Update also advances the timer from which OnMessage works out
 * the download speed.
 */
#include "startup/entry/HandleResourceState.h"

#include <algorithm>
#include <cstdio>

#include "assets/package/AssetPackageManager.h"
#include "assets/patch/PatchEventDefine.h"
#include "assets/patch/PatchOperation.h"
#include "assets/package/ResourceLoader.h"
#include "assets/scenes/SceneEventDefine.h"
#include "assets/patch/UserEventDefine.h"
#include "core/log/Log.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/pkg/operations/OperationSystem.h"
#include "platform/pkg/PackageSystem.h"
#include "startup/CheckInConfig.h"
#include "startup/entry/StartGame.h"
#include "startup/entry/UpdateDialog.h"
#include "ui/UIManager.h"
#include "ui/WidgetBlackBorder.h"

namespace stalwyn {

namespace {
constexpr const char* kTag = "HandleResourceState";
using PE = PatchEventDefine;
using UE = UserEventDefine;

// Even a zero delay waits for the next frame, so a handler in OnMessage has returned before the
// answer to its message goes out.
template <class Message>
engine::Routine SendAfter(float delaySeconds) {
    if (delaySeconds > 0)
        co_await engine::WaitForSecondsRealtime{delaySeconds};
    else
        co_await engine::NextFrame{};
    Message::SendEventMessage();
}
}  // namespace

// The listeners hold a raw this, so they have to be gone before the object is.
HandleResourceState::~HandleResourceState() { _eventGroup.RemoveAllListener(); }

template <class Message>
void HandleResourceState::SendLater(float delaySeconds) {
    StartRoutine(SendAfter<Message>(delaySeconds));
}

// With first = 0 the waits for failures 1 to 5 are 0, 0.5, 1, 2 and 4 seconds, reaching 32 at the
// eighth. With first = 3 they are 3, 6, 12 and 24, and from the fifth on 32.
float HandleResourceState::RetryDelay(int failures, float first) {
    if (failures <= 1) return first;
    // An at-once first retry is followed by 0.5 s, 1 s, ...; a delayed one by twice its delay.
    float delay = first > 0 ? first * 2 : 0.5f;
    // The loop stops once the cap is reached, so a long run of failures neither lengthens it nor
    // overflows the delay. The last doubling may overshoot, as from 24 to 48, which the min below
    // trims.
    for (int i = 2; i < failures && delay < RetryCapSeconds; ++i) delay *= 2;
    return std::min(delay, RetryCapSeconds);
}

// Only the previous reason is remembered: two reasons that alternate are distinct each time, while
// the count goes on rising across both. After NoteProgress the stored reason is empty, so the same
// failure is reported again.
bool HandleResourceState::NoteFailure(const std::string& reason) {
    ++_failures;
    const bool distinct = reason != _failureReason;
    _failureReason = reason;
    if (distinct && _logicUpdateDialog) _logicUpdateDialog->ShowFailure(reason);
    return distinct;
}

void HandleResourceState::NoteProgress() {
    _failures = 0;
    _failureReason.clear();
}

// Reads the count that NoteFailure raises, so NoteFailure has to run first: a count of 1 then
// gives the next-frame retry.
template <class Message>
void HandleResourceState::Retry() {
    SendLater<Message>(RetryDelay(_failures, 0.0f));
}

void HandleResourceState::OnEnter() {
    ResourceLoader::Start();
    _needUpdateDialog = true;
    HandleResource();
}

void HandleResourceState::HandleResource() {
    // A further call starts a new operation but must not register again, or each message would be
    // handled twice and each failure counted twice. Registering before StartOperation means that
    // no message of the operation is missed.
    if (!_listening) {
        _listening = true;
        auto listener = [this](const pkg::IEventMessage& m) { OnMessage(m); };
        _eventGroup.AddListener<PE::UpdatePackageManifestSuccess>(listener);
        _eventGroup.AddListener<PE::InitializeFailed>(listener);
        _eventGroup.AddListener<PE::PatchStepsChange>(listener);
        _eventGroup.AddListener<PE::FoundUpdateFiles>(listener);
        _eventGroup.AddListener<PE::DownloadUpdate>(listener);
        _eventGroup.AddListener<PE::PackageVersionRequestFailed>(listener);
        _eventGroup.AddListener<PE::PackageManifestUpdateFailed>(listener);
        _eventGroup.AddListener<PE::WebFileDownloadFailed>(listener);
    }
    pkg::PackageSystem::Initialize();
    pkg::OperationSystem::SetTimeSlice(30);
    // When this happens on the first call there is no operation, so Update returns early and the
    // state does not finish.
    if (!AssetPackageManager::Instance()) {
        Log::LogError(kTag, "no asset-package manager; the resource system cannot start");
        return;
    }
    _patchOperation = std::make_shared<PatchOperation>(AssetPackageManager::DefaultPackageName, CheckInConfig::values().ResMode);
    pkg::OperationSystem::StartOperation(_patchOperation);
}

void HandleResourceState::Update() {
    if (_isFinish) return;
    // Runs on every unfinished frame, not just during a download, which is why OnMessage sets the
    // timer to zero when it opens a speed window.
    _timer += engine::Time::unscaledDeltaTime();
    if (_needUpdateDialog && _logicUpdateDialog) _logicUpdateDialog->Update();
    if (!_patchOperation) return;
    // A failed patch is logged but still leads to the home scene, the same as a successful one.
    // Other statuses leave the state running.
    if (_patchOperation->status() == pkg::OperationStatus::Failed) {
        _isFinish = true;
        Log::LogError(kTag, "处理资源时出错 : " + _patchOperation->error());
        SceneEventDefine::ChangeToHomeScene::SendEventMessage();
    } else if (_patchOperation->status() == pkg::OperationStatus::Succeed) {
        _isFinish = true;
        SceneEventDefine::ChangeToHomeScene::SendEventMessage();
    }
}

void HandleResourceState::Exit() {
    // When the sequence has a shader warm-up state, the dialog is left as it is here; otherwise
    // this is the point where it changes to the login view.
    if (FSM() && FSM()->FindState("ShaderWarmUpState")) return;
    if (_logicUpdateDialog) _logicUpdateDialog->ChangeToLogin();
}

void HandleResourceState::OnMessage(const pkg::IEventMessage& message) {
    // The comparison is by exact dynamic type, which is what makes the static casts below valid. A
    // new message type needs both a listener in HandleResource and a branch here.
    const std::type_info& type = typeid(message);
    if (type == typeid(PE::UpdatePackageManifestSuccess)) {
        OnManifestUpdated(static_cast<const PE::UpdatePackageManifestSuccess&>(message).PackageName());
    } else if (type == typeid(PE::InitializeFailed)) {
        if (NoteFailure("the package could not be initialised: " + PatchFailure()))
            Log::LogError(kTag, "Failed to initialize package");
        Retry<UE::UserTryInitialize>();
    } else if (type == typeid(PE::PatchStepsChange)) {
        Log::LogInfo(kTag, static_cast<const PE::PatchStepsChange&>(message).Tips);
    } else if (type == typeid(PE::FoundUpdateFiles)) {
        NoteProgress();
        const auto& m = static_cast<const PE::FoundUpdateFiles&>(message);
        // Sizes below 0.1 MB are raised so that the log does not read 0.0: 20000 bytes are about
        // 0.02 MB and appear as 0.1. The dialog gets the exact byte count.
        const float sizeMb = std::max(0.1f, static_cast<float>(m.TotalSizeBytes) / 1048576.0f);
        char size[32];
        std::snprintf(size, sizeof size, "%.1f", sizeMb);
        if (_logicUpdateDialog) _logicUpdateDialog->SetNeedUpdateTotalSize(m.TotalSizeBytes);
        Log::LogInfo(kTag, "Found update patch files, Total count " + std::to_string(m.TotalCount) +
                               " Total szie " + size + " MB");
        SendLater<UE::UserBeginDownloadWebFiles>();
    } else if (type == typeid(PE::DownloadUpdate)) {
        const auto& m = static_cast<const PE::DownloadUpdate&>(message);
        // Only a byte count above the highest seen so far is a step forward. A message that
        // repeats the old count after a failure leaves the back-off running, so a stalled download
        // keeps waiting longer.
        if (m.CurrentDownloadSizeBytes > _lastProgressBytes) {
            _lastProgressBytes = m.CurrentDownloadSizeBytes;
            NoteProgress();
        }
        if (!_speedWindowOpen) {
            // The bytes held when the download began (a resume) are no speed: measure from here.
            _speedWindowOpen = true;
            _timer = 0;
            _lastDownloadSizeBytes = m.CurrentDownloadSizeBytes;
        } else if (_timer >= 1.0f) {
            // Dividing by the real length of the window, not by one second, keeps the speed right
            // when a frame overshoots: 3000000 bytes in 1.5 s give 2000000 bytes per second. Until
            // the next window closes, the dialog keeps getting this value.
            _downloadSpeed = static_cast<double>(m.CurrentDownloadSizeBytes - _lastDownloadSizeBytes) / _timer;
            _speedMeasured = true;
            _timer = 0;
            _lastDownloadSizeBytes = m.CurrentDownloadSizeBytes;
        } else if (!_speedMeasured && _timer > 0) {
            // Within the first second: the speed so far rather than none.
            _downloadSpeed = static_cast<double>(m.CurrentDownloadSizeBytes - _lastDownloadSizeBytes) / _timer;
        }
        if (_logicUpdateDialog)
            _logicUpdateDialog->SetProgress(m.CurrentDownloadSizeBytes, m.TotalDownloadSizeBytes, _downloadSpeed);
    } else if (type == typeid(PE::PackageVersionRequestFailed)) {
        OnVersionFailed();
    } else if (type == typeid(PE::PackageManifestUpdateFailed)) {
        if (NoteFailure("the manifest could not be updated: " + PatchFailure()))
            Log::LogError(kTag, "Failed to update patch manifest, please check the network status.");
        Retry<UE::UserTryUpdatePackageManifest>();
    } else if (type == typeid(PE::WebFileDownloadFailed)) {
        const auto& m = static_cast<const PE::WebFileDownloadFailed&>(message);
        // The file name and error are part of the reason, so another file or another error is
        // logged anew, although the failure count carries on.
        if (NoteFailure("a file could not be downloaded: " + m.FileName + " (" + m.Error + ")"))
            Log::LogError(kTag, "Failed to download file : " + m.FileName);
        Retry<UE::UserTryDownloadWebFiles>();
    }
}

void HandleResourceState::OnVersionFailed() {
    // One retry is pending at a time; a failure inside the window still gets its retry, at the
    // window's end, so the patch never waits in its version step for nothing.
    if (_versionRetryPending) return;
    // Comes after the pending check, so failures that arrive during a wait do not raise the count
    // and stretch the back-off.
    const bool distinct = NoteFailure("the package version could not be requested: " + PatchFailure());
    const double now = engine::Time::unscaledTime();
    float delay = RetryDelay(_failures, VersionRetrySeconds);
    // The stored time starts at the lowest float, so the first failure takes the else branch.
    // There the time is renewed even when a repeated reason keeps the line out of the log.
    if (now - _lastVersionFailLogTime < VersionRetrySeconds) {
        delay = std::max(delay, static_cast<float>(_lastVersionFailLogTime + VersionRetrySeconds - now));
    } else {
        _lastVersionFailLogTime = now;
        if (distinct)
            Log::LogError(kTag, "Failed to update static version, please check the network status. retry in 3s");
    }
    _versionRetryPending = true;
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine frame, whereas captures would be lost with the temporary lambda at the first
    // suspension. The pending flag is cleared before the event is sent, so a failure raised while
    // the event is handled can schedule its own retry.
    StartRoutine([](HandleResourceState* self, float wait) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime{wait};
        self->_versionRetryPending = false;
        UE::UserTryRequestPackageVersion::SendEventMessage();
    }(this, std::max(delay, 0.0f)));
}

std::string HandleResourceState::PatchFailure() const {
    // One branch is a temporary string, so the whole expression yields a temporary, which the
    // const reference keeps alive until the function returns.
    const std::string& error = _patchOperation ? _patchOperation->lastFailure() : std::string();
    return error.empty() ? "no reason given" : error;
}

void HandleResourceState::OnManifestUpdated(const std::string& packageName) {
    if (packageName != AssetPackageManager::DefaultPackageName) return;
    // Failures of the version and manifest steps are forgotten here, so the first failed download
    // is retried at the next frame and not after an inherited delay.
    NoteProgress();
    if (auto* manager = AssetPackageManager::Instance()) manager->FinishSetDefaultPackage();
    // Width over height, so a taller and narrower screen gives a smaller ratio: 1080 by 2400 gives
    // 0.45. The lower bound of 1 avoids a division by zero.
    const float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
    // The border is made once and kept if the manifest is updated again, while the dialog below is
    // replaced each time.
    if (ratio < UIManager::MinScreenRatio() && !_blackBorder) _blackBorder = std::make_shared<WidgetBlackBorder>();
    _logicUpdateDialog = std::make_shared<UpdateDialog>();
    if (StartGame* entry = StartGame::instance()) entry->SetLogicUpdateDialog(_logicUpdateDialog);
    _logicUpdateDialog->InitWidgetComponent([] {
        Log::LogInfo(kTag, "start update download...");
        UE::UserReadyToDownload::SendEventMessage();
    });
}

}  // namespace stalwyn
