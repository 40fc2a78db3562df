#pragma once
// A blocking, streamed HTTP GET over libcurl for the download service: the body arrives in blocks
// handed to a sink as they come, so a caller can write, count and stop between blocks. Two
// time-outs bound a request: the request time-out covers connecting and every answer up to the
// final response's headers; the read time-out is the longest pause allowed while the body comes.
// A long body that keeps arriving is never cut off. Redirects are followed on http and https
// only. An answer with an error status (4xx, 5xx) is a failure; its body is not read.
//
// One HttpGetSession keeps its connection between requests of one thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace stalwyn {

struct HttpGetTimeouts {
    std::chrono::milliseconds request{10'000};
    std::chrono::milliseconds read{10'000};
};

struct HttpGetRequest {
    std::string url;
    /// An inclusive byte range; none asks for the whole resource.
    std::optional<std::pair<int64_t, int64_t>> range;
    HttpGetTimeouts timeouts;
    /// Size of libcurl's receive buffer, so of the largest block; 0 keeps libcurl's default.
    long bufferSize = 0;
    /// Set from any thread to abandon the request at once.
    const std::atomic<bool>* abort = nullptr;
};

/// The final answer's status line values, as the headers said them.
struct HttpGetHead {
    long status = 0;
    /// The declared body length; none when the answer declares none.
    std::optional<int64_t> contentLength;
    /// "Content-Range: bytes first-last/total" of a partial answer; total is -1 for "*".
    struct ContentRange {
        int64_t first = 0;
        int64_t last = 0;
        int64_t total = -1;
    };
    std::optional<ContentRange> contentRange;
};

class HttpBodySink {
public:
    virtual ~HttpBodySink() = default;
    /// Once the final headers are in (successful statuses only); false stops the request.
    virtual bool OnHead(const HttpGetHead& head) = 0;
    /// One block of the body; false stops the request.
    virtual bool OnBlock(const char* data, size_t size) = 0;
};

struct HttpGetResult {
    enum class Outcome {
        Complete,  // the whole body arrived
        Stopped,   // the sink stopped it
        Failed,    // no answer, an error status, a time-out or a broken transfer
    };
    Outcome outcome = Outcome::Failed;
    /// What went wrong, for a failure.
    std::string error;
    /// Whether a successful answer's headers arrived (the sink's OnHead was called).
    bool answered = false;
    /// Whether the body ended before its declared length (the failure of a truncated body).
    bool truncated = false;
    HttpGetHead head;
};

class HttpGetSession {
public:
    HttpGetSession();
    ~HttpGetSession();
    HttpGetSession(const HttpGetSession&) = delete;
    HttpGetSession& operator=(const HttpGetSession&) = delete;

    HttpGetResult Get(const HttpGetRequest& request, HttpBodySink& sink);

private:
    void* multi_ = nullptr;  // CURLM*
    void* easy_ = nullptr;   // CURL*, reused so its connection stays open
};

}  // namespace stalwyn
