#pragma once
// The screen of the start-up from the moment package "Main" has its manifest until the scripts
// take over: the tip line, the percentage and the bar, for the patch download and the shader
// warm-up, and the switch to the login look. It decides when the patch download may begin: it
// calls its start callback once its start-up video lets the update begin, or at once when no
// video can play.
//
// It also listens to the content-update manager: each step of the main update flow shows as the
// step text, and while patches download or merge, Update() shows their summed progress.
//
// The dialog keeps what it shows as plain state and hands every change to its view
// (UpdateDialogView); the host shows it as one progress line, a UI-package view can stand in
// the same place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stalwyn {

class EngineVideoController;
class UpdateEvent;

/// What the dialog shows, handed to whatever draws it.
struct UpdateDialogContent {
    std::string checkTips;     // "text_checkTips": the tip line
    std::string progressText;  // "text_progress": the percentage
    std::string progressTips;  // "text_progressTips"
    double progressBar = 0;    // 0..100
    int page = 1;              // "c_type": 1 the video and login look, 0 the update look
    bool visible = false;
    bool videoVisible = false;     // "img_video": the video loader shows the video's texture
    bool updateContentVisible = false;
    std::string videoFile;         // the start-up video playing, relative to the streaming assets
    std::string version;           // "text_version"
    bool progressBarVisible = false;  // the content-update progress shows the bar on its own
};

class UpdateDialogView {
public:
    virtual ~UpdateDialogView() = default;
    virtual void Show(const UpdateDialogContent& content) = 0;
    virtual void Close() = 0;
};

class UpdateDialog {
public:
    enum class StartupVideoPhase { None = 0, Logo = 1, Login = 2 };

    static constexpr const char* LogoVideo = "StartupVideo/LOGO01.mp4";
    static constexpr const char* LoginVideo = "StartupVideo/LoginShow.mp4";

    /// The last content-update step shown.
    enum class ProcessTagEnum {
        None = 0,
        MainRes = 1,
        SubRes = 2,
        CheckNewVersion = 3,
        HasNewVersion = 4,
        Downloading = 5,
        DownloadCheck = 6,
        MergeBegin = 7,
        Merging = 8,
        Clean = 9,
    };

    /// Subscribes to the content-update manager's events; the destructor unsubscribes.
    UpdateDialog();
    ~UpdateDialog();
    UpdateDialog(const UpdateDialog&) = delete;
    UpdateDialog& operator=(const UpdateDialog&) = delete;

    /// The view every new dialog draws on (the host's progress line); none draws nothing.
    using ViewFactory = std::function<std::unique_ptr<UpdateDialogView>()>;
    static void SetViewFactory(ViewFactory factory);

    /// Builds the view with its first texts; without a start-up video the update starts at once.
    void InitWidgetComponent(std::function<void()> startCallback);
    void UpdateStart();
    void SetProgress(int64_t current, int64_t total, double speed);
    void SetNeedUpdateTotalSize(int64_t bytes);
    void SetCustomProgress(const std::string& tips, int64_t current, int64_t total, int64_t weight);
    void ChangeToLogin();
    /// Shows why the start-up is waiting on the tip line, with the update content visible.
    void ShowFailure(const std::string& text);
    /// While patches download or merge: their summed progress as the percentage and the bar.
    void Update();
    /// The version line: the main resource's name and its current local version.
    void RefreshMainVersion();
    /// The version line: one "name : version" line per sub-resource, in the manager's order.
    void RefreshSubVersion();
    void Destory();
    void TestComplete() { SetProgress(0, 0, 0); }
    void ShowJiankang() {}

    static std::string BytesToString(double bytes);
    static std::string BytesSpeedToNetString(double bytesPerSecond);

    const UpdateDialogContent& content() const { return content_; }
    bool hasStartedUpdate() const { return _hasStartedUpdate; }
    StartupVideoPhase startupVideoPhase() const { return _startupVideoPhase; }
    bool destroyed() const { return destroyed_; }
    ProcessTagEnum currentProcessTag() const { return processTag; }

private:
    void Refresh();
    bool TryInitializeVideoController();
    void StartLogoVideoOrContinue();
    void StartLoginVideoOrContinue();
    void StartStartupVideo(StartupVideoPhase phase, const std::string& file, bool loop);
    void OnVideoEnded();
    void OnVideoError(const std::string& message);
    void OnVideoPrepared();
    void OnFirstFrame();
    void OnVideoFailure(const std::string& message);
    void StartUpdateWithoutVideo();
    void SafeCloseVideo();
    void OnProcess(ProcessTagEnum tag, const char* text);

    std::shared_ptr<EngineVideoController> _engineVideoScript;
    /// Lets the controller's callbacks find out the dialog is gone.
    std::shared_ptr<UpdateDialog*> self_ = std::make_shared<UpdateDialog*>(this);

    UpdateDialogContent content_;
    std::unique_ptr<UpdateDialogView> view_;
    std::function<void()> FsmUpdate;
    bool _hasStartedUpdate = false;
    bool _allowUpdateStart = false;
    StartupVideoPhase _startupVideoPhase = StartupVideoPhase::None;
    int64_t _needUpdateTotalSize = 0;
    std::string _needUpdateTotalSizeString;
    bool destroyed_ = false;
    ProcessTagEnum processTag = ProcessTagEnum::None;
    /// The manager's events this dialog listens to, with their handles.
    std::vector<std::pair<UpdateEvent*, int>> subscriptions_;
};

}  // namespace stalwyn
