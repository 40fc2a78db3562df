// Package downloads and file checks against their references, measured in the same run:
//  - BM_PackageDownload: a ResourceDownloader fetching every bundle of a 64-file package from a
//    loopback host (10 at once, size and SHA-256 checked, written to the cache), frames stepped
//    by the engine once a millisecond, sleeping in between as a frame loop does; against
//    BM_CurlMultiReference, libcurl alone fetching the same files from the same host, 10
//    transfers at once on one multi handle waiting in curl_multi_poll, each body written to its
//    file and SHA-256 hashed as it arrives (the folder emptied outside the timing, as for ours).
//  - BM_Sha256Check: the manifest check of one bundle's bytes; against BM_OpenSslEvpReference,
//    OpenSSL's EVP digest loop over the same bytes.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Engine.h"
#include "platform/pkg/manifest/PackageBuilder.h"
#include "platform/pkg/manifest/PackagePath.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/pkg/PackagesLibrary.h"
#include "platform/pkg/manifest/Sha256.h"

namespace fs = std::filesystem;
using namespace stalwyn;

namespace {

// Two pairs of benchmarks share their input: the downloads use one set of bundles built from
// random files, the digests one repeatable 4 MiB block. A static Setup, made on the first call of
// S(), writes the sources, builds the package, loads the built site into memory for a loopback
// host and brings the package to manifest v1. Package operations advance only as the engine is
// stepped, so code waiting for one has to keep calling Step. The reference download takes its file
// names from the built manifest and drives its transfers on the calling thread.
constexpr int kFiles = 64;
constexpr size_t kFileSize = 512 * 1024;

// A minimal keep-alive HTTP/1.1 file server on 127.0.0.1 (one thread per connection), so both
// clients meet the same server.
class LoopbackHost {
public:
    // Keys are request paths with the leading slash. The map is complete before the accept thread
    // starts and isn't changed afterwards, so connection threads read it without a lock.
    explicit LoopbackHost(std::map<std::string, std::string> files) : files_(std::move(files)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        // The port stays 0 from the zeroed struct, so the system picks a free one.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        // getsockname replaces addr with the bound address, which gives the chosen port in network
        // byte order.
        socklen_t len = sizeof(addr);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 64);
        // The socket is already listening here, so a client that connects before the thread runs
        // waits in the backlog instead of being refused.
        accept_ = std::thread([this] {
            for (;;) {
                const int c = ::accept(fd_, nullptr, nullptr);
                // accept fails once the destructor shuts the socket down, and that ends this
                // thread.
                if (c < 0) return;
                // Nothing joins a connection's thread. It reads files_ through this, so the host
                // must outlive the requests it answers.
                std::thread([this, c] { Serve(c); }).detach();
            }
        });
    }
    // The shutdown wakes the blocked accept; on Linux closing the descriptor alone would not, and
    // the join would hang.
    ~LoopbackHost() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        accept_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    // Answers requests on one connection until the client closes it or a send fails. Only the path
    // matters: the method, headers and any body are not interpreted.
    void Serve(int c) {
        std::string buffer;
        char chunk[4096];
        for (;;) {
            size_t end;
            // The buffer is searched before receiving, because a head can arrive in pieces and one
            // receive can also bring the start of the next request. Calling recv first could block
            // with a full request already held.
            while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
                const ssize_t n = ::recv(c, chunk, sizeof(chunk), 0);
                if (n <= 0) {
                    ::close(c);
                    return;
                }
                buffer.append(chunk, static_cast<size_t>(n));
            }
            const std::string head = buffer.substr(0, end);
            buffer.erase(0, end + 4);
            // For "GET /b0?x=1 HTTP/1.1" start is 4 and the next space is at 11, giving "/b0?x=1";
            // cutting at the question mark leaves "/b0". Without one, find returns npos and the
            // whole path stays.
            const auto start = head.find(' ') + 1;
            std::string path = head.substr(start, head.find(' ', start) - start);
            path = path.substr(0, path.find('?'));
            auto it = files_.find(path);
            std::string reply;
            if (it == files_.end()) {
                reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            } else {
                // The connection stays open after a reply, so the client needs the length to know
                // where the body ends.
                reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(it->second.size()) +
                        "\r\n\r\n";
                reply += it->second;
            }
            size_t sent = 0;
            while (sent < reply.size()) {
                // send may accept only part of the reply, so the loop continues from sent.
                // MSG_NOSIGNAL turns a client hanging up into an error return instead of a SIGPIPE
                // that would end the process.
                const ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    ::close(c);
                    return;
                }
                sent += static_cast<size_t>(n);
            }
        }
    }

    std::map<std::string, std::string> files_;
    int fd_ = -1;
    int port_ = 0;
    std::thread accept_;
};

struct Setup {
    // The process id keeps runs at the same time in separate folders.
    fs::path root = fs::temp_directory_path() / ("stalwyn-bench-pkg-" + std::to_string(::getpid()));
    std::unique_ptr<LoopbackHost> host;
    std::vector<std::string> bundleFiles;
    std::shared_ptr<pkg::Package> package;

    Setup() {
        engine::Console::SetEchoToStderr(false);
        fs::remove_all(root);
        const fs::path source = root / "source";
        std::string pack = R"({"package": "Main", "bundles": [)";
        // A fixed seed gives the same file contents in every run.
        std::mt19937 random(42);
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "b" + std::to_string(i);
            // Each pass adds one bundle covering one folder, with a comma before all but the
            // first. For i = 0 it is {"name": "b0", "tags": ["Remote"], "include":
            // ["assets/res/b0/"]}.
            pack += (i ? "," : "") + std::string(R"({"name": ")") + name +
                    R"(", "tags": ["Remote"], "include": ["assets/res/)" + name + R"(/"]})";
            fs::create_directories(source / "assets/res" / name);
            std::string bytes(kFileSize, '\0');
            for (auto& b : bytes) b = static_cast<char>(random());
            std::ofstream(source / "assets/res" / name / "data.bin", std::ios::binary) << bytes;
        }
        pack += "]}";
        // The temporary stream closes at the semicolon, so the build below reads a complete file.
        std::ofstream(source / "pack.json") << pack;
        const auto built = pkg::PackageBuilder::Build(source, "v1");
        pkg::PackageBuilder::Write(built, root / "site");
        std::map<std::string, std::string> files;
        // Only the top level of the site is read, and each file is served as a slash plus its
        // name, the form the reference URLs use.
        for (const auto& entry : fs::directory_iterator(root / "site")) {
            std::ifstream in(entry.path(), std::ios::binary);
            files["/" + entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        // Taken from the manifest, not the folder listing, so the reference fetches bundles and
        // nothing else that was written there.
        for (const auto& b : built.manifest.bundles()) bundleFiles.push_back(b.file);
        host = std::make_unique<LoopbackHost>(std::move(files));

        // Set before the package system starts, so its persistent data goes under root and is
        // deleted with it.
        engine::Application::SetPersistentDataPath((root / "persistent").string());
        pkg::PackageSystem::Initialize();
        // The package library's tick advances the operations, as the client context runs it.
        if (!engine::Engine::Get().running(pkg::PackagesLibrary()))
            engine::Engine::Get().Start(pkg::PackagesLibrary());
        package = pkg::PackageSystem::CreatePackage("Main");
        auto remote = std::make_shared<pkg::RemoteServices>(host->Url(), host->Url());
        // Neither call waits for its result; the loop below steps the engine until both report
        // being done.
        auto init = package->InitializeAsync(pkg::InitializeParameters::Host(remote));
        auto update = package->UpdatePackageManifestAsync("v1");
        while (!init->isDone() || !update->isDone()) engine::Engine::Get().Step(0.001f);
        if (update->status() != pkg::OperationStatus::Succeed)
            throw std::runtime_error(update->error());
    }
    ~Setup() {
        // The error code keeps the destructor from throwing. The host is still alive at this
        // point, but it serves from memory and doesn't need the folder.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

Setup& S() {
    static Setup setup;
    return setup;
}

void BM_PackageDownload(benchmark::State& state) {
    auto& s = S();
    for (auto _ : state) {
        state.PauseTiming();
        // Bundles left in the cache would spare the next iteration its downloads, so the folder is
        // emptied before the downloader is created.
        fs::remove_all(pkg::PackagePath::BundleCacheFolder("Main"));
        // The 10 has to match kAtOnce in the reference, or the two would run different numbers of
        // transfers.
        auto downloader = s.package->CreateResourceDownloader({"Remote"}, 10, 3);
        state.ResumeTiming();
        downloader->BeginDownload();
        // A frame a millisecond: the transfers run on their workers meanwhile, and the frame
        // loop sleeps rather than spinning a core the transfers need.
        while (!downloader->isDone()) {
            engine::Engine::Get().Step(0.001f);
            // The end is noticed only on a frame, so the time can include about a millisecond
            // after the last transfer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (downloader->status() != pkg::OperationStatus::Succeed)
            state.SkipWithError(downloader->error().c_str());
    }
    // Counts the source data, 64 x 512 KiB = 32 MiB per iteration, whatever size the built bundle
    // files have.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFiles * kFileSize));
}
// Wall time is needed because sleeping and work on other threads don't show in this thread's CPU
// time.
BENCHMARK(BM_PackageDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

/// One transfer of the reference: its file and the running digest of what arrived.
struct Transfer {
    // Both members are opened in start() and released when the transfer's end is handled; the
    // struct frees nothing itself.
    std::FILE* file = nullptr;
    EVP_MD_CTX* digest = nullptr;
};

// libcurl passes a body in pieces, so each is added to the running digest. Returning fewer bytes
// than were given, as after a short write, makes libcurl abort the transfer.
size_t Sink(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    EVP_DigestUpdate(transfer->digest, data, n);
    return std::fwrite(data, 1, n, transfer->file);
}

void BM_CurlMultiReference(benchmark::State& state) {
    auto& s = S();
    constexpr size_t kAtOnce = 10;
    const fs::path folder = s.root / "reference";
    std::vector<std::string> urls;
    for (const auto& file : s.bundleFiles) urls.push_back(s.host->Url() + "/" + file);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directories(folder);
        state.ResumeTiming();
        // A new multi handle per iteration, with its cost timed, starts without connections from
        // the previous one; transfers within the iteration can share them.
        CURLM* multi = curl_multi_init();
        // Sized once and never grown, because libcurl keeps pointers to the elements and a
        // reallocation would leave them dangling.
        std::vector<Transfer> transfers(urls.size());
        size_t next = 0;
        // Like the downloader: 10 transfers running, the next one started as one finishes, each
        // body written to its file and hashed as it arrives, the digest finished at the end.
        auto start = [&] {
            Transfer& t = transfers[next];
            t.file = std::fopen((folder / s.bundleFiles[next]).c_str(), "wb");
            t.digest = EVP_MD_CTX_new();
            EVP_DigestInit_ex(t.digest, EVP_sha256(), nullptr);
            CURL* e = curl_easy_init();
            curl_easy_setopt(e, CURLOPT_URL, urls[next].c_str());
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Sink);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
            // The write target can't be read back from a handle, so the pointer is stored here as
            // well for the completion step.
            curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
            curl_multi_add_handle(multi, e);
            ++next;
        };
        while (next < urls.size() && next < kAtOnce) start();
        // Starts at 1 so the loop is entered even when the first round has started every URL;
        // curl_multi_perform then writes the real count.
        int running = 1;
        while (running > 0 || next < urls.size()) {
            curl_multi_perform(multi, &running);
            int queued = 0;
            // Several transfers can finish in one perform call, so the queue is drained before
            // waiting again.
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
                unsigned char digest[EVP_MAX_MD_SIZE];
                unsigned int length = 0;
                EVP_DigestFinal_ex(t->digest, digest, &length);
                benchmark::DoNotOptimize(digest);
                EVP_MD_CTX_free(t->digest);
                std::fclose(t->file);
                curl_multi_remove_handle(multi, msg->easy_handle);
                curl_easy_cleanup(msg->easy_handle);
                if (next < urls.size()) {
                    start();
                    // The count dates from before start() added a handle. If it was 0 with one
                    // file left, next would reach 64 and the loop would end with that transfer
                    // never run.
                    ++running;
                }
            }
            // Returns as soon as a socket has activity, or after 100 ms at the latest, so the loop
            // doesn't spin.
            if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        // Every easy handle has been removed by now, since the loop ends only with none running
        // and none left to start.
        curl_multi_cleanup(multi);
    }
    fs::remove_all(folder);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFiles * kFileSize));
}
BENCHMARK(BM_CurlMultiReference)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<uint8_t> Bytes() {
    std::vector<uint8_t> bytes(4 << 20);
    std::mt19937 random(7);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

void BM_Sha256Check(benchmark::State& state) {
    const auto bytes = Bytes();
    // Computed once outside the loop. The timed part covers the digest, its hex text and the
    // comparison, while the reference stops at the raw digest.
    const std::string expected = pkg::Sha256::Hex(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(pkg::Sha256::Hex(bytes) == expected);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Sha256Check)->Unit(benchmark::kMicrosecond);

void BM_OpenSslEvpReference(benchmark::State& state) {
    const auto bytes = Bytes();
    // One context serves all iterations, as the init call resets it; its allocation stays outside
    // the timing.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
        EVP_DigestUpdate(ctx, bytes.data(), bytes.size());
        EVP_DigestFinal_ex(ctx, digest, &length);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenSslEvpReference)->Unit(benchmark::kMicrosecond);

}  // namespace

// The standard main is enough here, because the static Setup is destroyed after main returns and
// removes its own folder.
BENCHMARK_MAIN();
