#include "platform/web/HttpTransfer.h"

#include <curl/curl.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include "platform/web/HttpConnectionShare.h"

namespace stalwyn::web {

namespace {

struct TransferContext {
    WebResponse response;
    std::string statusLine;
    const std::atomic<bool>* cancelled = nullptr;
    std::atomic<float>* progress = nullptr;
    std::FILE* file = nullptr;  // the temporary file of a body saved to disk
    bool writeFailed = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* ctx = static_cast<TransferContext*>(user);
    if (ctx->cancelled->load(std::memory_order_relaxed)) return 0;  // aborts with a write error
    const size_t bytes = size * count;
    if (ctx->file != nullptr) {
        if (std::fwrite(data, 1, bytes, ctx->file) != bytes) {
            ctx->writeFailed = true;
            return 0;
        }
        return bytes;
    }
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
    } else if (ctx->file == nullptr && line.size() > 15 &&
               strncasecmp(line.data(), "Content-Length:", 15) == 0) {
        // Growing the buffer step by step costs more than the transfer itself on large bodies;
        // the cap keeps a lying header from reserving more than a sane body.
        const unsigned long long length =
            std::strtoull(std::string(line.substr(15)).c_str(), nullptr, 10);
        if (length > 0 && length <= (1ull << 30)) ctx->response.data.reserve(length);
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
               curl_off_t) {
    auto* ctx = static_cast<TransferContext*>(user);
    if (downloadTotal > 0)
        ctx->progress->store(static_cast<float>(static_cast<double>(downloaded) /
                                                static_cast<double>(downloadTotal)),
                             std::memory_order_relaxed);
    return ctx->cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

// Beside the target, so the final rename never crosses file systems; unique per transfer, so two
// downloads of one target never write into each other. Created exclusively and never through a
// link, so a link planted under the name is not written through.
std::FILE* CreateTemporaryFor(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = target + ".part-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++) + "-" + std::to_string(random());
        const int fd =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            std::FILE* file = ::fdopen(fd, "wb");
            if (file == nullptr) {
                ::close(fd);
                ::unlink(tempPath.c_str());
            }
            return file;
        }
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return nullptr;
}

std::string RangeText(const ByteRange& range) {
    std::string text = std::to_string(range.first) + "-";
    if (range.last >= 0) text += std::to_string(range.last);
    return text;
}

}  // namespace

void HttpTransfer::EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {
HttpRequest GetOf(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}
}  // namespace

HttpTransfer::HttpTransfer(std::string url, Completion onDone)
    : HttpTransfer(GetOf(std::move(url)), std::move(onDone)) {}

HttpTransfer::HttpTransfer(HttpRequest request, Completion onDone,
                           std::shared_ptr<HttpConnectionShare> share)
    : request_(std::move(request)), onDone_(std::move(onDone)), share_(std::move(share)) {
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
    ctx.progress = &progress_;
    auto* multi = static_cast<CURLM*>(multi_);
    CURL* easy = multi != nullptr ? curl_easy_init() : nullptr;
    std::string tempPath;
    if (easy != nullptr && !request_.saveTo.empty()) {
        ctx.file = CreateTemporaryFor(request_.saveTo, tempPath);
    }
    if (easy == nullptr || (!request_.saveTo.empty() && ctx.file == nullptr)) {
        if (easy != nullptr) curl_easy_cleanup(easy);
        ctx.response.result = WebRequestResult::ConnectionError;
        ctx.response.error = easy == nullptr ? "Cannot start the HTTP transfer"
                                             : "Cannot create the file " + request_.saveTo;
        Completion done = std::move(onDone_);
        done(std::move(ctx.response));
        return;
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    // Only the web protocols: a URL from content must not reach local files or other services
    // through libcurl, neither directly nor by a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request_.followRedirects ? 1L : 0L);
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
    if (request_.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request_.timeoutMs);
    const std::string range = request_.range ? RangeText(*request_.range) : std::string();
    if (request_.range) curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    if (share_ && share_->handle() != nullptr)
        curl_easy_setopt(easy, CURLOPT_SHARE, share_->handle());

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request_.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (request_.method == HttpRequest::Method::Post) {
        if (!request_.contentType.empty())
            headers = curl_slist_append(headers, ("Content-Type: " + request_.contentType).c_str());
        // libcurl would otherwise hold a body over 1 KiB back until the server says "100".
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request_.body.size()));
    }
    if (headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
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
    } else if (ctx.writeFailed) {
        ctx.response.result = WebRequestResult::ConnectionError;
        ctx.response.error = "Cannot write the file " + request_.saveTo;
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
    curl_slist_free_all(headers);

    if (ctx.file != nullptr) {
        const bool closed = std::fclose(ctx.file) == 0;
        std::error_code ec;
        if (ctx.response.result == WebRequestResult::Success && closed) {
            std::filesystem::rename(tempPath, request_.saveTo, ec);
            if (ec) {
                ctx.response.result = WebRequestResult::ConnectionError;
                ctx.response.error = "Cannot write the file " + request_.saveTo;
            }
        } else if (ctx.response.result == WebRequestResult::Success) {
            ctx.response.result = WebRequestResult::ConnectionError;
            ctx.response.error = "Cannot write the file " + request_.saveTo;
        }
        if (ctx.response.result != WebRequestResult::Success) std::filesystem::remove(tempPath, ec);
    }
    if (ctx.response.result == WebRequestResult::Success)
        progress_.store(1.0f, std::memory_order_relaxed);

    // The callback may release the last owner of this transfer, so nothing of `this` is used once
    // it runs.
    Completion done = std::move(onDone_);
    done(std::move(ctx.response));
}

}  // namespace stalwyn::web
