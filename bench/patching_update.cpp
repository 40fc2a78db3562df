// The download service and the cached-volume check against references measured in the same run:
//  - BM_DownloadService: one batch of 64 volumes of 1 MiB through the download service (its
//    worker fetching one file after another with range requests); against BM_CurlSequential,
//    one libcurl handle fetching the same 64 files one after another from the same local server
//    into files.
//  - BM_CachedVolumeCheck: the update state's cached-volume check (SHA-256 of every volume read
//    through the layered file system's streams) over 256 MiB of volumes; against
//    BM_EvpSha256Reference, OpenSSL EVP SHA-256 of the same files read with read(2).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/BenchFiles.h"
#include "support/CurlFetch.h"
#include "patching/download/DownloadService.h"
#include "patching/native/NurvoFS.h"
#include "patching/update/UpdateState.h"
#include "platform/android/LumoraFileSystem.h"

namespace fs = std::filesystem;
using namespace stalwyn;
using bench::Bytes;
using bench::HexSha256;
using bench::Slurp;

namespace {

// Each download or check benchmark moves or hashes the same amount of data per iteration as its
// reference, so their bytes-per-second figures compare directly. The download bodies live in the
// memory of a local server and the volumes in a scratch folder; both are built on first use and
// then shared. Volumes() also puts its metadata into that server's map, so the update state gets
// its version and patch lists from the same process. All this set-up is called ahead of the timed
// loops, and main deletes the scratch folder at the end.
constexpr int kFiles = 64;
constexpr size_t kFileSize = 1 << 20;
constexpr int kVolumes = 64;
constexpr size_t kVolumeSize = 4 << 20;  // 64 x 4 MiB = 256 MiB

// The static is initialised once, so the folder that main removes is the one the benchmarks wrote
// into.
fs::path Scratch() {
    static const fs::path root = bench::ScratchFolder("update");
    return root;
}

// A local server of the 64 files, with range support, started once.
struct Server {
    Server() {
        for (int i = 0; i < kFiles; ++i) files.push_back(Bytes(kFileSize, i + 1));
        // The digits index files directly, so callers must stay within 0 to 63: /f/7 returns
        // files[7].
        server.Get("/f/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
            res.set_content(files[std::stoul(req.matches[1])], "application/octet-stream");
        });
        server.Get("/meta/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            // The key is what follows /meta/: /meta/b1/main/version.json looks up
            // b1/main/version.json. The map has no lock, so fill it before sending a request that
            // reads it.
            const auto found = meta.find(req.matches[1]);
            if (found == meta.end()) res.status = 404;
            else res.set_content(found->second, "application/json");
        });
        // Binding on this thread makes the port known before the constructor returns, which Url()
        // relies on.
        port = server.bind_to_any_port("127.0.0.1");
        // Listening blocks until stop(), hence the thread; the wait after it keeps callers from
        // sending requests too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~Server() {
        // stop() has to come first, since it makes the listening call return; join() would
        // otherwise wait for good.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    httplib::Server server;
    std::vector<std::string> files;
    std::map<std::string, std::string> meta;
    std::thread thread;
    int port = 0;
};

Server& TheServer() {
    static Server server;
    return server;
}

// Only the submission, the wait and the status scan are timed; building the tasks and clearing up
// happen with the timer paused.
void BM_DownloadService(benchmark::State& state) {
    Server& server = TheServer();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Iterations use service-0, service-1 and so on, so no earlier file sits at a destination.
        // The count restarts when the library calls the function again, which works because each
        // folder is removed.
        const fs::path dir = Scratch() / ("service-" + std::to_string(run++));
        std::vector<DownloadFileTask> tasks;
        for (int i = 0; i < kFiles; ++i)
            tasks.emplace_back(server.Url("/f/" + std::to_string(i)), (dir / std::to_string(i)).string(),
                               static_cast<int64_t>(kFileSize), 0, DownloadFileTaskStatus::ReadyToDownload,
                               std::nullopt);
        state.ResumeTiming();
        PendingBatch batch = DownloadService::SetDownloadTaskAsync(tasks);
        batch.WaitFor(std::chrono::minutes(5));
        for (const auto& task : *batch.Result())
            if (task.status != DownloadFileTaskStatus::Success) state.SkipWithError("a download failed");
        state.PauseTiming();
        // The finished tasks go back to the service with status Clear, and the wait ends before
        // the folder they point into is deleted.
        std::vector<DownloadFileTask> clears = *batch.Result();
        for (auto& task : clears) task.status = DownloadFileTaskStatus::Clear;
        DownloadService::SetDownloadTaskAsync(clears).WaitFor(std::chrono::minutes(1));
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    // One iteration counts 64 x 1,048,576 = 67,108,864 bytes. iterations() is 64-bit and comes
    // first, so the product is too.
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileSize));
}
// The transfers run on another thread, so this thread's CPU time would miss most of the work.
BENCHMARK(BM_DownloadService)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlSequential(benchmark::State& state) {
    Server& server = TheServer();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // One handle serves all iterations, which lets libcurl reuse its connection from file to file.
    CURL* easy = curl_easy_init();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = Scratch() / ("curl-" + std::to_string(run++));
        // The target folder is made here, off the clock; BM_DownloadService creates none for its
        // own tasks.
        fs::create_directories(dir);
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i) {
            if (!bench::FetchToFile(easy, server.Url("/f/" + std::to_string(i)), dir / std::to_string(i)))
                state.SkipWithError("curl failed");
        }
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_CurlSequential)->Unit(benchmark::kMillisecond)->UseRealTime();

// 256 MiB of volumes in the cache folder of branch b1, and the metadata that lists them.
const fs::path& Volumes() {
    // The lambda runs once, so writing and hashing the volumes is paid for by the first caller,
    // before its loop.
    static const fs::path ext = [] {
        const fs::path root = Scratch() / "ext";
        nlohmann::json volumes = nlohmann::json::array();
        for (int i = 0; i < kVolumes; ++i) {
            const std::string bytes = Bytes(kVolumeSize, 100 + i);
            const std::string name = std::to_string(i) + ".patch.nurvodata";
            fs::create_directories(root / "main/cache/b1");
            // The temporary stream is destroyed at the semicolon, which flushes and closes the
            // file.
            std::ofstream(root / "main/cache/b1" / name, std::ios::binary) << bytes;
            volumes.push_back({{"name", name}, {"size", bytes.size()}, {"sha256", HexSha256(bytes)}});
        }
        Server& server = TheServer();
        const nlohmann::json base = {{"name", "main"}, {"fromVersion", 0}, {"version", 100}, {"branch", "b1"},
                                     {"versionServers", {server.Url("/meta")}}, {"downloadServers", {"http://dl"}}};
        nlohmann::json top = base;
        // The copy on disk stays at version 100 while the server announces 200. The single patch
        // entry from 100 to 200 lists all 64 volumes, which gives SearchPath() a chain to find.
        top["version"] = 200;
        std::ofstream(root / "main/version.json") << base.dump();
        server.meta["b1/main/version.json"] = top.dump();
        server.meta["b1/main/patch.json"] =
            nlohmann::json::array({{{"from", 100}, {"to", 200}, {"volumes", volumes}}}).dump();
        return root;
    }();
    return ext;
}

void BM_CachedVolumeCheck(benchmark::State& state) {
    android::LumoraFileSystem::InitAssetManager();
    const fs::path& ext = Volumes();
    NurvoFS::InitPath("none", ext.string());
    for (auto _ : state) {
        state.PauseTiming();
        // A new update state per iteration keeps results held in the object from carrying over;
        // fetching metadata and finding the chain stay off the clock.
        auto update = std::make_shared<UpdateState>("main", "none/main", (ext / "main").string());
        auto chain = update->DownloadMetaAndCheckAsync();
        chain.Wait();
        // SearchPath() runs only after the metadata arrived. Without a chain there is nothing to
        // measure, so the loop ends.
        if (chain.Result() != DownloadAndCheckResult::Success || !update->SearchPath()) {
            state.SkipWithError("no chain");
            break;
        }
        state.ResumeTiming();
        auto check = update->CheckCachedResAsync();
        check.Wait();
        // An empty result is the passing case; any entry marks the run as failed.
        if (!check.Result()->empty()) state.SkipWithError("a volume did not verify");
    }
    state.SetBytesProcessed(state.iterations() * kVolumes * static_cast<int64_t>(kVolumeSize));
}
BENCHMARK(BM_CachedVolumeCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EvpSha256Reference(benchmark::State& state) {
    const fs::path folder = Volumes() / "main/cache/b1";
    std::vector<unsigned char> block(1 << 20);
    for (auto _ : state) {
        for (int i = 0; i < kVolumes; ++i) {
            const int fd = ::open((folder / (std::to_string(i) + ".patch.nurvodata")).c_str(), O_RDONLY);
            EVP_MD_CTX* ctx = EVP_MD_CTX_new();
            EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
            // A 4 MiB volume needs at least four reads of this 1 MiB block, plus one that returns
            // 0. A read may be short, so got sets the length hashed.
            for (ssize_t got; (got = ::read(fd, block.data(), block.size())) > 0;)
                EVP_DigestUpdate(ctx, block.data(), static_cast<size_t>(got));
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            EVP_DigestFinal_ex(ctx, digest, &length);
            benchmark::DoNotOptimize(digest);
            EVP_MD_CTX_free(ctx);
            ::close(fd);
        }
    }
    state.SetBytesProcessed(state.iterations() * kVolumes * static_cast<int64_t>(kVolumeSize));
}
BENCHMARK(BM_EvpSha256Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Written out instead of BENCHMARK_MAIN() so the scratch folder can be removed after the last
// benchmark; the error code keeps a failed removal from throwing.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
    return 0;
}
