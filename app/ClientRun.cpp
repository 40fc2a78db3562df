#include "ClientRun.h"
#include "StopSignals.h"

#include "ClientTeardown.h"
#include "EntryComponent.h"
#include "ExitStatus.h"
#include "UpdateRun.h"
#include "HostAnalyticsSdk.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "assets/patch/PatchOperation.h"
#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"
#include "core/runtime/MemoryManager.h"
#include "core/log/TextLoggerUseByteBuffer.h"
#include "lua/LuaManager.h"
#include "net/NetManager.h"
#include "patching/PatchingModule.h"
#include "patching/flow/FlowModule.h"
#include "patching/update/MainOverlayMount.h"
#include "patching/update/UpdateManagerInGame.h"
#include "patching/update/UpdateModule.h"
#include "client/ClientContext.h"
#include "client/ClientModules.h"
#include "client/ScriptSurface.h"
#include "platform/device/Application.h"
#include "platform/engine/BackgroundWork.h"
#include "platform/engine/Component.h"
#include "platform/device/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/ScriptStop.h"
#include "platform/web/HttpTransfer.h"
#include "platform/pkg/Package.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/reflect/ContentManifest.h"
#include "platform/reflect/ContentSceneSource.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/web/WebRequest.h"
#include "startup/SolarEngineSdk.h"
#include "startup/entry/CheckInState.h"
#include "startup/entry/InitGameState.h"
#include "startup/entry/StartGame.h"
#include "startup/entry/UIPackageDialogView.h"
#include "startup/entry/UpdateDialog.h"
#include "ui/UIManager.h"
#include "ui/fonts/FallbackFontAssets.h"

namespace fs = std::filesystem;

namespace stalwyn::host {

namespace {

constexpr int kDefaultFrameRate = 60;

// The first stop signal: the frame loop ends at its next edge, and a script that does not return
// is stopped by its instruction hook so that the edge comes.
void OnSignal() {
    lua::RequestScriptStop();
    engine::Application::Quit();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "stalwyn: %s\n", message.c_str());
    return kExitFailed;
}

engine::RuntimePlatform PlatformFromName(const std::string& name) {
    if (name == "android") return engine::RuntimePlatform::Android;
    if (name == "ios") return engine::RuntimePlatform::IPhonePlayer;
    if (name == "editor") return engine::RuntimePlatform::LinuxEditor;
    return engine::RuntimePlatform::LinuxPlayer;
}

/// Points the engine at the content and data folders; returns an error text on failure.
std::string SetUpFolders(const HostOptions& options) {
    const fs::path content = fs::absolute(options.contentDir);
    if (!fs::is_directory(content)) return "content folder '" + options.contentDir + "' does not exist";
    const fs::path data = fs::absolute(options.dataDir);
    std::error_code ec;
    fs::create_directories(data / "cache", ec);
    if (ec) return "cannot create data folder '" + data.string() + "': " + ec.message();
    engine::Application::SetDataPath(content.string());
    engine::Application::SetStreamingAssetsPath((content / "StreamingAssets").string());
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetTemporaryCachePath((data / "cache").string());
    // The desktop's pictures folder stands for the device's public one.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        engine::Application::SetPicturesPath(pictures);
    else if (const char* home = std::getenv("HOME"); home && *home && fs::is_directory(fs::path(home) / "Pictures"))
        engine::Application::SetPicturesPath((fs::path(home) / "Pictures").string());
    return {};
}

/// The update dialog on the terminal: one progress line that rewrites itself, or a plain line
/// per change when the output is not a terminal.
class TerminalDialogView final : public UpdateDialogView {
public:
    explicit TerminalDialogView(bool terminal) : terminal_(terminal) {}
    ~TerminalDialogView() override { Close(); }

    void Show(const UpdateDialogContent& content) override {
        const std::string line = content.checkTips + (content.progressText.empty() ? "" : " " + content.progressText);
        if (line == last_) return;
        last_ = line;
        if (terminal_) {
            std::printf("\r\033[K%s", line.c_str());
            open_ = true;
        } else {
            std::printf("stalwyn: %s\n", line.c_str());
        }
        std::fflush(stdout);
    }
    void Close() override {
        if (!open_) return;
        open_ = false;
        std::printf("\n");
        std::fflush(stdout);
    }

private:
    bool terminal_;
    bool open_ = false;
    std::string last_;
};

/// The dialog on two views at once: the UI package draws it, the terminal still shows its line.
class BothDialogViews final : public UpdateDialogView {
public:
    BothDialogViews(std::unique_ptr<UpdateDialogView> first, std::unique_ptr<UpdateDialogView> second)
        : first_(std::move(first)), second_(std::move(second)) {}
    void Show(const UpdateDialogContent& content) override {
        first_->Show(content);
        second_->Show(content);
    }
    void Close() override {
        first_->Close();
        second_->Close();
    }

private:
    std::unique_ptr<UpdateDialogView> first_;
    std::unique_ptr<UpdateDialogView> second_;
};

/// Everything the run brought up, torn down in reverse order whichever way the run ends.
class Client {
public:
    explicit Client(const HostOptions& options) : options_(options) {}
    ~Client() { Shutdown(); }

    int Run();

private:
    /// What the start-up states hand to the host, set before the first scene wakes its entry
    /// component.
    void InstallStartupHooks(bool scriptMode);
    long long FrameLoop();
    void NoteFirstUpdate();
    /// The exit status and its line once the frame loop is over.
    int Outcome(long long frames);
    void Shutdown();

    const HostOptions& options_;
    std::unique_ptr<ClientContext> context_;
    std::shared_ptr<engine::Node> host_;
    std::shared_ptr<StartGame> entry_;
    bool started_ = false;
    bool luaStarted_ = false;
    engine::Console::SubscriptionId failureWatch_ = 0;
    std::atomic<bool> scriptFailed_{false};
    std::string failureReason_;
    std::string failureTrace_;
    std::string state_;             // the start-up state last entered
    int64_t firstUpdateFrame_ = -1;  // the frame of the scripts' first update
    std::string hungWork_;           // background work a fixed-step frame waited for in vain
};

void Client::InstallStartupHooks(bool scriptMode) {
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    StartGame::SetStateObserver([this](const std::string& state) {
        state_ = state;
        std::printf("stalwyn: start-up: %s at frame %lld\n", state.c_str(),
                    static_cast<long long>(engine::Time::frameCount()));
        std::fflush(stdout);
    });
    // The dialog draws through UI package "Update" when the app package brings it; the terminal
    // shows its progress line either way.
    UpdateDialog::SetViewFactory([terminal]() -> std::unique_ptr<UpdateDialogView> {
        auto line = std::make_unique<TerminalDialogView>(terminal);
        if (auto view = UIPackageDialogView::Create())
            return std::make_unique<BothDialogViews>(std::move(view), std::move(line));
        return line;
    });
    if (!options_.server.empty()) {
        // Host mode: the check-in goes to the given server with the request the channel
        // configuration builds; the reply names the content host.
        CheckInState::SetRequestFactory([server = options_.server](const std::string& url) {
            const size_t query = url.find('?');
            return web::WebRequest::Get(server + "/checkin/" + (query == std::string::npos ? "" : url.substr(query)));
        });
    } else {
        // Offline the check-in service is the reply kept in the app package.
        CheckInState::SetRequestFactory([](const std::string&) {
            return web::WebRequest::Get(engine::Application::streamingAssetsPath() + "/CheckInReply.json");
        });
    }
    if (scriptMode) {
        InitGameState::SetScriptStarter([file = options_.scriptFile] { LuaManager::InitWithEntryFile(file); });
    }
}

int Client::Run() {
    if (auto error = SetUpFolders(options_); !error.empty()) return Fail(error);
    if (!options_.server.empty() && options_.platform != "android" && options_.platform != "ios")
        return Fail("--server needs --platform android or ios: the content host keeps one folder per device platform");
    engine::Application::SetPlatform(PlatformFromName(options_.platform));
    RegisterScriptSurface();

    std::string firstScene;
    try {
        const fs::path content = fs::absolute(options_.contentDir);
        reflect::ContentSceneSource::Install(content);
        firstScene = reflect::ContentManifest::Read(content).firstScene;
    } catch (const std::exception& e) {
        return Fail(std::string("broken content: ") + e.what());
    }

    // The application logger, opened the way the entry component opens it at start-up.
    started_ = true;
    // Quiet: the engine's and the client's log lines go to the log files only.
    if (options_.quiet) engine::Console::SetEchoToStderr(false);
    Log::OpenLogger<TextLoggerUseByteBuffer>();
    Log::LogInfo("Host", "stalwyn starting on " + options_.contentDir);
    // Every module starts in need order: the text path and the render option that text set-up
    // applies, the layered file system and the update flows, the UI layer's loader, sounds and
    // list rules, the hooks of the layers above.
    context_ = std::make_unique<ClientContext>();
    // The configured fonts' assets.
    RegisterConfiguredFontAssets();
    // An app that ships a layered initial version brings its content up to date first; a failed
    // update leaves the content it has readable and the client starts on it.
    if (fs::exists(fs::path(engine::Application::streamingAssetsPath()) / patching::kInternalRoot / "main" /
                   "version.json")) {
        // The HTTP library's one-time set-up on the main thread, as in the update mode: one made
        // on a download thread would leave its per-thread state behind at exit.
        web::HttpTransfer::EnsureCurlInitialised();
        const int update = RunContentUpdate(options_);
        if (update == kExitInterrupted || engine::Application::quitRequested()) return kExitInterrupted;
        if (update != kExitOk) Log::LogWarning("Host", "content update failed; starting on the content at hand");
    }
    // What the update brought, or an earlier update left in the data folder, is what NurvoFS reads:
    // the main overlay is mounted from disk when the run did not mount it.
    if (!MountMainOverlayFromDisk()) Log::LogInfo("Host", "no layered content for main: NurvoFS reads no main overlay");

    // On fixed steps each frame first waits for the background work due at it, so the results
    // land at the same frame number on any machine; work the first scene and the entry component
    // start before the first frame counts too.
    engine::BackgroundWork::Enable(options_.fixedStep.has_value());

    const bool scriptMode = !options_.scriptFile.empty();
    // A script error ends a script-mode run; in the default run an error before the game's
    // scripts are up (content that cannot start) ends it. The console has already echoed it.
    failureWatch_ = engine::Console::Subscribe(
        [this, scriptMode](const std::string& condition, const std::string& trace, engine::LogType type) {
            if (type != engine::LogType::Exception) return;
            // What a stop signal broke off is the stop the user asked for, not a failure.
            if (StopSignals::Received()) return;
            if (!scriptMode && entry_ && entry_->StartupFinished()) return;
            if (failureReason_.empty()) {
                failureReason_ = condition;
                failureTrace_ = trace;
            }
            scriptFailed_ = true;
            engine::Application::Quit();
        });
    luaStarted_ = true;
    SolarEngineSdk::SetPlatformSdk(std::make_shared<HostAnalyticsSdk>());
    InstallStartupHooks(scriptMode);
    // The first scene brings the entry component, which starts the start-up as the scene wakes.
    engine::Scene* first = engine::SceneManager::LoadScene(firstScene);
    if (first == nullptr)
        return Fail("broken content: the first scene '" + firstScene + "' could not be loaded");
    entry_ = AdoptEntryComponent(*first);
    if (!entry_) return Fail("broken content: the first scene '" + firstScene + "' has no StartGame component");
    host_ = entry_->nodeShared();

    const long long frames = FrameLoop();
    // The host has control again: the scripts' quit notifications run as usual.
    lua::ClearScriptStop();
    return Outcome(frames);
}

int Client::Outcome(long long frames) {
    const bool scriptMode = !options_.scriptFile.empty();
    const bool quit = engine::Application::quitRequested();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    std::printf("stalwyn: ran %lld frames, %.3f s of game time; scene '%s' with %d root nodes; %s\n", frames,
                engine::Time::time(), active ? active->name().c_str() : "", active ? active->rootCount() : 0,
                !hungWork_.empty() ? "background work hung" : quit ? "quit requested" : "frame limit reached");
    std::fflush(stdout);
    Log::LogInfo("Host", "stalwyn stopping after " + std::to_string(frames) + " frames");
    if (scriptFailed_) {
        if (!scriptMode) {
            std::fprintf(stderr, "stalwyn: the client could not start: %s\n", failureReason_.c_str());
        } else if (options_.quiet) {
            // The console did not echo the error: the host shows it.
            std::fprintf(stderr, "stalwyn: the script raised: %s\n%s%s", failureReason_.c_str(), failureTrace_.c_str(),
                         !failureTrace_.empty() && failureTrace_.back() != '\n' ? "\n" : "");
        }
        return kExitFailed;
    }
    if (!hungWork_.empty()) {
        std::fprintf(stderr, "stalwyn: fixed-step: %s\n", hungWork_.c_str());
        return kExitFailed;
    }
    // The frame limit came while the start-up retried a failure it cannot get past by itself.
    if (const std::string stuck = entry_ && !quit ? entry_->StartupFailure() : ""; !stuck.empty()) {
        std::fprintf(stderr, "stalwyn: the start-up cannot go on: %s\n", stuck.c_str());
        return kExitCutShort;
    }
    // A run cut short before the scripts ran has not shown that they run: whatever stopped the
    // start-up (a state waiting for a server, a slow patch) is not a success.
    if (!quit && firstUpdateFrame_ < 0) {
        std::fprintf(stderr, "stalwyn: frame limit of %lld frames reached before %s first update (start-up at %s)\n",
                     frames, scriptMode ? "the script's" : "the game's", state_.empty() ? "its start" : state_.c_str());
        return kExitCutShort;
    }
    return kExitOk;
}

// The scripts' first update: the entry component raises it in the update phase of the frame the
// Lua environment came up in, so the frame that ends with an environment is that frame.
void Client::NoteFirstUpdate() {
    if (firstUpdateFrame_ >= 0 || LuaManager::LuaEnv() == nullptr) return;
    firstUpdateFrame_ = engine::Time::frameCount();
    std::printf("stalwyn: %s first update at frame %lld\n",
                options_.scriptFile.empty() ? "the game's" : "the script's",
                static_cast<long long>(firstUpdateFrame_));
    std::fflush(stdout);
}

long long Client::FrameLoop() {
    engine::Engine& engine = engine::Engine::Get();
    const bool realClock = !options_.fixedStep.has_value();
    engine.UseRealClock(realClock);
    auto last = std::chrono::steady_clock::now();
    long long frames = 0;
    while (!engine::Application::quitRequested() && (!options_.frames || frames < *options_.frames)) {
        float dt;
        if (realClock) {
            const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate()
                                                                       : kDefaultFrameRate;
            const auto frameLength = std::chrono::duration<double>(1.0 / fps);
            std::this_thread::sleep_until(last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength));
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        } else {
            dt = *options_.fixedStep;
            const auto wait = engine::BackgroundWork::AwaitDue(engine::Time::frameCount() + 1);
            if (!wait.late.empty()) {
                std::printf("stalwyn: fixed-step: stopped waiting for %s; the frames go on without it\n",
                            wait.late.c_str());
                std::fflush(stdout);
            }
            if (!wait.error.empty()) {
                hungWork_ = wait.error;
                break;
            }
        }
        engine.Step(dt);
        ++frames;
        NoteFirstUpdate();
    }
    engine::BackgroundWork::Enable(false);
    return frames;
}

void Client::Shutdown() {
    if (!started_) return;
    started_ = false;
    if (luaStarted_) {
        // The scripts hear of the quit first, then their environment closes.
        try {
            if (entry_) entry_->NotifyApplicationQuit();
            LuaManager::OnDestroy();
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        }
    }
    if (failureWatch_ != 0) engine::Console::Unsubscribe(failureWatch_);
    TearDownClient(host_, entry_, context_);
}

int RunUpdateMode(const HostOptions& options) {
    if (auto error = SetUpFolders(options); !error.empty()) return Fail(error);
    engine::Application::SetPlatform(PlatformFromName(options.platform));
    // The log lines go to the log file; the terminal shows the steps and the progress.
    Log::OpenLogger<TextLoggerUseByteBuffer>();
    engine::Console::SetEchoToStderr(false);
    Log::LogInfo("Host", "stalwyn updating " + options.contentDir);
    // The HTTP library's one-time set-up on the main thread, whose state the process's exit
    // clean-up releases (a download thread's would outlive it).
    web::HttpTransfer::EnsureCurlInitialised();
    // The update flows and what they build on (the content updates, the layered file system, the
    // core services).
    int status;
    {
        ClientContext context({&FlowModule()});
        status = RunContentUpdate(options);
    }
    Log::Shutdown();
    engine::Console::SetEchoToStderr(true);
    return status;
}

}  // namespace

int RunClient(const HostOptions& options) {
    if (options.update) return RunUpdateMode(options);
    // From the first step to the end of the teardown: a second signal ends the process whatever
    // it is doing (loading the first scene, a frame, a finalizer that never returns).
    const StopSignals stop(&OnSignal);
    Client client(options);
    return client.Run();
}

}  // namespace stalwyn::host
