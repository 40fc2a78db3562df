#pragma once
// Shared pieces of the patching tests: a logger that keeps the lines, the engine console's lines,
// and a fixture with an engine, a streaming-assets folder handed to the library as the app
// package, and an external folder.
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/log/FormattingLogger.h"
#include "core/log/Log.h"
#include "platform/android/LumoraFileSystem.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "patching/support/LogCapture.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The lines the patching tests compare: a captured logger line or an engine console line.
using LogLine = CapturedLine;

/// The engine console's lines while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        id_ = engine::Console::Subscribe(
            [this](const std::string& condition, const std::string&, engine::LogType type) {
                std::lock_guard lock(mutex_);
                lines_.push_back({engine::LogTypeName(type), "", condition});
            });
    }
    ~ConsoleCapture() { engine::Console::Unsubscribe(id_); }
    std::vector<LogLine> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    engine::Console::SubscriptionId id_ = 0;
    std::mutex mutex_;
    std::vector<LogLine> lines_;
};

class PatchingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        android::LumoraFileSystem::InitAssetManager();
        log_ = Log::OpenLogger<CaptureLogger>();
    }
    void TearDown() override {
        Log::CloseAll();
        log_.reset();
        engine::Console::SetEchoToStderr(true);
        EngineTest::TearDown();
    }
    std::string App(const std::string& rel = "") const {
        return rel.empty() ? engine::Application::streamingAssetsPath()
                           : engine::Application::streamingAssetsPath() + "/" + rel;
    }
    std::string Ext(const std::string& rel = "") const {
        const std::string root = (dataRoot_ / "persistent" / "res").string();
        return rel.empty() ? root : root + "/" + rel;
    }
    std::shared_ptr<CaptureLogger> log_;
};

}  // namespace stalwyn::test
