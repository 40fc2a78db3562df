// A whole content update against a reference measured in the same run:
//  - BM_WholeUpdate: the main update flow from a fresh data folder to current content (metadata
//    chain, 8 volumes downloaded, verified, merged into the branch layer and the overlay built)
//    for 200 files of 20 MiB in all, served on loopback; ticked as the host does.
//  - BM_CurlAndCopyReference: the same 8 volumes fetched one after another with one libcurl
//    handle from the same server, plus the 200 files copied into place.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/BenchFiles.h"
#include "support/CurlFetch.h"
#include "patching/flow/FlowModule.h"
#include "patching/flow/UpdateFSM.h"
#include "patching/native/NurvoFS.h"
#include "patching/update/UpdateManager.h"
#include "platform/android/LumoraFileSystem.h"

namespace fs = std::filesystem;
using namespace stalwyn;
using bench::Bytes;
using bench::HexSha256;
using bench::Slurp;

namespace {

constexpr int kFiles = 200;
constexpr size_t kTotal = 20u << 20;
constexpr int kVolumes = 8;

fs::path Scratch() {
    static const fs::path root = bench::ScratchFolder("flow");
    return root;
}

nlohmann::json Version(uint32_t from, uint32_t to, const std::string& server) {
    return {{"name", "main"}, {"fromVersion", from}, {"version", to}, {"branch", "b1"},
            {"versionServers", {server}}, {"downloadServers", {server}}, {"relocate", ""}};
}

// The content server: version, patch and volume files built by the patch tool, started once.
struct Content {
    Content() {
        const fs::path layer = Scratch() / "layer";
        for (int i = 0; i < kFiles; ++i) {
            fs::create_directories(layer);
            std::ofstream(layer / ("f" + std::to_string(i) + ".bin"), std::ios::binary)
                << Bytes(kTotal / kFiles, i + 1);
        }
        std::ofstream(layer / "version.json") << Version(100, 200, "").dump();
        fs::create_directories(Scratch() / "empty");
        const std::string command = std::string(NURVOPACK_PATH) + " patch " + (Scratch() / "empty").string() +
                                    " " + layer.string() + " " + (Scratch() / "out").string() +
                                    " --name main200 --volume-size " + std::to_string(kTotal / kVolumes + 1) +
                                    " 2>/dev/null";
        std::string printed;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, got);
            ::pclose(pipe);
        }
        nlohmann::json list = nlohmann::json::parse(printed, nullptr, false);
        if (list.is_array())
            for (auto& volume : list) {
                const std::string name = volume["name"];
                const std::string bytes = Slurp(Scratch() / "out" / name);
                volume["size"] = bytes.size();
                volume["sha256"] = HexSha256(bytes);
                files["b1/main/" + name] = bytes;
                volumeNames.push_back(name);
            }
        server.Get("/c/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            const auto found = files.find(req.matches[1]);
            if (found == files.end()) res.status = 404;
            else res.set_content(found->second, "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        files["b1/main/version.json"] = Version(0, 200, Url()).dump();
        files["b1/main/patch.json"] = nlohmann::json::array({{{"from", 100}, {"to", 200}, {"volumes", list}}}).dump();
    }
    ~Content() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/c"; }

    httplib::Server server;
    std::map<std::string, std::string> files;
    std::vector<std::string> volumeNames;
    std::thread thread;
    int port = 0;
};

Content& TheContent() {
    static Content content;
    return content;
}

void BM_WholeUpdate(benchmark::State& state) {
    Content& content = TheContent();
    if (content.volumeNames.size() < 2) {
        state.SkipWithError("the patch tool did not build the volumes");
        return;
    }
    android::LumoraFileSystem::InitAssetManager();
    patching::flow::Init();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path ext = Scratch() / ("ext-" + std::to_string(run++));
        fs::create_directories(ext / "main");
        std::ofstream(ext / "main/version.json") << Version(0, 100, content.Url()).dump();
        NurvoFS::InitPath("none", ext.string());
        state.ResumeTiming();
        {
            UpdateFSM flow;
            while (!flow.Terminated()) {
                flow.Update();
                if (UpdateManager::Step() == UpdateManagerStep::HasNewVersion) UpdateManager::Next();
                std::this_thread::sleep_for(std::chrono::microseconds(200));  // the frame's other work
            }
            if (flow.Failed() || !NurvoFS::OpenIStreamFromMain("f7.bin")) state.SkipWithError("the update failed");
        }
        state.PauseTiming();
        UpdateManager::Release();
        NurvoFS::Release();
        fs::remove_all(ext);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTotal));
}
BENCHMARK(BM_WholeUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlAndCopyReference(benchmark::State& state) {
    Content& content = TheContent();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* easy = curl_easy_init();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = Scratch() / ("ref-" + std::to_string(run++));
        fs::create_directories(dir / "cache");
        state.ResumeTiming();
        for (const std::string& name : content.volumeNames) {
            if (!bench::FetchToFile(easy, content.Url() + "/b1/main/" + name, dir / "cache" / name))
                state.SkipWithError("curl failed");
        }
        fs::copy(Scratch() / "layer", dir / "b1", fs::copy_options::recursive);
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTotal));
}
BENCHMARK(BM_CurlAndCopyReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
    return 0;
}
