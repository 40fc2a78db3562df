#pragma once
// The engine's web request: a GET of an http(s) URL, a "file://" URL or a plain local path, or a
// POST of a multipart form to an http(s) URL.
//
//   auto request = WebRequest::Get(path);
//   co_await request->SendWebRequest();            // in a routine, frame by frame
//   if (request->result() == WebRequestResult::Success) Use(request->text());
//
// HTTP transfers run on a worker thread and only flip atomic completion flags there, so the
// request can be polled or awaited from the main thread and waited for from any thread. Local
// files are read during SendWebRequest: they are done right after sending.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/BackgroundWork.h"
#include "platform/web/HttpForm.h"
#include "platform/web/HttpRequest.h"
#include "platform/web/WebRequestAsyncOperation.h"
#include "platform/web/WebRequestResult.h"
#include "platform/web/WebResponse.h"

namespace stalwyn::web {

class HttpTransfer;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Ptr = std::shared_ptr<WebRequest>;

    static Ptr Get(std::string uri);
    /// A multipart form POST; local targets fail as connection errors.
    static Ptr Post(std::string uri, const HttpForm& form);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }

    // --- settings, read when the request is sent -----------------------------------------------
    /// Adds a request header (HTTP only).
    void SetRequestHeader(std::string name, std::string value);
    /// Seconds the whole transfer may take; 0 (the default) waits for ever.
    int timeout() const { return timeoutSeconds_; }
    void setTimeout(int seconds) { timeoutSeconds_ = seconds < 0 ? 0 : seconds; }
    /// Streams the body into this file instead of memory. The file is replaced only when the
    /// request succeeds; an aborted or failed request leaves whatever was there before.
    void SetDownloadFile(std::string path);

    /// The most body bytes an HTTP answer may bring (see HttpRequest::maxBodyBytes); whoever
    /// makes the request sets the bound of its kind.
    uint64_t maxBodyBytes() const { return request_.maxBodyBytes; }
    void setMaxBodyBytes(uint64_t bytes) { request_.maxBodyBytes = bytes; }

    /// Share of the body received so far (0 to 1); 1 once done.
    float downloadProgress() const;

    /// Starts the transfer; later calls hand back the same operation.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    /// Sends when not sent yet, then blocks the calling thread until the request is done. Must not
    /// be called from a completion callback of the request's own operation.
    WebRequestResult WaitForCompletion();

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    /// InProgress until done.
    WebRequestResult result() const;
    /// Why the request failed; empty on success and while in progress.
    const std::string& error() const;
    long responseCode() const;
    /// The received bytes (also the body of an HTTP error answer); empty until done.
    const std::vector<uint8_t>& data() const;
    /// The received bytes as text.
    std::string text() const;

    /// Cancels a running transfer (it ends as a connection error, so awaiting routines go on) and
    /// drops the received bytes.
    void Dispose();

private:
    struct PrivateTag {};

public:
    WebRequest(PrivateTag, std::string uri);

private:
    void Finish(WebResponse response);

    HttpRequest request_;
    std::string url_;
    int timeoutSeconds_ = 0;
    std::shared_ptr<WebRequestAsyncOperation> operation_;
    WebResponse response_;
    std::atomic<bool> done_{false};
    bool disposed_ = false;
    std::mutex waitMutex_;
    std::condition_variable waitDone_;
    bool waitFinished_ = false;  // guarded by waitMutex_
    engine::BackgroundWork::Job reply_;  // what a fixed-step frame loop waits for
    std::unique_ptr<HttpTransfer> transfer_;
};

}  // namespace stalwyn::web
