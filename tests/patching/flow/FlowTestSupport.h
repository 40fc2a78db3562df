#pragma once
// Fixture of the update-flow tests: the update fixture's app package, external root and local
// content server, with content built by the patch tool (stalwyn_nurvopack) from two folders, and
// a driver that ticks a machine the way the host does.
#include <openssl/sha.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "patching/flow/FlowModule.h"
#include "patching/flow/UpdateFSM.h"
#include "patching/update/UpdateManagerInGame.h"
#include "patching/update/UpdateTestSupport.h"

namespace stalwyn::test {

inline std::string Sha256Of(const std::string& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

/// Runs the patch tool; its standard output.
inline std::string RunTool(const std::string& args) {
    const std::string command = std::string(NURVOPACK_PATH) + " " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        if (pclose(pipe) != 0) out.clear();
    }
    return out;
}

class FlowTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        patching::flow::Init();
        work_ = dataRoot_ / "work";
        fs::create_directories(work_ / "empty");
        // Every step a post sets, on whatever thread it posts: a machine can pass more than one
        // step within one update, which polling between updates would miss.
#define STALWYN_RECORD_STEP(event, post, stepName)                                                 \
    stepWatches_.emplace_back(&UpdateManager::event, UpdateManager::event.Subscribe([this] {     \
                                  std::lock_guard lock(stepsMutex_);                             \
                                  steps_.push_back(UpdateManagerStep::stepName);                \
                              }));
#define STALWYN_NO_STEP(event, post, stepName)
        STALWYN_UPDATE_EVENTS(STALWYN_RECORD_STEP, STALWYN_RECORD_STEP, STALWYN_NO_STEP)
#undef STALWYN_RECORD_STEP
#undef STALWYN_NO_STEP
    }
    void TearDown() override {
        for (auto& [event, handle] : stepWatches_) event->Unsubscribe(handle);
        stepWatches_.clear();
        UpdateManagerInGame::Release();
        UpdateTest::TearDown();
    }

    /// Publishes one branch of a resource: its layer goes from `from` to `to` with these files
    /// (plus the layer's version file, which names `layerFrom` as the base it sits on, `from` when
    /// none); the tool writes the patch volumes, which the server serves beside version.json and
    /// patch.json. Returns the volume names.
    std::vector<std::string> Publish(const std::string& res, const std::string& branch, uint32_t from,
                                     uint32_t to, std::map<std::string, std::string> files,
                                     const nlohmann::ordered_json& subResources = nullptr,
                                     int64_t volumeSize = 0, std::optional<uint32_t> layerFrom = std::nullopt) {
        const fs::path layer = work_ / (res + "-" + branch + "-" + std::to_string(to));
        files["version.json"] = VersionJson(res, layerFrom.value_or(from), to, branch, {});
        for (const auto& [name, bytes] : files) Write(layer / name, bytes);
        const fs::path out = work_ / ("out-" + res + "-" + branch + "-" + std::to_string(to));
        std::string args = "patch " + (work_ / "empty").string() + " " + layer.string() + " " +
                           out.string() + " --name " + res + std::to_string(to);
        if (volumeSize > 0) args += " --volume-size " + std::to_string(volumeSize);
        const std::string printed = RunTool(args);
        EXPECT_FALSE(printed.empty()) << "the patch tool failed: " << args;
        nlohmann::ordered_json volumes = nlohmann::ordered_json::parse(printed, nullptr, false);
        std::vector<std::string> names;
        if (!volumes.is_array()) return names;
        for (auto& volume : volumes) {
            const std::string name = volume["name"];
            const std::string bytes = Slurp(out / name);
            volume["size"] = bytes.size();
            volume["sha256"] = Sha256Of(bytes);
            server_.Put(branch + "/" + res + "/" + name, bytes);
            volumes_[branch + "/" + res + "/" + name] = bytes;
            names.push_back(name);
        }
        server_.Put(branch + "/" + res + "/version.json",
                    VersionJson(res, 0, to, branch, {Server()}, {Server()}, "", subResources));
        server_.Put(branch + "/" + res + "/patch.json",
                    nlohmann::ordered_json::array({{{"from", from}, {"to", to}, {"volumes", volumes}}}).dump());
        return names;
    }

    /// The app package: main at version 100 on branch b1, with one file of its own.
    void ShipApp() {
        Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
        Write(App("res/main/base.txt"), "from the app");
    }

    /// Ticks the machine as the host does until it terminates: the download confirmation and
    /// every stored retry run through UpdateManager::Next when `confirm` allows. Returns false
    /// when the machine did not end in time (a fault, not a slow machine: the budget is generous).
    bool Drive(FSM& flow, const std::function<bool(UpdateManagerStep)>& confirm = nullptr,
               std::chrono::seconds budget = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + budget;
        while (!flow.Terminated()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            flow.Update();
            const UpdateManagerStep step = UpdateManager::Step();
            const bool waiting = step == UpdateManagerStep::HasNewVersion ||
                                 step == UpdateManagerStep::DownloadPatchesFail ||
                                 step == UpdateManagerStep::CheckDownloadPatchesError ||
                                 step == UpdateManagerStep::DownloadMainUpdateMetaFail ||
                                 step == UpdateManagerStep::MergeFail;
            if (waiting && (!confirm || confirm(step))) UpdateManager::Next();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Visited(UpdateManagerStep step) const {
        std::lock_guard lock(stepsMutex_);
        return std::find(steps_.begin(), steps_.end(), step) != steps_.end();
    }
    static std::string ReadAll(std::unique_ptr<FileIStream> in) {
        if (!in) return "<missing>";
        std::string out;
        std::vector<uint8_t> buffer(65536);
        for (;;) {
            const int32_t got = in->Read(buffer, 0, int32_t(buffer.size()));
            if (got <= 0) break;
            out.append(reinterpret_cast<const char*>(buffer.data()), size_t(got));
        }
        return out;
    }
    std::string ReadMain(const std::string& path) { return ReadAll(NurvoFS::OpenIStreamFromMain(path)); }
    std::string ReadRes(const std::string& res, const std::string& path) {
        return ReadAll(NurvoFS::OpenIStream(res, path));
    }

    fs::path work_;
    std::map<std::string, std::string> volumes_;
    mutable std::mutex stepsMutex_;
    /// Every step set by a post, in order.
    std::vector<UpdateManagerStep> steps_;
    std::vector<std::pair<UpdateEvent*, int>> stepWatches_;
};

}  // namespace stalwyn::test
