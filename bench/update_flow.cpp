// A whole content update against a reference measured in the same run:
//  - BM_WholeUpdate: the main update flow from a fresh data folder to current content (metadata
//    chain, 8 volumes downloaded, verified, merged into the branch layer and the overlay built)
//    for 200 files of 20 MiB in all, served on loopback; ticked as the host does.
//  - BM_UpdateStepsReference: the same steps done plainly with one libcurl handle: the version
//    and patch lists fetched and parsed, the 8 volumes fetched into files and SHA-256 checked,
//    then every file read out of its volume, SHA-256 checked and written into the branch folder.
//    Both remove their folders outside the timing.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/nurvofs/DataPack.h"

namespace fs = std::filesystem;
using namespace stalwyn;
using bench::Bytes;
using bench::HexSha256;
using bench::Slurp;

namespace {

constexpr int kFiles = 200;
// 20 MiB is 20 971 520 bytes. Divided by 200 in integers, that makes files of 104 857 bytes.
constexpr size_t kTotal = 20u << 20;
constexpr int kVolumes = 8;

fs::path Scratch() {
    // Created on first use and the same for the whole process; main removes it after the
    // benchmarks.
    static const fs::path root = bench::ScratchFolder("flow");
    return root;
}

// Describes three different states: the layer's own file (100 to 200), the file on the server (0
// to 200) and the one already installed before an update (0 to 100).
nlohmann::json Version(uint32_t from, uint32_t to, const std::string& server) {
    return {{"name", "main"}, {"fromVersion", from}, {"version", to}, {"branch", "b1"},
            {"versionServers", {server}}, {"downloadServers", {server}}, {"relocate", ""}};
}

// The content server: version, patch and volume files built by the patch tool, started once.
struct Content {
    // The steps depend on each other: the layer must be complete before the tool packs it, the
    // volumes must exist before they can be hashed and listed, and the port must be known before
    // the metadata can name the server.
    Content() {
        const fs::path layer = Scratch() / "layer";
        for (int i = 0; i < kFiles; ++i) {
            fs::create_directories(layer);
            // The stream is a temporary, so the file is flushed and closed at the end of the
            // statement, well before the tool reads it.
            std::ofstream(layer / ("f" + std::to_string(i) + ".bin"), std::ios::binary)
                << Bytes(kTotal / kFiles, i + 1);
        }
        std::ofstream(layer / "version.json") << Version(100, 200, "").dump();
        fs::create_directories(Scratch() / "empty");
        // Patching from an empty folder makes every file of the layer new. The volume limit is an
        // eighth of the total plus one byte, 2 621 441. The tool's error output is dropped because
        // only its standard output is parsed.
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
        // With exceptions off, bad or empty output gives a discarded value, which is not an array.
        // The volume list then stays empty, and BM_WholeUpdate reports that instead of running.
        nlohmann::json list = nlohmann::json::parse(printed, nullptr, false);
        if (list.is_array())
            for (auto& volume : list) {
                const std::string name = volume["name"];
                const std::string bytes = Slurp(Scratch() / "out" / name);
                // The loop variable is a reference, so size and checksum are added to the list
                // itself, which is later served inside patch.json.
                volume["size"] = bytes.size();
                volume["sha256"] = HexSha256(bytes);
                files["b1/main/" + name] = bytes;
                volumeNames.push_back(name);
            }
        // What follows "/c/" is the key into the map: a request for /c/b1/main/version.json looks
        // up "b1/main/version.json". Content comes from memory, so no disk reads on the server
        // side enter the timings.
        server.Get("/c/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            const auto found = files.find(req.matches[1]);
            if (found == files.end()) res.status = 404;
            else res.set_content(found->second, "application/octet-stream");
        });
        // The system picks a free port. Url() depends on it, which is why the two metadata files
        // are added only after this point.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        // The handler reads this map from the server's threads without a lock. Both entries must
        // therefore be in place before the first request, which can only come after the
        // constructor returns the address to a benchmark.
        files["b1/main/version.json"] = Version(0, 200, Url()).dump();
        files["b1/main/patch.json"] = nlohmann::json::array({{{"from", 100}, {"to", 200}, {"volumes", list}}}).dump();
    }
    ~Content() {
        // listen_after_bind returns only once the server is stopped, so joining first would wait
        // forever, and destroying a joinable thread would end the process.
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
    // Built on the first call and shared by both benchmarks, so the patch tool runs once and
    // outside their timed loops.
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
        // A new folder name for each iteration, so no run finds files downloaded by an earlier
        // one.
        const fs::path ext = Scratch() / ("ext-" + std::to_string(run++));
        fs::create_directories(ext / "main");
        // The installed version is 100 and the server offers 200, which matches the single patch
        // from 100 to 200 in patch.json.
        std::ofstream(ext / "main/version.json") << Version(0, 100, content.Url()).dump();
        NurvoFS::InitPath("none", ext.string());
        state.ResumeTiming();
        {
            UpdateFSM flow;
            while (!flow.Terminated()) {
                flow.Update();
                // The manager stops at this step until told to go on, so the loop gives the
                // go-ahead at once and no waiting for a user is measured.
                if (UpdateManager::Step() == UpdateManagerStep::HasNewVersion) UpdateManager::Next();
                std::this_thread::yield();  // the transfers and the merge run on their workers
            }
            // Besides the flow's own verdict, one file from the new layer must open through
            // NurvoFS, which shows that the merged content can be reached.
            if (flow.Failed() || !NurvoFS::OpenIStreamFromMain("f7.bin")) state.SkipWithError("the update failed");
        }
        state.PauseTiming();
        // The manager and the file system keep static state, so both are released before the
        // folder under them is deleted and before the next iteration sets a new path.
        UpdateManager::Release();
        NurvoFS::Release();
        fs::remove_all(ext);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTotal));
}
// Transfers and merging run on other threads, so the CPU time of this thread alone would miss much
// of the work; wall-clock time is used for both sides.
BENCHMARK(BM_WholeUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

// Hashes each chunk as it arrives, so the volume need not be read back for its checksum. libcurl
// aborts a transfer when the callback returns a different number of bytes than it was given, so a
// short write also fails the download.
size_t ToFileHashing(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<std::pair<std::FILE*, EVP_MD_CTX*>*>(user);
    EVP_DigestUpdate(sink->second, data, size * count);
    return std::fwrite(data, size, count, sink->first) * size;
}

// Returns an empty string when the transfer fails, which the callers' parser turns into a
// discarded value.
std::string Get(CURL* easy, const std::string& url) {
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Set on each call because the volume downloads install another callback on the same handle.
    // The plus sign turns the lambda into a plain function pointer, which a variadic function such
    // as curl_easy_setopt needs.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    });
    // The handle keeps this pointer to a local after the function returns, so whoever uses the
    // handle next must set its own target first, as the volume loop does.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    return curl_easy_perform(easy) == CURLE_OK ? body : std::string();
}

std::string Hex(const unsigned char* digest, unsigned length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // High four bits first, then the low four: 0xA7 becomes "a7". The digits are lower case
        // because the result is compared as text with the listed checksum.
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

// The same steps done plainly: the version and patch lists fetched and parsed, every volume
// fetched into a file and its SHA-256 checked against the list, then every file of every volume
// read out, its SHA-256 checked against the volume's index and written into the branch folder.
void BM_UpdateStepsReference(benchmark::State& state) {
    Content& content = TheContent();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* easy = curl_easy_init();
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    std::vector<char> buffer;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = Scratch() / ("ref-" + std::to_string(run++));
        fs::create_directories(dir / "cache");
        fs::create_directories(dir / "b1");
        state.ResumeTiming();
        const auto version = nlohmann::json::parse(Get(easy, content.Url() + "/b1/main/version.json"), nullptr, false);
        const auto patches = nlohmann::json::parse(Get(easy, content.Url() + "/b1/main/patch.json"), nullptr, false);
        if (version.is_discarded() || !patches.is_array() || patches.empty()) state.SkipWithError("metadata");
        for (const auto& volume : patches.is_array() ? patches[0]["volumes"] : nlohmann::json::array()) {
            const std::string name = volume["name"];
            const fs::path path = dir / "cache" / name;
            std::pair<std::FILE*, EVP_MD_CTX*> sink{std::fopen(path.c_str(), "wb"), digest};
            EVP_DigestInit_ex(digest, EVP_sha256(), nullptr);
            curl_easy_setopt(easy, CURLOPT_URL, (content.Url() + "/b1/main/" + name).c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ToFileHashing);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
            const bool fetched = curl_easy_perform(easy) == CURLE_OK;
            // Closing flushes the buffered tail to the file, which must happen before the pack is
            // opened and read below.
            std::fclose(sink.first);
            unsigned char sum[EVP_MAX_MD_SIZE];
            unsigned length = 0;
            EVP_DigestFinal_ex(digest, sum, &length);
            if (!fetched || Hex(sum, length) != volume["sha256"]) state.SkipWithError("volume");
            std::string error;
            const auto pack = nurvofs::PackFile::Open(path.string(), error);
            if (!pack) {
                state.SkipWithError("volume index");
                continue;
            }
            const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            for (const auto& [inner, entry] : pack->entries()) {
                buffer.resize(size_t(entry.size));
                // Reads at the entry's own offset without moving a file position, so the order of
                // the entries does not matter. A short read is reported as an error.
                if (::pread(in, buffer.data(), buffer.size(), entry.offset) != ssize_t(buffer.size()))
                    state.SkipWithError("read");
                EVP_DigestInit_ex(digest, EVP_sha256(), nullptr);
                EVP_DigestUpdate(digest, buffer.data(), buffer.size());
                EVP_DigestFinal_ex(digest, sum, &length);
                if (!std::equal(sum, sum + length, entry.sha.begin())) state.SkipWithError("file checksum");
                const fs::path out = dir / "b1" / inner;
                // An inner name may contain folders, so its parent is created before the file is
                // opened.
                fs::create_directories(out.parent_path());
                const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (::write(fd, buffer.data(), buffer.size()) != ssize_t(buffer.size())) state.SkipWithError("write");
                ::close(fd);
            }
            ::close(in);
        }
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    EVP_MD_CTX_free(digest);
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTotal));
}
BENCHMARK(BM_UpdateStepsReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Written out instead of using the library's macro so that the scratch folder can be removed after
// the last benchmark.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, so a failed clean-up
    // does not change the exit status. The content server may still be running here, but it serves
    // from memory.
    fs::remove_all(Scratch(), ec);
    return 0;
}
