#pragma once
// Fixture of the update tests: an engine with temporary data folders, the app package in the
// streaming-assets folder ("res/<resource>/..."), the external root below the persistent folder,
// a local content server whose "/files" route serves version, patch and volume files by path,
// and a capture of every log line.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "patching/native/NurvoFS.h"
#include "patching/support/LogCapture.h"
#include "patching/support/PatchServer.h"
#include "patching/update/UpdateManager.h"
#include "patching/update/UpdateState.h"
#include "platform/android/LumoraFileSystem.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A version file's text.
inline std::string VersionJson(const std::string& name, uint32_t from, uint32_t to,
                               const std::string& branch, const std::vector<std::string>& servers,
                               const std::vector<std::string>& downloads = {},
                               const std::string& relocate = "",
                               const nlohmann::ordered_json& subResources = nullptr) {
    nlohmann::ordered_json v = {{"name", name},       {"fromVersion", from},
                                {"version", to},      {"branch", branch},
                                {"versionServers", servers}, {"downloadServers", downloads},
                                {"relocate", relocate}};
    if (!subResources.is_null()) v["subResources"] = subResources;
    return v.dump();
}

class UpdateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        android::LumoraFileSystem::InitAssetManager();
        log_ = Log::OpenLogger<CaptureLogger>();
        NurvoFS::InitPath("res", Ext());
    }
    void TearDown() override {
        // The coordinator's states are process-wide: a test that stops early leaves none behind.
        UpdateManager::Release();
        NurvoFS::Release();
        Log::CloseAll();
        engine::Console::SetEchoToStderr(true);
        EngineTest::TearDown();
    }

    std::string App(const std::string& rel) const {
        return engine::Application::streamingAssetsPath() + "/" + rel;
    }
    std::string Ext(const std::string& rel = "") const {
        const std::string root = (dataRoot_ / "persistent" / "res").string();
        return rel.empty() ? root : root + "/" + rel;
    }
    /// The version server base: "{Server()}/{branch}/{res}/version.json" is served from Put.
    std::string Server() const { return server_.Url("/files"); }

    std::shared_ptr<UpdateState> State(const std::string& res = "main") {
        return std::make_shared<UpdateState>(res, "res/" + res, Ext(res));
    }
    template <class T>
    static const T& Await(const PendingResult<T>& pending) {
        pending.Wait();
        return pending.Result();
    }
    bool Logged(std::string_view text) {
        for (const auto& line : log_->Lines())
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<CaptureLogger> log_;
    PatchServer server_;
};

}  // namespace stalwyn::test
