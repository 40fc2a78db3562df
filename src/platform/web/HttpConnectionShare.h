#pragma once
// Connections, name lookups and TLS sessions kept between transfers of one HTTP client, so
// requests to the same host reuse an open connection. Transfers on different worker threads use
// it at once; libcurl takes the share's locks around every access.
#include <memory>
#include <mutex>

namespace stalwyn::web {

class HttpConnectionShare {
public:
    HttpConnectionShare();
    ~HttpConnectionShare();
    HttpConnectionShare(const HttpConnectionShare&) = delete;
    HttpConnectionShare& operator=(const HttpConnectionShare&) = delete;

    /// The CURLSH* for CURLOPT_SHARE; null when libcurl could not make one (transfers then simply
    /// connect afresh).
    void* handle() const { return share_; }

private:
    void* share_ = nullptr;
    // One per kind of shared data libcurl locks separately.
    std::mutex locks_[8];
};

}  // namespace stalwyn::web
