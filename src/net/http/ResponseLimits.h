#pragma once
// The most body bytes the HTTP utilities take per kind of answer. A server that sends more (or
// declares more) fails the request with "response larger than N bytes" on the caller's usual
// failure path, so a broken or hostile server cannot grow the client's memory without end.
#include <cstdint>

namespace stalwyn::NetWork {

/// Answers of the JSON services (the HTTP client and its component).
inline constexpr uint64_t kJsonReplyMaxBytes = 4ull << 20;
/// Answers to tracking posts and other posts nobody reads the answer of.
inline constexpr uint64_t kUnreadReplyMaxBytes = 64ull << 10;
/// Pictures of the image server, kept in the image cache.
inline constexpr uint64_t kImageMaxBytes = 16ull << 20;
/// Answers to file, log, image and report uploads.
inline constexpr uint64_t kUploadReplyMaxBytes = 1ull << 20;
/// Files the scripts download, which are handed back to them whole.
inline constexpr uint64_t kDownloadMaxBytes = 32ull << 20;

}  // namespace stalwyn::NetWork
