#pragma once
// One HTTP(S) GET over libcurl on its own worker thread. The worker touches nothing but its own
// transfer; it hands the finished response to the completion callback, which therefore runs on
// the worker thread.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/web/WebResponse.h"

namespace stalwyn::web {

class HttpTransfer {
public:
    using Completion = std::function<void(WebResponse)>;

    /// Starts the transfer at once. `onDone` is called exactly once, also after Cancel.
    HttpTransfer(std::string url, Completion onDone);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    /// Cancels and waits for the worker, so nothing runs after destruction.
    ~HttpTransfer();

    /// Stops the transfer as soon as libcurl notices; it then completes as a connection error.
    void Cancel();

private:
    void Run();

    std::string url_;
    Completion onDone_;
    void* multi_ = nullptr;  // CURLM*, created before the worker so Cancel can wake it
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

}  // namespace stalwyn::web
