#pragma once
// Shared pieces of the package tests: a package source folder written by the test, the engine
// fixture with the package system running, and a content host on 127.0.0.1 that serves a packed
// folder and can be told to lose, damage or hold back single files.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/pkg/manifest/PackageBuilder.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/web/LocalHttpServer.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace stalwyn::test {

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A small package "Main": a template with a dependency, Lua code, a raw file, two scenes, and a
/// bundle tagged "Remote" only.
inline void WriteSampleSource(const std::filesystem::path& root,
                              const std::string& flavour = "v1") {
    WriteFile(root / "pack.json", R"({
  "package": "Main",
  "bundles": [
    {"name": "ui", "tags": ["BuildIn"], "include": ["assets/res/ui/"]},
    {"name": "atlas", "tags": ["BuildIn"], "include": ["assets/res/atlas/"]},
    {"name": "lua", "tags": ["BuildIn"], "include": ["assets/res/luacode/"]},
    {"name": "scenes", "tags": ["Remote"], "kind": "scene", "include": ["assets/arts/scenes/"]},
    {"name": "extra", "include": ["assets/res/extra/"]}
  ],
  "dependencies": {"assets/res/ui/main": ["assets/res/atlas/icons"]}
})");
    WriteFile(root / "assets/res/ui/Main.json", R"({"nodes": [{"name": "MainPanel", "tag": ")" +
                                                    flavour +
                                                    R"(", "children": [{"name": "Button"}]}]})");
    WriteFile(root / "assets/res/atlas/icons.bin", std::string("\x01\x02\x00\x03", 4));
    WriteFile(root / "assets/res/luacode/luamain.lua", "return { version = '" + flavour + "' }\n");
    WriteFile(root / "assets/arts/scenes/Arena.json", R"({"nodes": [{"name": "ArenaRoot"}]})");
    WriteFile(root / "assets/arts/scenes/Lobby.json", R"({"nodes": [{"name": "LobbyRoot"}]})");
    WriteFile(root / "assets/res/extra/readme.txt", "extra");
}

/// Engine on the manual clock with the package system's frame hook installed.
class PackageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pkg::PackageSystem::Initialize();
    }
    void TearDown() override {
        pkg::PackageSystem::Destroy();
        EngineTest::TearDown();
    }

    /// Steps frames until `done` holds. Without a frame count the only limit is a deadline of
    /// real time far beyond any answer on 127.0.0.1, which keeps a broken test from hanging and
    /// never ends a slow but working one; a count steps at most that many frames.
    template <class Pred>
    bool StepUntil(Pred done, int maxFrames = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; !done(); ++i) {
            if (maxFrames > 0 ? i >= maxFrames : std::chrono::steady_clock::now() > deadline) break;
            Step();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    /// Builds the sample source as `version` into `out`.
    pkg::BuiltPackage Pack(const std::filesystem::path& out, const std::string& version,
                           const std::string& flavour = "v1") {
        TempDir source;
        WriteSampleSource(source.path(), flavour);
        auto built = pkg::PackageBuilder::Build(source.path(), version);
        pkg::PackageBuilder::Write(built, out);
        return built;
    }

    std::filesystem::path BuiltinFolder() const {
        return std::filesystem::path(dataRoot_) / "streaming" / "packages" / "Main";
    }
};

/// Serves a folder over HTTP. Files can be made to go missing (404), arrive damaged, or wait
/// until the test lets them go.
class ContentHost {
public:
    explicit ContentHost(std::filesystem::path folder) : folder_(std::move(folder)) {
        server_.server().Get(
            R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
                const std::string file = req.matches[1];
                {
                    std::lock_guard lock(mutex_);
                    requests_[file]++;
                }
                if (held_.contains(file)) {
                    std::unique_lock lock(mutex_);
                    waiting_++;
                    released_.wait(lock, [&] { return open_; });
                }
                if (missing_.contains(file) || file.find("..") != std::string::npos) {
                    res.status = 404;
                    return;
                }
                const auto path = folder_ / file;
                if (!std::filesystem::is_regular_file(path)) {
                    res.status = 404;
                    return;
                }
                std::string body = ReadFile(path);
                if (damaged_.contains(file) && !body.empty()) body[body.size() / 2] ^= 0x5a;
                res.set_content(body, "application/octet-stream");
            });
    }
    ~ContentHost() {
        Release();
        server_.Stop();
    }

    /// Register changes before Start.
    void Missing(const std::string& file) { missing_.insert(file); }
    void Damaged(const std::string& file) { damaged_.insert(file); }
    void Held(const std::string& file) { held_.insert(file); }
    void Start() { server_.Start(); }
    /// Lets held files go.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

    std::string Url() const { return server_.Url(""); }
    int Requests(const std::string& file) {
        std::lock_guard lock(mutex_);
        return requests_[file];
    }
    int Waiting() {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    std::filesystem::path folder_;
    LocalHttpServer server_;
    std::set<std::string> missing_, damaged_, held_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    int waiting_ = 0;
    std::map<std::string, int> requests_;
};

}  // namespace stalwyn::test
