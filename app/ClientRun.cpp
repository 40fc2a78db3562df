#include "ClientRun.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "assets/AssetPackageManager.h"
#include "assets/PatchOperation.h"
#include "assets/ResourceLoader.h"
#include "core/Log.h"
#include "core/MemoryManager.h"
#include "core/TextLoggerUseByteBuffer.h"
#include "lua/LuaManager.h"
#include "lua/ScriptSurface.h"
#include "net/NetManager.h"
#include "patching/PatchingModule.h"
#include "patching/update/UpdateModule.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/lua/LuaException.h"
#include "platform/pkg/Package.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/reflect/ContentManifest.h"
#include "platform/reflect/ContentSceneSource.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/package/UIPackage.h"
#include "ui/UIManager.h"
#include "ui/UiLayer.h"
#include "ui/WidgetManager.h"
#include "ui/fonts/FallbackFontAssets.h"
#include "ui/fonts/TextModule.h"

namespace fs = std::filesystem;

namespace stalwyn::host {

namespace {

constexpr int kDefaultFrameRate = 60;
/// Frames the offline initialisation of package "Main" may take; it reads local files only.
constexpr int kPackageInitFrames = 600;

void OnSignal(int) { engine::Application::Quit(); }

int Fail(const std::string& message) {
    std::fprintf(stderr, "stalwyn: %s\n", message.c_str());
    return 1;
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

/// Stands where the entry component's frame work stands once the start-up is through: the network
/// pump, then the scripts' update with the unscaled frame time; in the late phase the binding
/// layer's tick and the scripts' late update. Routines of the lower layers run on it.
class ClientLoop final : public engine::Component {
public:
    ClientLoop() : Component("ClientLoop") {}

protected:
    void Update() override {
        NetManager::Update();
        LuaManager::OnUpdate(engine::Time::unscaledDeltaTime());
    }
    void LateUpdate() override { LuaManager::OnLateUpdate(); }
};

/// Everything the run brought up, torn down in reverse order whichever way the run ends.
class Client {
public:
    explicit Client(const HostOptions& options) : options_(options) {}
    ~Client() { Shutdown(); }

    int Run();

private:
    std::string StartPackage();
    long long FrameLoop();
    void Shutdown();

    const HostOptions& options_;
    std::shared_ptr<engine::Node> host_;
    std::shared_ptr<ClientLoop> loop_;
    bool started_ = false;
    bool luaStarted_ = false;
    engine::Console::SubscriptionId failureWatch_ = 0;
    std::atomic<bool> scriptFailed_{false};
};

std::string Client::StartPackage() {
    // The host node carries the asset-package manager and the frame loop, across scene loads.
    host_ = engine::Node::Create("ClientHost");
    engine::SceneManager::DontDestroyOnLoad(host_);
    auto manager = host_->AddComponent<AssetPackageManager>();
    loop_ = host_->AddComponent<ClientLoop>();
    std::weak_ptr<ClientLoop> weak = loop_;
    auto routineHost = [weak]() -> engine::Component* { return weak.lock().get(); };
    MemoryManager::SetRoutineHost(routineHost);
    PatchOperation::SetRoutineHost(routineHost);

    auto package = manager->InitSetDefaultPackage(AssetPackageManager::DefaultPackageName,
                                                  static_cast<int>(pkg::PlayMode::Offline));
    if (!package) return "package 'Main' could not be created";
    auto init = package->InitializeAsync(pkg::InitializeParameters::Offline());
    engine::Engine& engine = engine::Engine::Get();
    for (int i = 0; i < kPackageInitFrames && !init->isDone(); ++i) engine.Step(0.0f);
    if (!init->isDone()) return "package 'Main' did not finish initialising";
    if (init->status() != pkg::OperationStatus::Succeed) return "package 'Main': " + init->error();
    ResourceLoader::Start();
    return {};
}

int Client::Run() {
    if (auto error = SetUpFolders(options_); !error.empty()) return Fail(error);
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
    Log::OpenLogger<TextLoggerUseByteBuffer>();
    Log::LogInfo("Host", "stalwyn starting on " + options_.contentDir);
    text_module::Init();
    // The configured fonts' assets, and the render option that text set-up applies.
    RegisterConfiguredFontAssets();
    WidgetManager::InstallTextSetupHooks();
    patching::Init();

    if (engine::SceneManager::LoadScene(firstScene) == nullptr)
        return Fail("broken content: the first scene '" + firstScene + "' could not be loaded");
    if (auto error = StartPackage(); !error.empty()) return Fail("broken content: " + error);
    // The application set-up's UI part: the stage with its frame tick, the root's design size and
    // the UI camera.
    UIManager::SetupStage();
    NetManager::Init();
    // The game set-up's UI part: the system loader, sounds and list rules.
    ui_layer::Init();

    const bool scriptMode = !options_.scriptFile.empty();
    if (scriptMode) {
        // A script error anywhere in the frame loop (host callbacks, routines, load callbacks)
        // ends the run; the console has already echoed it with its traceback.
        failureWatch_ = engine::Console::Subscribe(
            [this](const std::string&, const std::string&, engine::LogType type) {
                if (type != engine::LogType::Exception) return;
                scriptFailed_ = true;
                engine::Application::Quit();
            });
    }
    try {
        luaStarted_ = true;
        if (scriptMode)
            LuaManager::InitWithEntryFile(options_.scriptFile);
        else
            LuaManager::Init();
    } catch (const lua::LuaException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const long long frames = FrameLoop();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);

    engine::Scene* active = engine::SceneManager::GetActiveScene();
    std::printf("stalwyn: ran %lld frames, %.3f s of game time; scene '%s' with %d root nodes; %s\n", frames,
                engine::Time::time(), active ? active->name().c_str() : "", active ? active->rootCount() : 0,
                engine::Application::quitRequested() ? "quit requested" : "frame limit reached");
    Log::LogInfo("Host", "stalwyn stopping after " + std::to_string(frames) + " frames");
    return scriptFailed_ ? 1 : 0;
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
        }
        engine.Step(dt);
        ++frames;
    }
    return frames;
}

void Client::Shutdown() {
    if (!started_) return;
    started_ = false;
    if (luaStarted_) {
        // The scripts hear of the quit first, then their environment closes.
        try {
            LuaManager::OnApplicationQuit();
            LuaManager::OnDestroy();
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        }
        LuaManager::Shutdown();
    }
    if (failureWatch_ != 0) engine::Console::Unsubscribe(failureWatch_);
    NetManager::OnDestroy();
    MemoryManager::SetRoutineHost(nullptr);
    PatchOperation::SetRoutineHost(nullptr);
    if (host_) engine::Object::DestroyImmediate(host_);
    loop_.reset();
    host_.reset();
    // Package references, handles and cached images go back while the package system is there.
    ui_layer::Shutdown();
    pkg::PackageSystem::Destroy();
    // Fonts and their engine fonts, the stage and the UI packages go before the engine does.
    text_module::Shutdown();
    patching::update::Shutdown();
    patching::Shutdown();
    ui::Stage::Shutdown();
    ui::UIPackage::RemoveAllPackages();
    engine::PlayerPrefs::Save();
    // Flushes the file loggers: lines still in their buffers reach the files.
    Log::CloseAll();
}

}  // namespace

int RunClient(const HostOptions& options) {
    Client client(options);
    return client.Run();
}

}  // namespace stalwyn::host
