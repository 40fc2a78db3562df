#include "platform/web/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include "platform/web/HttpConnectionShare.h"
#include "platform/web/HttpWorker.h"

namespace stalwyn::web {

namespace {

struct TransferContext {
    WebResponse response;
    std::string statusLine;
    const std::atomic<bool>* cancelled = nullptr;
    std::atomic<float>* progress = nullptr;
    std::FILE* file = nullptr;  // the temporary file of a body saved to disk
    bool writeFailed = false;
    // The body's bound: what the server declares is checked against it when the headers of the
    // answer are complete, what it sends as it arrives.
    uint64_t maxBody = 0;
    uint64_t received = 0;
    std::optional<uint64_t> declared;  // Content-Length of the answer being read
    bool followRedirects = true;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* ctx = static_cast<TransferContext*>(user);
    if (ctx->cancelled->load(std::memory_order_relaxed)) return 0;  // aborts with a write error
    const size_t bytes = size * count;
    if (bytes > ctx->maxBody - ctx->received) {
        ctx->tooLarge = true;
        return 0;
    }
    ctx->received += bytes;
    if (ctx->file != nullptr) {
        if (std::fwrite(data, 1, bytes, ctx->file) != bytes) {
            ctx->writeFailed = true;
            return 0;
        }
        return bytes;
    }
    // Grown by doubling as usual, but never past the bound.
    auto& body = ctx->response.data;
    if (body.size() + bytes > body.capacity())
        body.reserve(static_cast<size_t>(std::min<uint64_t>(
            ctx->maxBody, std::max<uint64_t>(2 * body.capacity(), body.size() + bytes))));
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

// The status of a status line ("HTTP/1.1 200 OK", "HTTP/2 404"), 0 when it has none.
int StatusOf(std::string_view line) {
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || line.size() < space + 4) return 0;
    int status = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        status = status * 10 + (line[i] - '0');
    }
    return status;
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<uint64_t> ContentLengthOf(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ' ||
                              value.back() == '\t'))
        value.remove_suffix(1);
    uint64_t length = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<uint64_t>::max();
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return length;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* ctx = static_cast<TransferContext*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    // Redirects and "100 Continue" bring several status lines; the last one is the answer.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        ctx->statusLine.assign(line);
        ctx->declared.reset();
    } else if (line.size() > 15 && strncasecmp(line.data(), "Content-Length:", 15) == 0) {
        ctx->declared = ContentLengthOf(line.substr(15));
    } else if (line == "\r\n" || line == "\n") {
        // The headers of one answer are complete. Interim answers and redirects that libcurl
        // follows bring no body of ours.
        const int status = StatusOf(ctx->statusLine);
        if (status < 200 || (ctx->followRedirects && IsRedirect(status))) return bytes;
        if (ctx->declared && *ctx->declared > ctx->maxBody) {
            ctx->tooLarge = true;
            return 0;
        }
        // Growing the buffer step by step costs more than the transfer itself on large bodies.
        if (ctx->file == nullptr && ctx->declared && *ctx->declared > 0)
            ctx->response.data.reserve(static_cast<size_t>(*ctx->declared));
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

// The transfer as its worker runs it. It outlives the HttpTransfer when that is destroyed from
// its own completion callback, on the worker thread.
class HttpTransfer::Job final : public HttpWorker::Job {
public:
    Job(HttpRequest request, Completion onDone, std::shared_ptr<HttpConnectionShare> share)
        : request_(std::move(request)), onDone_(std::move(onDone)), share_(std::move(share)) {}
    ~Job() override { curl_slist_free_all(headers_); }

    bool Begin(void* handle) override;
    void End(void* handle, int code) override;

    std::atomic<float> progress{0.0f};

    /// The HttpTransfer is going away on the worker thread while this job has not ended: its
    /// end must then call nobody.
    void Orphan() { onDone_ = nullptr; }

private:
    // Hands the response over; the callback may release the last owner of the HttpTransfer.
    void Complete() {
        Completion done = std::move(onDone_);
        onDone_ = nullptr;
        if (done) done(std::move(ctx_.response));
    }

    const HttpRequest request_;
    Completion onDone_;
    // Only the share's raw handle is used; holding the share would keep the worker alive by its
    // own job.
    std::weak_ptr<HttpConnectionShare> share_;
    TransferContext ctx_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::string tempPath_;
    std::string range_;
    curl_slist* headers_ = nullptr;
};

bool HttpTransfer::Job::Begin(void* handle) {
    auto* easy = static_cast<CURL*>(handle);
    ctx_.cancelled = &cancelled_;
    ctx_.progress = &progress;
    ctx_.maxBody = request_.maxBodyBytes;
    ctx_.followRedirects = request_.followRedirects;
    if (!request_.saveTo.empty()) {
        ctx_.file = CreateTemporaryFor(request_.saveTo, tempPath_);
        if (ctx_.file == nullptr) {
            ctx_.response.result = WebRequestResult::ConnectionError;
            ctx_.response.error = "Cannot create the file " + request_.saveTo;
            Complete();
            return false;
        }
    }

    curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    // Only the web protocols: a URL from content must not reach local files or other services
    // through libcurl, neither directly nor by a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request_.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &ctx_);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &ctx_);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &ctx_);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (request_.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request_.timeoutMs);
    if (request_.range) {
        range_ = RangeText(*request_.range);
        curl_easy_setopt(easy, CURLOPT_RANGE, range_.c_str());
    }
    if (const auto share = share_.lock(); share && share->handle() != nullptr)
        curl_easy_setopt(easy, CURLOPT_SHARE, share->handle());

    for (const auto& [name, value] : request_.headers)
        headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    if (request_.method == HttpRequest::Method::Post) {
        if (!request_.contentType.empty())
            headers_ =
                curl_slist_append(headers_, ("Content-Type: " + request_.contentType).c_str());
        // libcurl would otherwise hold a body over 1 KiB back until the server says "100".
        headers_ = curl_slist_append(headers_, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request_.body.size()));
    }
    if (headers_ != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
    return true;
}

void HttpTransfer::Job::End(void* handle, int result) {
    auto* easy = static_cast<CURL*>(handle);
    const auto code = static_cast<CURLcode>(result);
    long status = 0;
    if (easy != nullptr) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    ctx_.response.responseCode = status;
    if (ctx_.tooLarge) {
        ctx_.response.result = WebRequestResult::ConnectionError;
        ctx_.response.error =
            "response larger than " + std::to_string(request_.maxBodyBytes) + " bytes";
        ctx_.response.data = {};
    } else if (cancelled() && code != CURLE_OK) {
        ctx_.response.result = WebRequestResult::ConnectionError;
        ctx_.response.error = "Request aborted";
        ctx_.response.data.clear();
    } else if (easy == nullptr) {
        ctx_.response.result = WebRequestResult::ConnectionError;
        ctx_.response.error = "Cannot start the HTTP transfer";
    } else if (ctx_.writeFailed) {
        ctx_.response.result = WebRequestResult::ConnectionError;
        ctx_.response.error = "Cannot write the file " + request_.saveTo;
    } else if (code != CURLE_OK) {
        ctx_.response.result = WebRequestResult::ConnectionError;
        ctx_.response.error = errorBuffer_[0] != '\0' ? errorBuffer_ : curl_easy_strerror(code);
        ctx_.response.data.clear();
    } else if (status >= 400) {
        ctx_.response.result = WebRequestResult::ProtocolError;
        ctx_.response.error =
            !ctx_.statusLine.empty() ? ctx_.statusLine : "HTTP error " + std::to_string(status);
    } else {
        ctx_.response.result = WebRequestResult::Success;
    }
    curl_slist_free_all(headers_);
    headers_ = nullptr;

    if (ctx_.file != nullptr) {
        const bool closed = std::fclose(ctx_.file) == 0;
        ctx_.file = nullptr;
        std::error_code ec;
        if (ctx_.response.result == WebRequestResult::Success && closed) {
            std::filesystem::rename(tempPath_, request_.saveTo, ec);
            if (ec) {
                ctx_.response.result = WebRequestResult::ConnectionError;
                ctx_.response.error = "Cannot write the file " + request_.saveTo;
            }
        } else if (ctx_.response.result == WebRequestResult::Success) {
            ctx_.response.result = WebRequestResult::ConnectionError;
            ctx_.response.error = "Cannot write the file " + request_.saveTo;
        }
        if (ctx_.response.result != WebRequestResult::Success)
            std::filesystem::remove(tempPath_, ec);
    }
    if (ctx_.response.result == WebRequestResult::Success)
        progress.store(1.0f, std::memory_order_relaxed);
    Complete();
}

HttpTransfer::HttpTransfer(HttpRequest request, Completion onDone,
                           std::shared_ptr<HttpConnectionShare> share)
    : share_(share ? std::move(share) : std::make_shared<HttpConnectionShare>()) {
    EnsureCurlInitialised();
    job_ = std::make_shared<Job>(std::move(request), std::move(onDone), share_);
    share_->worker().Submit(job_);
}

HttpTransfer::~HttpTransfer() {
    Cancel();
    HttpWorker& worker = share_->worker();
    if (worker.OnWorkerThread()) {
        // Dropped from a completion callback on the worker: either inside this job's own end,
        // which has already handed its response over, or before this job ended, which then ends
        // without calling back into its gone owner. Waiting would wait for this very thread.
        job_->Orphan();
        return;
    }
    worker.WaitUntilEnded(*job_);
}

void HttpTransfer::Cancel() {
    job_->Cancel();
    share_->worker().Wake();
}

float HttpTransfer::progress() const {
    return job_->progress.load(std::memory_order_relaxed);
}

}  // namespace stalwyn::web
