#pragma once
// Everything one HTTP transfer needs to know before it starts. Built on the calling thread and
// handed to the transfer whole, so the worker never shares it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace stalwyn::web {

/// Bytes first to last of the resource, both included; last < 0 means "to the end".
struct ByteRange {
    int64_t first = 0;
    int64_t last = -1;
};

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    /// Sent in this order; the transfer adds nothing but what libcurl needs.
    std::vector<std::pair<std::string, std::string>> headers;
    /// The body of a POST and its "Content-Type" (none when empty).
    std::vector<uint8_t> body;
    std::string contentType;
    /// Whole-transfer limit in milliseconds; 0 waits for ever.
    long timeoutMs = 0;
    std::optional<ByteRange> range;
    bool followRedirects = true;
    /// When set, a successful body replaces this file; until then it goes to a temporary file
    /// beside it, so a failed transfer leaves an earlier copy as it was.
    std::string saveTo;
    /// The most body bytes this request takes, held in memory or saved to `saveTo`. A declared
    /// Content-Length above it fails the request before anything is reserved, and so does a body
    /// that grows past it: a failure "response larger than N bytes". Whoever makes a request
    /// sets the bound of its kind; this default keeps any other request from growing without end.
    uint64_t maxBodyBytes = kDefaultMaxBodyBytes;

    static constexpr uint64_t kDefaultMaxBodyBytes = 64ull << 20;
};

}  // namespace stalwyn::web
