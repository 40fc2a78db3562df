#pragma once
// Fetches one file from the content host through the engine's web requests: tries the main URL,
// then alternates with the fallback URL, up to `attempts` times. Every received body is checked
// against the expected size and SHA-256 before anything uses it; a body that does not match is a
// failed attempt and never reaches the cache. A file to be cached is written to a temporary name
// and renamed into place once checked, so the cache never holds a partial file.
//
// The check and the cache write run on the transfer's worker thread; Update, on the main thread,
// notices finished attempts and starts the next one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pkg/bundles/RemoteServices.h"

namespace stalwyn::web {
class WebRequest;
}

namespace stalwyn::pkg {

struct FileCheck {
    int64_t size = -1;   // -1: any size
    std::string sha256;  // empty: no digest check
};

class FileFetch {
public:
    struct Options {
        FileCheck check;
        /// Where a checked file is stored; none keeps it in memory only.
        std::optional<std::filesystem::path> storeAs;
        bool keepBytes = true;
        int attempts = 1;
        /// Per attempt, in real seconds as the engine counts them; 0 for no limit.
        double timeoutSeconds = 0;
        /// Appended to each URL (for example "?t=<ticks>").
        std::string query;
    };

    FileFetch(std::shared_ptr<const RemoteServices> remote, std::string fileName, Options options);
    ~FileFetch();
    FileFetch(const FileFetch&) = delete;
    FileFetch& operator=(const FileFetch&) = delete;

    void Start();
    /// Main thread: moves on to the next attempt or finishes.
    void Update();
    /// Blocks until done, polling (synchronous loads).
    void WaitForCompletion();
    void Cancel();

    const std::string& fileName() const { return fileName_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && ok_; }
    /// The last attempt's failure, for example "http://host/a.bundle: SHA-256 mismatch".
    const std::string& error() const { return error_; }
    /// The checked body (with keepBytes).
    std::vector<uint8_t>& bytes() { return bytes_; }
    int attemptsMade() const { return attempt_; }

    /// Whether `url` is one the package system fetches from (http or https).
    static bool IsWebUrl(const std::string& url);

private:
    struct Attempt;
    void StartAttempt();

    std::shared_ptr<const RemoteServices> remote_;
    std::string fileName_;
    Options options_;
    int attempt_ = 0;
    double attemptStarted_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool ok_ = false;
    std::string error_;
    std::vector<uint8_t> bytes_;
    std::shared_ptr<Attempt> current_;
    std::shared_ptr<web::WebRequest> request_;
};

}  // namespace stalwyn::pkg
