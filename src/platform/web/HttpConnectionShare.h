#pragma once
// What the transfers of one HTTP client share: the one worker thread that runs them all on one
// multi handle, and the connections, name lookups and TLS sessions kept between them, so requests
// to the same host reuse an open connection. libcurl takes the share's locks around every access.
#include <memory>
#include <mutex>

#include "platform/web/HttpWorker.h"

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
    /// The worker running this client's transfers; it lives as long as the share.
    HttpWorker& worker() const { return *worker_; }

private:
    std::shared_ptr<HttpWorker> worker_;
    void* share_ = nullptr;
    // One per kind of shared data libcurl locks separately.
    std::mutex locks_[8];
};

}  // namespace stalwyn::web
