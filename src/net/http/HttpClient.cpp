/*
 * Runs each HTTP request as a coroutine on HttpRoutineRunner and passes the outcome to one static
 * callback slot. The public calls log the request, start PostRoutine or GetRoutine and return a
 * completion source, which the routine sets last, after the callback has run. Both routines hand
 * replies to Deliver, which leaves the slot filled; a POST that ends in a connection error goes to
 * ReportFailure, which empties it. The POSTs share one client, whose time-out setting also governs
 * the GETs.
 */
#include "net/http/HttpClient.h"

#include <exception>

#include "core/log/Log.h"
#include "net/http/HttpRoutineRunner.h"
#include "net/http/ResponseLimits.h"
#include "net/http/SecretMask.h"
#include "platform/engine/Routine.h"
#include "platform/web/HttpClient.h"
#include "platform/web/WebRequest.h"

namespace stalwyn::HTTP {

namespace {

constexpr const char* kTag = "HttpClient";

web::HttpClient& SharedClient() {
    // Never destroyed: transfers may still be running while the process exits.
    static auto* client = new web::HttpClient();
    return *client;
}

// Request and reply texts reach the log with their secret fields masked.
std::string Loggable(const std::string& text) {
    return NetWork::MaskSecrets(text);
}

void Deliver(int32_t type, const std::string& url, const std::string& postData,
             const std::string& result) {
    if (type == HttpClient::HTTP_TYPE_NO_CALLBACK || !HttpClient::responeCallback) return;
    // A copy is called because the callback may replace the slot while it runs, which would
    // destroy the function being executed.
    const HttpClient::ResponseDelegate callback = HttpClient::responeCallback;
    // A std::exception from the callback ends here, so the routine still goes on to complete its
    // operation.
    try {
        callback(type, result);
    } catch (const std::exception& e) {
        Log::LogError("HttpClientUrl", Loggable(url));
        Log::LogError("HttpClientPostData", Loggable(postData));
        Log::LogError("HttpClientResult", Loggable(result));
        Log::LogError("HttpClientException", e.what());
        Log::LogError(kTag, "response callback call failed");
    }
}

// Every type, 0 included: the slot is emptied and what was in it hears of the failure once. The
// cause follows in the log.
void ReportFailure(int32_t type, const std::string& cause) {
    Log::LogError(kTag, "http request Exception");
    if (!cause.empty()) Log::LogError(kTag, cause);
    if (!HttpClient::responeCallback) return;
    // The slot is emptied before the call, so a new callback installed from inside this one stays
    // in place. A moved-from std::function has unspecified content, hence the explicit nullptr.
    const HttpClient::ResponseDelegate callback = std::move(HttpClient::responeCallback);
    HttpClient::responeCallback = nullptr;
    try {
        callback(type, "Connection failed");
    } catch (const std::exception& e) {
        Log::LogError(kTag, e.what());
    }
}

// The texts are taken by value because the coroutine outlives the call that started it, and
// Deliver needs both of them after the wait.
engine::Routine PostRoutine(int32_t type, std::string url, std::string postData,
                            std::shared_ptr<engine::CompletionSource<bool>> done) {
    // Without a callback (tracking posts) nobody reads the answer.
    auto operation = SharedClient().Post(
        url, std::vector<uint8_t>(postData.begin(), postData.end()),
        "application/json; charset=utf-8",
        type == HttpClient::HTTP_TYPE_NO_CALLBACK ? NetWork::kUnreadReplyMaxBytes
                                                  : NetWork::kJsonReplyMaxBytes);
    co_await operation;
    const auto& response = operation->response();
    // An error status still carries the service's own answer, which the scripts read.
    if (response.result == web::WebRequestResult::ConnectionError) {
        ReportFailure(type, response.error);
    } else {
        Deliver(type, url, postData, std::string(response.data.begin(), response.data.end()));
    }
    done->SetResult(true);
}

engine::Routine GetRoutine(int32_t type, std::string url, std::string postData,
                           std::shared_ptr<engine::CompletionSource<bool>> done) {
    auto request = web::WebRequest::Get(url);
    // Milliseconds become whole seconds, rounded up: 1500 gives 2 and 100000 gives 100. Plain
    // division would turn 500 into 0.
    request->setTimeout(static_cast<int>((HttpClient::timeoutMs() + 999) / 1000));
    request->setMaxBodyBytes(NetWork::kJsonReplyMaxBytes);
    co_await request->SendWebRequest();
    // A failed GET is delivered like a reply, as text starting with "Error: ", and keeps the
    // callback slot filled, unlike a failed POST. The text is taken before the request is disposed
    // of.
    std::string result = request->result() == web::WebRequestResult::Success
                             ? request->text()
                             : "Error: " + request->error();
    request->Dispose();
    Deliver(type, url, postData, result);
    done->SetResult(true);
}

}  // namespace

void HttpClient::SetResponseCallback(ResponseDelegate callback) {
    responeCallback = std::move(callback);
}

long HttpClient::timeoutMs() {
    return SharedClient().timeoutMs();
}

// Changes the shared client, and GETs started later pick up the value too, since GetRoutine reads
// it for each request.
void HttpClient::setTimeoutMs(long timeoutMs) {
    SharedClient().setTimeoutMs(timeoutMs);
}

std::shared_ptr<engine::AsyncOperation> HttpClient::HttpPostRequestAsync(int32_t type,
                                                                         std::string url,
                                                                         std::string postData) {
    // Logged before url and postData are moved into the routine, after which their content is
    // unspecified.
    Log::LogInfoFormat(kTag, "HttpPostRequestAsync {0} {1} {2}", type, Loggable(url), Loggable(postData));
    // Shared between the routine, which completes it, and the caller, who may wait on it or drop
    // it.
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    NetWork::HttpRoutineRunner::Run(PostRoutine(type, std::move(url), std::move(postData), done));
    return done;
}

std::shared_ptr<engine::AsyncOperation> HttpClient::HttpGetRequestAsync(int32_t type,
                                                                        std::string url,
                                                                        std::string postData) {
    // postData serves the log only, here and in Deliver when the callback throws; the request is
    // built from the url alone.
    Log::LogInfoFormat(kTag, "HttpGetRequestAsync {0} {1} {2}", type, Loggable(url), Loggable(postData));
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    NetWork::HttpRoutineRunner::Run(GetRoutine(type, std::move(url), std::move(postData), done));
    return done;
}

}  // namespace stalwyn::HTTP
