// One client frame when nothing happens, against the entry component's empty frame.
//
// IdleClientFrame: the whole client the host runs (every module, the sample content, its content
// update, the first scene, the entry component with its start-up devices), brought up to the
// game's first update and left to settle, then one engine frame in which nothing changes.
// StartGameEmptyFrame (the reference): one engine frame with only the entry component, on a
// finished start-up sequence (sequence update, network pump, script update without a script
// environment, empty drain).
// EngineStepAlone: the same engine frame with no entry component, the empty frame's reference.
//
// The client's data folder is a scratch folder removed at the end; the client shuts down as the
// host shuts it down, so no engine object outlives it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "HostOptions.h"
#include "ClientTeardown.h"
#include "EntryComponent.h"
#include "UpdateRun.h"
#include "client/ClientContext.h"
#include "client/ScriptSurface.h"
#include "core/log/Log.h"
#include "core/log/TextLoggerUseByteBuffer.h"
#include "core/runtime/MemoryManager.h"
#include "assets/patch/PatchOperation.h"
#include "lua/LuaManager.h"
#include "net/NetManager.h"
#include "patching/PatchingModule.h"
#include "patching/update/MainOverlayMount.h"
#include "platform/device/Application.h"
#include "platform/engine/BackgroundWork.h"
#include "platform/device/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/reflect/ContentManifest.h"
#include "platform/reflect/ContentSceneSource.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/ui/display/Stage.h"
#include "platform/web/HttpTransfer.h"
#include "platform/web/WebRequest.h"
#include "startup/entry/CheckInState.h"
#include "startup/entry/InitGameState.h"
#include "startup/entry/StartGame.h"
#include "startup/entry/UIPackageDialogView.h"
#include "startup/entry/UpdateDialog.h"
#include "support/BenchFiles.h"
#include "ui/fonts/FallbackFontAssets.h"

using namespace stalwyn;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Frames run after the first update so one-off work (first layouts, fades, deferred loads) is
/// done before the measured frames.
constexpr int kSettleFrames = 300;
/// Real time the start-up may take to reach the first update.
constexpr auto kStartupLimit = std::chrono::seconds(120);

/// The update dialog without the host's terminal line: what the UI package draws.
class QuietDialogView final : public UpdateDialogView {
public:
    void Show(const UpdateDialogContent&) override {}
    void Close() override {}
};

/// The data folder the idle clients use; main removes it once more after the runs, for the lines
/// the loggers write while they close.
fs::path& UsedDataFolder() {
    static fs::path folder;
    return folder;
}

/// The client as the host brings it up and shuts it down, on the sample content and a scratch
/// data folder.
class IdleClient {
public:
    IdleClient() : data_(bench::ScratchFolder("idle-frame")) { UsedDataFolder() = data_; }
    ~IdleClient() { Shutdown(); }

    /// Brings the client up to the game's first update; false with a message when it did not get
    /// there.
    bool Start(std::string& error);

private:
    void InstallStartupHooks();
    void Shutdown();

    fs::path data_;
    std::unique_ptr<ClientContext> context_;
    std::shared_ptr<engine::Node> host_;
    std::shared_ptr<StartGame> entry_;
    bool started_ = false;
};

bool IdleClient::Start(std::string& error) {
    const fs::path content = STALWYN_DEFAULT_CONTENT;
    fs::create_directories(data_ / "cache");
    engine::Application::SetDataPath(content.string());
    engine::Application::SetStreamingAssetsPath((content / "StreamingAssets").string());
    engine::Application::SetPersistentDataPath(data_.string());
    engine::Application::SetTemporaryCachePath((data_ / "cache").string());
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    RegisterScriptSurface();
    reflect::ContentSceneSource::Install(content);
    const std::string firstScene = reflect::ContentManifest::Read(content).firstScene;

    started_ = true;
    engine::Console::SetEchoToStderr(false);
    Log::OpenLogger<TextLoggerUseByteBuffer>();
    context_ = std::make_unique<ClientContext>();
    RegisterConfiguredFontAssets();
    if (fs::exists(content / "StreamingAssets" / patching::kInternalRoot / "main" / "version.json")) {
        web::HttpTransfer::EnsureCurlInitialised();
        host::HostOptions options;
        options.contentDir = content.string();
        options.dataDir = data_.string();
        if (host::RunContentUpdate(options) != 0) {
            error = "the content update failed";
            return false;
        }
    }
    MountMainOverlayFromDisk();
    engine::BackgroundWork::Enable(false);
    InstallStartupHooks();
    engine::Scene* first = engine::SceneManager::LoadScene(firstScene);
    if (first == nullptr) {
        error = "the first scene could not be loaded";
        return false;
    }
    entry_ = AdoptEntryComponent(*first);
    if (!entry_) {
        error = "the first scene has no entry component";
        return false;
    }
    host_ = entry_->nodeShared();

    auto& engine = engine::Engine::Get();
    engine.UseRealClock(false);
    const auto deadline = std::chrono::steady_clock::now() + kStartupLimit;
    while (LuaManager::LuaEnv() == nullptr) {
        if (engine::Application::quitRequested() || std::chrono::steady_clock::now() > deadline) {
            error = "the game's first update did not come";
            return false;
        }
        engine.Step(kFrame);
    }
    for (int i = 0; i < kSettleFrames; ++i) engine.Step(kFrame);
    return true;
}

void IdleClient::InstallStartupHooks() {
    UpdateDialog::SetViewFactory([]() -> std::unique_ptr<UpdateDialogView> {
        if (auto view = UIPackageDialogView::Create()) return view;
        return std::make_unique<QuietDialogView>();
    });
    CheckInState::SetRequestFactory([](const std::string&) {
        return web::WebRequest::Get(engine::Application::streamingAssetsPath() + "/CheckInReply.json");
    });
}

void IdleClient::Shutdown() {
    if (started_) {
        started_ = false;
        try {
            if (entry_) entry_->NotifyApplicationQuit();
            LuaManager::OnDestroy();
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        }
        TearDownClient(host_, entry_, context_);
    }
    std::error_code ec;
    fs::remove_all(data_, ec);
}


void BM_IdleClientFrame(benchmark::State& state) {
    IdleClient client;
    std::string error;
    if (!client.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& engine = engine::Engine::Get();
    for (auto _ : state) engine.Step(kFrame);
}
// Each run brings a whole client up: a fixed count spares the runs that only size the count.
BENCHMARK(BM_IdleClientFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_EngineStepAlone(benchmark::State& state) {
    engine::Engine::Reset();
    auto& engine = engine::Engine::Get();
    for (auto _ : state) engine.Step(kFrame);
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineStepAlone)->Unit(benchmark::kMicrosecond);

void BM_StartGameEmptyFrame(benchmark::State& state) {
    engine::Engine::Reset();
    StartGame::SetSequenceBuilder([](SimpleFsm&) {});
    auto node = engine::Node::Create("Entry");
    node->AddComponent<StartGame>();
    auto& engine = engine::Engine::Get();
    for (int i = 0; i < 10 && !StartGame::isInitialized(); ++i) engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    engine::Object::DestroyImmediate(node);
    node.reset();
    StartGame::ResetHooks();
    engine::Engine::Reset();
}
BENCHMARK(BM_StartGameEmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    if (!UsedDataFolder().empty()) fs::remove_all(UsedDataFolder(), ec);
    return 0;
}
