// stalwyn: runs the client headless on a content folder.
//
// The host stands where a device build's engine player would: it sets the data folders and the
// platform, opens the application logger, loads the first scene of the content and runs the
// frame loop until the client quits or the frame limit is reached.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HostOptions.h"
#include "core/Log.h"
#include "core/TextLoggerUseByteBuffer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "lua/ScriptSurface.h"
#include "patching/PatchingModule.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/package/UIPackage.h"
#include "ui/UIManager.h"
#include "ui/UiLayer.h"
#include "platform/lua/RunScriptFile.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentManifest.h"
#include "platform/reflect/ContentSceneSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/fonts/TextModule.h"

namespace fs = std::filesystem;
using namespace stalwyn;

namespace {

constexpr int kDefaultFrameRate = 60;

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
std::string SetUpFolders(const host::HostOptions& options) {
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
    return {};
}

void Shutdown() {
    // Fonts and their engine fonts go before the engine does.
    ui_layer::Shutdown();
    text_module::Shutdown();
    patching::Shutdown();
    engine::PlayerPrefs::Save();
    ui::Stage::Shutdown();
    ui::UIPackage::RemoveAllPackages();
    // Flushes the file loggers: lines still in their buffers reach the files.
    Log::CloseAll();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    host::HostOptions options;
    if (auto error = host::ParseHostOptions(args, options)) {
        std::fprintf(stderr, "stalwyn: %s\n%s", error->c_str(), host::HostUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(host::HostUsage(), stdout);
        return 0;
    }
    if (options.contentDir.empty()) options.contentDir = STALWYN_DEFAULT_CONTENT;
    if (options.dataDir.empty()) options.dataDir = host::DefaultDataDir();

    if (auto error = SetUpFolders(options); !error.empty()) return Fail(error);
    engine::Application::SetPlatform(PlatformFromName(options.platform));
    RegisterScriptSurface();
    text_module::Init();
    patching::Init();
    ui_layer::Init();

    if (!options.scriptFile.empty()) {
        const int status = lua::RunScriptFile(options.scriptFile);
        Shutdown();
        return status;
    }

    std::string firstScene;
    try {
        const fs::path content = fs::absolute(options.contentDir);
        reflect::ContentSceneSource::Install(content);
        firstScene = reflect::ContentManifest::Read(content).firstScene;
    } catch (const std::exception& e) {
        return Fail(std::string("broken content: ") + e.what());
    }

    // The application logger, opened the way the entry component opens it at start-up.
    Log::OpenLogger<TextLoggerUseByteBuffer>();
    Log::LogInfo("Host", "stalwyn starting on " + options.contentDir);

    engine::Scene* scene = engine::SceneManager::LoadScene(firstScene);
    if (scene == nullptr) {
        Shutdown();
        return Fail("broken content: the first scene '" + firstScene + "' could not be loaded");
    }

    // The application set-up's UI part: the stage with its frame tick, the root's design size and
    // the UI camera.
    UIManager::SetupStage();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Engine& engine = engine::Engine::Get();
    const bool realClock = !options.fixedStep.has_value();
    engine.UseRealClock(realClock);
    auto last = std::chrono::steady_clock::now();
    long long frames = 0;
    while (!engine::Application::quitRequested() && (!options.frames || frames < *options.frames)) {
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
            dt = *options.fixedStep;
        }
        engine.Step(dt);
        ++frames;
    }

    engine::Scene* active = engine::SceneManager::GetActiveScene();
    std::printf("stalwyn: ran %lld frames, %.3f s of game time; scene '%s' with %d root nodes; %s\n", frames,
                engine::Time::time(), active ? active->name().c_str() : "", active ? active->rootCount() : 0,
                engine::Application::quitRequested() ? "quit requested" : "frame limit reached");
    Log::LogInfo("Host", "stalwyn stopping after " + std::to_string(frames) + " frames");
    Shutdown();
    return 0;
}
