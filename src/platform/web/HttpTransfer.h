#pragma once
// One HTTP(S) transfer over libcurl, run by the worker of its connection share (one long-lived
// thread per HTTP client; a transfer without a share gets a share and worker of its own). The
// worker hands the finished response to the completion callback, which therefore runs on the
// worker thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/web/HttpRequest.h"
#include "platform/web/WebResponse.h"

namespace stalwyn::web {

class HttpConnectionShare;

class HttpTransfer {
public:
    using Completion = std::function<void(WebResponse)>;

    /// A plain GET. Starts the transfer at once. `onDone` is called exactly once, also after
    /// Cancel.
    HttpTransfer(std::string url, Completion onDone);
    /// Any request; with a share, open connections are kept for the share's next transfers.
    HttpTransfer(HttpRequest request, Completion onDone,
                 std::shared_ptr<HttpConnectionShare> share = nullptr);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    /// Cancels and waits for the worker, so nothing runs after destruction.
    ~HttpTransfer();

    /// Stops the transfer as soon as libcurl notices; it then completes as a connection error.
    void Cancel();

    /// Share of the body received so far, 0 to 1; 0 while the size is unknown.
    float progress() const;

    /// curl_global_init is not safe to race and must precede every other libcurl call.
    static void EnsureCurlInitialised();

private:
    class Job;

    std::shared_ptr<HttpConnectionShare> share_;
    std::shared_ptr<Job> job_;
};

}  // namespace stalwyn::web
