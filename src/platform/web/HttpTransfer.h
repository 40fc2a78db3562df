#pragma once
// One HTTP(S) transfer over libcurl on its own worker thread. The worker touches nothing but its
// own transfer; it hands the finished response to the completion callback, which therefore runs
// on the worker thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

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
    float progress() const { return progress_.load(std::memory_order_relaxed); }

    /// curl_global_init is not safe to race and must precede every other libcurl call.
    static void EnsureCurlInitialised();

private:
    void Run();

    HttpRequest request_;
    Completion onDone_;
    std::shared_ptr<HttpConnectionShare> share_;
    void* multi_ = nullptr;  // CURLM*, created before the worker so Cancel can wake it
    std::atomic<bool> cancelled_{false};
    std::atomic<float> progress_{0.0f};
    std::thread worker_;
};

}  // namespace stalwyn::web
