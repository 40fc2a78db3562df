/*
 * Drives the start-up screen as a chain: InitWidgetComponent() builds the view, the logo video
 * leads to the login video, and the login video's first frame lets UpdateStart() run the start
 * callback. A failed video step moves the chain forward, ending in StartUpdateWithoutVideo(), so
 * the update does not wait for a video that cannot play. Separately, events of the update manager
 * set the step text and processTag, which Update() reads to decide whose progress to poll. Methods
 * edit the shared content_ and then call Refresh(), which hands the whole of it to the view.
 */
#include "startup/entry/UpdateDialog.h"

#include <cstdio>

#include "core/log/Log.h"
#include "lua/libs/audio/OneShotMusicPlayer.h"
#include "lua/libs/video/EngineVideoController.h"
#include "assets/package/AssetPackageManager.h"
#include "net/tracking/TrackingType.h"
#include "patching/update/UpdateManager.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/video/VideoPlayer.h"
#include "startup/FunnelEvent.h"
#include "startup/MilestoneReport.h"
#include "startup/entry/StartGame.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "UpdateDialog";

// Built on first use, so a factory can be set from other start-up code without depending on static
// initialization order. It stays empty until SetViewFactory() runs.
UpdateDialog::ViewFactory& TheViewFactory() {
    static UpdateDialog::ViewFactory factory;
    return factory;
}

// The unit is passed even when the format has no second placeholder, as with "%g"; printf ignores
// surplus arguments. Output is cut at 63 characters.
std::string Format(const char* format, double value, const char* unit = "") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value, unit);
    return buffer;
}

// The percent sign travels as the unit, so it needs no escaping in the format: 25 gives "25.00%".
std::string Percent(double value) { return Format("%.2f%s", value, "%"); }

}  // namespace

// Takes effect at the next InitWidgetComponent(); a view already built stays as it is.
void UpdateDialog::SetViewFactory(ViewFactory factory) { TheViewFactory() = std::move(factory); }

UpdateDialog::UpdateDialog() {
    using Tag = ProcessTagEnum;
    // Keeps the event next to its handle, because the destructor must return each handle to the
    // event that issued it. The handlers capture the bare dialog pointer and so must not outlive
    // the dialog.
    auto on = [this](UpdateEvent& event, std::function<void()> handler) {
        subscriptions_.emplace_back(&event, event.Subscribe(std::move(handler)));
    };
    // The stored handler copies the tag and the text pointer, so the text has to be a string
    // literal or something else that outlives the dialog.
    auto step = [this, &on](UpdateEvent& event, Tag tag, const char* text) {
        on(event, [this, tag, text] { OnProcess(tag, text); });
    };
    step(UpdateManager::event_MainRes_DownloadMainUpdateMeta, Tag::MainRes, "检查主包");
    step(UpdateManager::event_SubRes_DownloadSubUpdateMeta, Tag::SubRes, "检查分包");
    step(UpdateManager::event_HasNewVersion_CheckNewVersion, Tag::CheckNewVersion, "检查是否有新版本");
    step(UpdateManager::event_HasNewVersion_HasNewVersion, Tag::HasNewVersion, "有新版本");
    // Downloading and Merging are the two tags for which Update() polls progress; any other step
    // stops the polling and leaves the last percentage standing.
    step(UpdateManager::event_DownloadPatches_Ing, Tag::Downloading, "下载中");
    step(UpdateManager::event_DownloadPatches_Check, Tag::DownloadCheck, "正在校验");
    step(UpdateManager::event_Merge_Begin, Tag::MergeBegin, "开始文件合并");
    step(UpdateManager::event_Merge_Ing, Tag::Merging, "合并中");
    step(UpdateManager::event_Clean, Tag::Clean, "清理中");
    // The failures are heard but shown by the flow that retries them, not here.
    for (UpdateEvent* failure :
         {&UpdateManager::event_MainRes_CheckFail, &UpdateManager::event_MainRes_DownloadMetaFail,
          &UpdateManager::event_MainRes_NoBaseVerFail, &UpdateManager::event_MainRes_SearchPathFail,
          &UpdateManager::event_SubRes_SearchPathFail, &UpdateManager::event_SubRes_DownloadMetaFail,
          &UpdateManager::event_SubRes_CheckFail, &UpdateManager::event_DownloadPatches_Fail,
          &UpdateManager::event_DownloadPatches_CheckFail, &UpdateManager::event_Merge_CreateFail,
          &UpdateManager::event_Merge_Fail})
        on(*failure, [] {});
    // The flow asks for the version line when a resource's version changes.
    on(UpdateManager::event_MainRes_RefreshVersion, [this] { RefreshMainVersion(); });
    on(UpdateManager::event_SubRes_RefreshVersion, [this] { RefreshSubVersion(); });
}

UpdateDialog::~UpdateDialog() {
    // Unsubscribing comes first, since the handlers would otherwise call into a dialog that is
    // being destroyed.
    for (auto& [event, handle] : subscriptions_) event->Unsubscribe(handle);
    *self_ = nullptr;
    // Stopped only after the self cell is cleared: a video callback raised by the stop then finds
    // null and does nothing.
    SafeCloseVideo();
}

void UpdateDialog::OnProcess(ProcessTagEnum tag, const char* text) {
    processTag = tag;
    content_.progressTips = text;
    Refresh();
}

// Resets the start flags and the content for a fresh run. The content stays hidden until a first
// video frame arrives or the video is given up.
void UpdateDialog::InitWidgetComponent(std::function<void()> startCallback) {
    FsmUpdate = std::move(startCallback);
    _hasStartedUpdate = false;
    _allowUpdateStart = false;
    _startupVideoPhase = StartupVideoPhase::None;
    if (TheViewFactory()) view_ = TheViewFactory()();
    content_ = UpdateDialogContent{};
    content_.progressText = "0%";
    content_.checkTips = "Orvek正在便利店买炒面，同时检查版本";
    content_.page = 1;
    if (AssetPackageManager* packages = AssetPackageManager::Instance()) content_.version = packages->GetShowVersion();
    content_.visible = false;
    content_.updateContentVisible = false;
    // Has to come last: without a usable video this call runs the start callback before it
    // returns, so the callback, the flags and the view must be in place.
    StartLogoVideoOrContinue();
}

// Stores the controller only after its player is attached, so a non-null _engineVideoScript is
// ready for use and later calls return at once. False means the caller should go on without video.
bool UpdateDialog::TryInitializeVideoController() {
    if (_engineVideoScript) return true;
    StartGame* entry = StartGame::instance();
    const auto node = entry ? entry->EngineVideoNode : nullptr;
    if (!node) {
        Log::LogWarning(kTag, "视频节点不存在，跳过视频直接进入更新流程");
        return false;
    }
    auto player = node->GetComponent<video::VideoPlayer>();
    if (!player) {
        Log::LogWarning(kTag, "VideoPlayer不存在，跳过视频直接进入更新流程");
        return false;
    }
    auto controller = EngineVideoStaticFuncs::GetEngineVideoScript(node, false, false);
    if (!controller) {
        Log::LogWarning(kTag, "EngineVideoController不存在，跳过视频直接进入更新流程");
        return false;
    }
    controller->setMediaPlayer(player);
    _engineVideoScript = std::move(controller);
    return true;
}

// Where an exception leads depends on the phase already set. Thrown before StartStartupVideo()
// sets Logo, it starts the update directly; thrown after, it moves on to the login video.
void UpdateDialog::StartLogoVideoOrContinue() {
    try {
        if (!TryInitializeVideoController()) {
            StartUpdateWithoutVideo();
            return;
        }
        StartStartupVideo(StartupVideoPhase::Logo, LogoVideo, false);
        MilestoneReport::Report(TrackingType::Logo, FunnelEvent::LogoShow, "logo_show");
    } catch (const std::exception& e) {
        OnVideoFailure(std::string("启动Logo视频异常: ") + e.what());
    }
}

// The catch goes straight to the update instead of through OnVideoFailure(): the phase may still
// be Logo here, and that path would call this method again.
void UpdateDialog::StartLoginVideoOrContinue() {
    try {
        if (!TryInitializeVideoController()) {
            StartUpdateWithoutVideo();
            return;
        }
        StartStartupVideo(StartupVideoPhase::Login, LoginVideo, true);
    } catch (const std::exception& e) {
        Log::LogError(kTag, std::string("启动登录背景视频异常: ") + e.what());
        StartUpdateWithoutVideo();
    }
}

// Needs a controller, so callers check TryInitializeVideoController() first. The phase is set
// before loading because the callbacks choose their action by it.
void UpdateDialog::StartStartupVideo(StartupVideoPhase phase, const std::string& file, bool loop) {
    EngineVideoController& video = *_engineVideoScript;
    video.Stop();
    video.SetLuaParam({});
    _startupVideoPhase = phase;
    // Closes the gate in UpdateStart() until the login video shows its first frame.
    _allowUpdateStart = false;
    // The callbacks reach the dialog through its self cell: once it is gone they do nothing.
    std::weak_ptr<UpdateDialog*> self = self_;
    // Wraps a handler so that it runs only while the dialog exists. The weak pointer covers a
    // freed cell, the second test a cell already set to null by the destructor.
    auto with = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (auto cell = self.lock(); cell && *cell) fn(**cell, args...);
        };
    };
    if (phase == StartupVideoPhase::Login) video.SetVolume(0);
    // Only the logo video has an end to react to; the login video loops.
    if (phase == StartupVideoPhase::Logo)
        video.SetPlayEndCallBack(with([](UpdateDialog& d, const lua::LuaTable&) { d.OnVideoEnded(); }));
    video.SetPlayErrorCallBack(
        with([](UpdateDialog& d, const lua::LuaTable&, const std::string& message) { d.OnVideoError(message); }));
    video.SetPrepareCompletedCallBack(with([](UpdateDialog& d, const lua::LuaTable&) { d.OnVideoPrepared(); }));
    video.SetFirstFrameReadyCallBack(with([](UpdateDialog& d, const lua::LuaTable&) { d.OnFirstFrame(); }));
    content_.videoVisible = true;
    content_.videoFile = file;
    // Loading follows the registration of the callbacks, so an early error or prepared signal is
    // not missed.
    video.LoadVideo(file, "", false);
    video.SetLoop(loop);
}

// The phase test ignores an end signal that arrives once the login video has taken over.
void UpdateDialog::OnVideoEnded() {
    if (_startupVideoPhase == StartupVideoPhase::Logo) StartLoginVideoOrContinue();
}

void UpdateDialog::OnVideoError(const std::string& message) { OnVideoFailure("启动视频播放错误: " + message); }

// The controller may already have been released by SafeCloseVideo() when this signal arrives.
void UpdateDialog::OnVideoPrepared() {
    if (!_engineVideoScript) return;
    try {
        _engineVideoScript->Play();
    } catch (const std::exception& e) {
        OnVideoFailure(std::string("启动视频播放异常: ") + e.what());
    }
}

// A logo frame only makes the screen visible, while a login frame also opens the gate and starts
// the update. A missing texture, or one with a zero side, counts as a video failure.
void UpdateDialog::OnFirstFrame() {
    try {
        auto texture = _engineVideoScript ? _engineVideoScript->GetRenderTexture() : nullptr;
        if (!texture || texture->width() <= 0 || texture->height() <= 0) {
            OnVideoFailure("启动视频首帧纹理无效");
            return;
        }
        if (_startupVideoPhase == StartupVideoPhase::Login) {
            _allowUpdateStart = true;
            UpdateStart();
        }
        content_.videoVisible = true;
        content_.visible = true;
        Refresh();
    } catch (const std::exception& e) {
        OnVideoFailure(std::string("设置启动视频首帧渲染异常: ") + e.what());
    }
}

// Each failure moves one stage on: Logo tries the login video, Login or None starts the update.
// The chain therefore cannot loop.
void UpdateDialog::OnVideoFailure(const std::string& message) {
    Log::LogError(kTag, message);
    if (_startupVideoPhase == StartupVideoPhase::Logo)
        StartLoginVideoOrContinue();
    else
        StartUpdateWithoutVideo();
}

// End of each path without video. Phase None and the open gate let UpdateStart() pass, and the
// video is closed before the callback runs.
void UpdateDialog::StartUpdateWithoutVideo() {
    _startupVideoPhase = StartupVideoPhase::None;
    _allowUpdateStart = true;
    SafeCloseVideo();
    content_.videoVisible = false;
    content_.videoFile.clear();
    content_.visible = true;
    Refresh();
    UpdateStart();
}

// May be called repeatedly: the fallback, Destory() and the destructor all use it. Stop and close
// have separate try blocks, so a failing stop does not skip the close. The video camera is
// switched off even if no controller was ever made.
void UpdateDialog::SafeCloseVideo() {
    if (_engineVideoScript) {
        try {
            _engineVideoScript->Stop();
        } catch (const std::exception& e) {
            Log::LogWarning(kTag, std::string("停止Logo视频异常: ") + e.what());
        }
        try {
            _engineVideoScript->CloseVideo();
        } catch (const std::exception& e) {
            Log::LogWarning(kTag, std::string("关闭Logo视频异常: ") + e.what());
        }
    }
    _engineVideoScript.reset();
    StartGame* entry = StartGame::instance();
    if (entry && entry->EngineVideoNode)
        if (auto camera = entry->EngineVideoNode->GetComponentInChildren<engine::Camera>())
            if (auto cameraNode = camera->nodeShared()) cameraNode->SetActive(false);
}

// Runs the callback once per InitWidgetComponent(). A call during the logo phase returns, because
// the gate is closed and the phase is not None; with phase None the gate is not needed.
void UpdateDialog::UpdateStart() {
    if (_hasStartedUpdate) return;
    if (!_allowUpdateStart && _startupVideoPhase != StartupVideoPhase::None) return;
    // Set before the callback, so a nested call to UpdateStart() cannot start the update twice.
    _hasStartedUpdate = true;
    content_.visible = true;
    content_.updateContentVisible = true;
    content_.page = 0;
    Refresh();
    if (FsmUpdate) FsmUpdate();
}

// The total only selects the branch; the percentage is measured against the size from
// SetNeedUpdateTotalSize(). With 4194304 needed and 1048576 loaded it shows "1.00MB / 4.00MB" and
// "25.00%". A total of 0 clears the text and fills the bar, which is what TestComplete() uses.
void UpdateDialog::SetProgress(int64_t current, int64_t total, double speed) {
    if (total != 0) {
        content_.checkTips = "Tamsel正在磨爪子，顺便下载资源 " + BytesToString(static_cast<double>(current)) + " / " +
                             _needUpdateTotalSizeString + " 速度 " + BytesSpeedToNetString(speed);
        // The size found by the patch may be missing or 0: the line then stays at 0 %.
        double percent = _needUpdateTotalSize > 0
                             ? static_cast<double>(current) / static_cast<double>(_needUpdateTotalSize) * 100.0
                             : 0.0;
        if (percent < 0) percent = 0;
        content_.progressText = Percent(percent);
        content_.progressBar = percent;
    } else {
        content_.progressText.clear();
        content_.progressBar = 100;
    }
    Refresh();
}

// Call before SetProgress(): until then the percentage stays at 0 and the total in the tip line is
// empty.
void UpdateDialog::SetNeedUpdateTotalSize(int64_t bytes) {
    _needUpdateTotalSize = bytes;
    _needUpdateTotalSizeString = BytesToString(static_cast<double>(bytes));
}

// The weight is the percentage reached when current equals total, so a stage can fill part of the
// bar: 30 of 120 with weight 80 gives 0.25 * 80 = "20.00%". A total of 0 or less reads as 0.
void UpdateDialog::SetCustomProgress(const std::string& tips, int64_t current, int64_t total, int64_t weight) {
    content_.progressTips.clear();
    content_.checkTips = tips;
    const double value =
        total > 0 ? static_cast<double>(current) / static_cast<double>(total) * static_cast<double>(weight) : 0.0;
    Log::LogInfo("ShaderManager", tips + " " + Format("%g", value));
    content_.progressText = Percent(value);
    content_.progressBar = value;
    Refresh();
}

// Percentage, bar and page keep their last values, so progress already made stays on screen.
void UpdateDialog::ShowFailure(const std::string& text) {
    if (destroyed_) return;
    content_.checkTips = text;
    content_.updateContentVisible = true;
    Refresh();
}

void UpdateDialog::ChangeToLogin() {
    OneShotMusicPlayer::Stop();
    content_.page = 1;
    Refresh();
}

// Meant to be called regularly; outside the two polled steps it changes nothing.
void UpdateDialog::Update() {
    if (destroyed_) return;
    const bool merging = processTag == ProcessTagEnum::Merging;
    if (!merging && processTag != ProcessTagEnum::Downloading) return;
    int64_t complete = 0;
    int64_t total = 0;
    if (merging)
        UpdateManager::GetAllMergeProgress(complete, total);
    else
        UpdateManager::GetAllDownloadProgress(complete, total);
    content_.progressBarVisible = true;
    // Nothing tracked yet reads 0 %, with an empty bar.
    content_.progressText = std::to_string(total > 0 ? complete * 100 / total : 0) + "%";
    // The bar keeps the fraction that the text drops: 1 of 3 reads "33%" while the bar stands at
    // 33.33.
    content_.progressBar = total > 0 ? static_cast<double>(complete) / static_cast<double>(total) * 100.0 : 0.0;
    Refresh();
}

// Without a main update state the previous version line remains.
void UpdateDialog::RefreshMainVersion() {
    const auto main = UpdateManager::GetMainUpdateState();
    if (!main) return;
    content_.version = main->ResName + " : " + main->GetCurrentLocalVersionString();
    Refresh();
}

// Null states are skipped, and with no states at all the line becomes empty.
void UpdateDialog::RefreshSubVersion() {
    std::string text;
    for (const auto& [name, state] : UpdateManager::SubUpdateStates())
        if (state) text += state->ResName + " : " + state->GetCurrentLocalVersionString() + "\n";
    content_.version = text;
    Refresh();
}

// Repeated calls do nothing. The event subscriptions last until the destructor, so steps may still
// change content_, but Refresh() no longer draws them.
void UpdateDialog::Destory() {
    if (destroyed_) return;
    destroyed_ = true;
    SafeCloseVideo();
    if (view_) {
        view_->Close();
        view_.reset();
    }
}

// Steps of 1024, with MB as the largest unit: 1536 gives "1.50KB" and 1048576 gives "1.00MB".
std::string UpdateDialog::BytesToString(double bytes) {
    if (bytes < 1024) return Format("%.2f%s", bytes, "Byte");
    if (bytes < 1048576) return Format("%.2f%s", bytes / 1024, "KB");
    return Format("%.2f%s", bytes / 1048576, "MB");
}

// Speeds use steps of 1000, unlike sizes: 1500 gives "1.50KB/s", and below 1000 no decimals are
// shown.
std::string UpdateDialog::BytesSpeedToNetString(double bytesPerSecond) {
    if (bytesPerSecond < 1000) return Format("%.0f%s", bytesPerSecond, "Byte/s");
    if (bytesPerSecond < 1000000) return Format("%.2f%s", bytesPerSecond / 1000, "KB/s");
    return Format("%.2f%s", bytesPerSecond / 1000000, "MB/s");
}

// Without a view the dialog still keeps its state and runs the whole start-up chain; it just draws
// nothing.
void UpdateDialog::Refresh() {
    if (view_ && !destroyed_) view_->Show(content_);
}

}  // namespace stalwyn
