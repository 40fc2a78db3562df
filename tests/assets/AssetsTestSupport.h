#pragma once
// Shared pieces of the asset-layer tests: the package fixture with an AssetPackageManager on a
// kept node, the sample package "Main" built into the app package, and a log recorder.
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/ResourceLoader.h"
#include "client/ClientContext.h"
#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/pkg/PkgTestSupport.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/pkg/handles/TextAsset.h"

namespace stalwyn::test {

/// Every line that reaches Log, as "Level tag: message".
class RecordingLogger : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("Info " + std::string(tag) + ": " + std::string(message));
    }
    void LogWarning(const text::DateTime&, std::string_view tag,
                    std::string_view message) override {
        lines.push_back("Warn " + std::string(tag) + ": " + std::string(message));
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("Erro " + std::string(tag) + ": " + std::string(message));
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> lines;
};

/// The sample package plus the Lua file list the core layer reads.
inline void WriteAssetsSource(const std::filesystem::path& root,
                              const std::string& flavour = "v1") {
    WriteSampleSource(root, flavour);
    WriteFile(root / "assets/res/luacode/luafiles.txt", "luamain.lua=luamain.lua\n");
}

class AssetsTest : public PackageTest {
protected:
    void SetUp() override {
        PackageTest::SetUp();
        client_ = std::make_unique<ClientContext>();
        engine::Console::SetEchoToStderr(false);
        consoleId_ = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType t) {
                console.push_back((t == engine::LogType::Error ? "E " : "L ") + c);
            });
        log = Log::OpenLogger<RecordingLogger>();
        node = engine::Node::Create("Launch");
        engine::SceneManager::DontDestroyOnLoad(node);
        manager = node->AddComponent<AssetPackageManager>();
    }
    void TearDown() override {
        Log::CloseAll();
        engine::Console::Unsubscribe(consoleId_);
        client_.reset();
        PackageTest::TearDown();
    }

    /// Builds the sample (plus whatever `extra` writes into its source folder) into the app
    /// package as `version` and makes it the offline default package, ready for loads.
    std::shared_ptr<pkg::Package> InitOffline(
        const std::string& version = "v1",
        const std::function<void(const std::filesystem::path& source)>& extra = {}) {
        TempDir source;
        WriteAssetsSource(source.path());
        if (extra) extra(source.path());
        pkg::PackageBuilder::Write(pkg::PackageBuilder::Build(source.path(), version),
                                   BuiltinFolder());
        auto package = manager->InitSetDefaultPackage("Main", 1);
        EXPECT_NE(package, nullptr);
        auto init = package->InitializeAsync(pkg::InitializeParameters::Offline());
        EXPECT_TRUE(StepUntil([&] { return init->isDone(); }));
        EXPECT_EQ(init->status(), pkg::OperationStatus::Succeed) << init->error();
        ResourceLoader::Start();
        return package;
    }

    std::shared_ptr<RecordingLogger> log;
    std::vector<std::string> console;
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<AssetPackageManager> manager;

private:
    std::unique_ptr<ClientContext> client_;
    uint64_t consoleId_ = 0;
};

}  // namespace stalwyn::test
