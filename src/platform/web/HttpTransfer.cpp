#include "platform/web/HttpTransfer.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>

namespace stalwyn::web {

namespace {

void EnsureCurlInitialised() {
    // curl_global_init is not safe to race, and must precede every other libcurl call.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TransferContext {
    WebResponse response;
    std::string statusLine;
    const std::atomic<bool>* cancelled = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* ctx = static_cast<TransferContext*>(user);
    if (ctx->cancelled->load(std::memory_order_relaxed)) return 0;  // aborts with a write error
    const size_t bytes = size * count;
    ctx->response.data.insert(ctx->response.data.end(), data, data + bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* ctx = static_cast<TransferContext*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    // Redirects and "100 Continue" bring several status lines; the last one is the answer.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        ctx->statusLine.assign(line);
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* ctx = static_cast<TransferContext*>(user);
    return ctx->cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

HttpTransfer::HttpTransfer(std::string url, Completion onDone)
    : url_(std::move(url)), onDone_(std::move(onDone)) {
    EnsureCurlInitialised();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

HttpTransfer::~HttpTransfer() {
    Cancel();
    if (worker_.joinable()) {
        // A completion callback that drops the last owner runs on the worker itself.
        if (worker_.get_id() == std::this_thread::get_id())
            worker_.detach();
        else
            worker_.join();
    }
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpTransfer::Cancel() {
    cancelled_.store(true, std::memory_order_relaxed);
    if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpTransfer::Run() {
    TransferContext ctx;
    ctx.cancelled = &cancelled_;
    auto* multi = static_cast<CURLM*>(multi_);
    CURL* easy = multi != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        ctx.response.result = WebRequestResult::ConnectionError;
        ctx.response.error = "Cannot start the HTTP transfer";
        Completion done = std::move(onDone_);
        done(std::move(ctx.response));
        return;
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Only the web protocols: a URL from content must not reach local files or other services
    // through libcurl, neither directly nor by a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &ctx);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &ctx);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &ctx);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_multi_add_handle(multi, easy);

    CURLcode code = CURLE_OK;
    bool finished = false;
    while (!finished) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                code = msg->data.result;
                finished = true;
            }
        }
        if (finished) break;
        if (cancelled_.load(std::memory_order_relaxed)) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    ctx.response.responseCode = status;
    if (cancelled_.load(std::memory_order_relaxed) && code != CURLE_OK) {
        ctx.response.result = WebRequestResult::ConnectionError;
        ctx.response.error = "Request aborted";
        ctx.response.data.clear();
    } else if (code != CURLE_OK) {
        ctx.response.result = WebRequestResult::ConnectionError;
        ctx.response.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        ctx.response.data.clear();
    } else if (status >= 400) {
        ctx.response.result = WebRequestResult::ProtocolError;
        ctx.response.error =
            !ctx.statusLine.empty() ? ctx.statusLine : "HTTP error " + std::to_string(status);
    } else {
        ctx.response.result = WebRequestResult::Success;
    }

    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    // The callback may release the last owner of this transfer, so nothing of `this` is used once
    // it runs.
    Completion done = std::move(onDone_);
    done(std::move(ctx.response));
}

}  // namespace stalwyn::web
