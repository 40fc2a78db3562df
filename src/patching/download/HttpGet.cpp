/*
 * Runs one GET at a time on a libcurl multi handle and turns libcurl's callbacks into calls on an
 * HttpBodySink. Get sets the options, then loops: it drives the transfer, tests for its end, an
 * abort and the deadline in force, and waits briefly. During that drive OnHeader gathers a header
 * block and hands the final one to OnHead, and OnBody passes on the body, so the sink runs on the
 * caller's thread. The callbacks leave their findings in a Transfer on Get's stack, from which Get
 * builds the result after the loop.
 */
#include "patching/download/HttpGet.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/web/HttpTransfer.h"

namespace stalwyn {

namespace {

using Clock = std::chrono::steady_clock;

// Longest single wait of the transfer loop, so an abort request is seen promptly.
constexpr auto kPollSlice = std::chrono::milliseconds(50);

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                             text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The colon must follow the name directly, and the size test comes first so that the index is in
// range. Callers then skip the name and the colon: 15 characters for "Content-Length:".
bool HeaderIs(std::string_view line, std::string_view name) {
    return line.size() > name.size() && line[name.size()] == ':' &&
           strncasecmp(line.data(), name.data(), name.size()) == 0;
}

// The whole trimmed text must be one non-negative number: "42" gives 42, while "", "42x", "-1" and
// a value too large for int64_t give none.
std::optional<int64_t> ParseCount(std::string_view text) {
    text = Trim(text);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// "bytes first-last/total" (total may be "*").
std::optional<HttpGetHead::ContentRange> ParseContentRange(std::string_view text) {
    text = Trim(text);
    if (text.size() < 6 || strncasecmp(text.data(), "bytes ", 6) != 0) return std::nullopt;
    text.remove_prefix(6);
    const size_t dash = text.find('-');
    const size_t slash = text.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash)
        return std::nullopt;
    const auto first = ParseCount(text.substr(0, dash));
    const auto last = ParseCount(text.substr(dash + 1, slash - dash - 1));
    if (!first || !last || *last < *first) return std::nullopt;
    HttpGetHead::ContentRange range{*first, *last, -1};
    const std::string_view total = Trim(text.substr(slash + 1));
    if (total != "*") {
        const auto parsed = ParseCount(total);
        if (!parsed) return std::nullopt;
        range.total = *parsed;
    }
    return range;
}

// What the callbacks tell Get. statusFailed and stopped record why a callback broke off the
// transfer, since libcurl's own code cannot tell the two apart.
struct Transfer {
    HttpBodySink* sink = nullptr;
    // The header block being read; several arrive when redirects are followed.
    HttpGetHead block;
    std::string statusLine;
    bool blockHasLocation = false;
    bool headersDone = false;
    bool statusFailed = false;
    bool stopped = false;
    Clock::time_point lastData;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    // A status line opens a new block, so values from an interim answer or a redirect must not
    // carry over into the next one.
    if (line.starts_with("HTTP/")) {
        t->block = HttpGetHead{};
        t->blockHasLocation = false;
        t->statusLine.assign(Trim(line));
        const size_t space = line.find(' ');
        if (space != std::string_view::npos) {
            // "HTTP/1.1 206 Partial Content" gives 206; an unreadable code gives 0.
            const auto code = ParseCount(line.substr(space + 1, 3));
            t->block.status = code ? static_cast<long>(*code) : 0;
        }
        return bytes;
    }
    if (HeaderIs(line, "Content-Length")) {
        t->block.contentLength = ParseCount(line.substr(15));
    } else if (HeaderIs(line, "Content-Range")) {
        t->block.contentRange = ParseContentRange(line.substr(14));
    } else if (HeaderIs(line, "Location")) {
        t->blockHasLocation = !Trim(line.substr(9)).empty();
    } else if (Trim(line).empty()) {
        // An empty line ends the block. A 1xx answer, or a 3xx with a Location, is followed by
        // another block and is passed over; a 304 without a Location is final and reaches the
        // sink.
        const long status = t->block.status;
        const bool interim = status >= 100 && status < 200;
        const bool followed = status >= 300 && status < 400 && t->blockHasLocation;
        if (interim || followed) return bytes;
        t->headersDone = true;
        // The read time-out counts from here until the first block arrives.
        t->lastData = Clock::now();
        if (status >= 400) {
            t->statusFailed = true;
            return 0;  // abandons the transfer; the body of an error answer is not wanted
        }
        if (!t->sink->OnHead(t->block)) {
            t->stopped = true;
            return 0;
        }
    }
    return bytes;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    t->lastData = Clock::now();
    if (!t->sink->OnBlock(data, bytes)) {
        t->stopped = true;
        return 0;  // any count other than `bytes` stops libcurl
    }
    return bytes;
}

}  // namespace

HttpGetSession::HttpGetSession() {
    // Must come before the handles are made. If either handle is null, Get reports it as a failed
    // request.
    web::HttpTransfer::EnsureCurlInitialised();
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
}

HttpGetSession::~HttpGetSession() {
    if (easy_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Blocks until the transfer ends. The two handles are reused, so a session can serve only one Get
// at a time.
HttpGetResult HttpGetSession::Get(const HttpGetRequest& request, HttpBodySink& sink) {
    HttpGetResult result;
    auto* multi = static_cast<CURLM*>(multi_);
    auto* easy = static_cast<CURL*>(easy_);
    if (multi == nullptr || easy == nullptr) {
        result.error = "Cannot start the HTTP transfer";
        return result;
    }

    // libcurl is given pointers to t and errorBuffer, so both must live until the easy handle is
    // removed from the multi handle below.
    Transfer t;
    t.sink = &sink;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // A reset keeps the connections, which belong to the multi handle.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Only the web protocols, for the first request and for every redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    // At least 1 ms, because libcurl reads 0 as its own default time-out.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max<int64_t>(1, request.timeouts.request.count())));
    if (request.bufferSize > 0) curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, request.bufferSize);
    std::string range;
    if (request.range) {
        range = std::to_string(request.range->first) + "-" + std::to_string(request.range->second);
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    }
    curl_multi_add_handle(multi, easy);

    const auto start = Clock::now();
    CURLcode code = CURLE_OK;
    bool done = false;
    std::string timedOut;
    while (!done) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                code = message->data.result;
                done = true;
            }
        }
        // Tested before the abort and the deadlines, so a transfer that has just finished is not
        // reported as timed out.
        if (done) break;
        if (request.abort != nullptr && request.abort->load(std::memory_order_relaxed)) {
            timedOut = "The request was aborted";
            break;
        }
        const auto now = Clock::now();
        Clock::time_point deadline;
        if (!t.headersDone) {
            // Counted from the start of the call, so redirects do not extend it.
            deadline = start + request.timeouts.request;
            if (now >= deadline) {
                timedOut = "The request timed out";
                break;
            }
        } else {
            deadline = t.lastData + request.timeouts.read;
            if (now >= deadline) {
                timedOut = "The read operation timed out";
                break;
            }
        }
        // With 10 s left the wait is 50 ms. With 0.4 ms left the cast gives 0, which is raised to
        // 1 ms so the loop does not spin.
        const auto wait = std::clamp(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now),
            std::chrono::milliseconds(1), std::chrono::duration_cast<std::chrono::milliseconds>(kPollSlice));
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }
    curl_multi_remove_handle(multi, easy);

    result.head = t.block;
    result.answered = t.headersDone && !t.statusFailed;
    // The order of these tests matters. After an abort or a time-out, code is still CURLE_OK and
    // would pass for a complete body; after a callback broke off, code holds a libcurl error that
    // would hide the real reason.
    if (!timedOut.empty()) {
        result.error = timedOut;
    } else if (t.statusFailed) {
        result.error = "The remote server returned an error: " + t.statusLine;
    } else if (t.stopped) {
        result.outcome = HttpGetResult::Outcome::Stopped;
    } else if (code == CURLE_OK) {
        result.outcome = HttpGetResult::Outcome::Complete;
    } else {
        result.truncated = code == CURLE_PARTIAL_FILE;
        result.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace stalwyn
