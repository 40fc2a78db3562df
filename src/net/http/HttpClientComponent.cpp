/*
 * Posts JSON on behalf of a component and gives the outcome to a callback slot shared by all
 * instances. HttpPostRequestAsync starts PostRoutine with the component's own client; the routine
 * waits for the reply, settles on one of three outcomes and passes its text to TakeAndCall, which
 * empties the slot. A caller that wants the next reply too must therefore set the callback again.
 * After OnDestroy the component has no client, and its posts complete at once without sending.
 */
#include "net/http/HttpClientComponent.h"

#include <exception>

#include "core/log/Log.h"
#include "net/http/HttpRoutineRunner.h"
#include "net/http/ResponseLimits.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/web/HttpClient.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "HttpClient";

/// Empties the shared slot, then calls what was in it.
void TakeAndCall(const std::string& result, bool guarded) {
    // With two requests in flight and one callback set, the first to finish takes it and the
    // second returns here.
    if (!HttpClientComponent::responeCallback) return;
    const auto callback = std::move(HttpClientComponent::responeCallback);
    // Done before the call, so the callback can install its own successor.
    HttpClientComponent::responeCallback = nullptr;
    try {
        callback(result);
    } catch (const std::exception& e) {
        Log::LogError(kTag, guarded ? "response callback call failed" : e.what());
    }
}

// Runs on the shared runner rather than on the component, so a request in flight finishes (and
// finds no callback) after the component is gone.
engine::Routine PostRoutine(std::shared_ptr<web::HttpClient> client, std::string url,
                            std::string postData,
                            std::shared_ptr<engine::CompletionSource<bool>> done) {
    auto operation =
        client->Post(std::move(url), std::vector<uint8_t>(postData.begin(), postData.end()),
                     "application/json; charset=utf-8", NetWork::kJsonReplyMaxBytes);
    // The post has been started, so the routine gives up its share and does not itself keep the
    // client alive during the wait.
    client.reset();
    co_await operation;
    const auto& response = operation->response();
    if (response.result == web::WebRequestResult::ConnectionError) {
        Log::LogError(kTag, "http request Exception");
        if (!response.error.empty()) Log::LogError(kTag, response.error);
        TakeAndCall("Connection failed", false);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        // A status outside 200 to 299, such as 404, ends here, and the reply body is not passed
        // on.
        Log::LogError(kTag, "response.IsSuccessStatusCode false");
        TakeAndCall("Response failed", false);
    } else {
        TakeAndCall(std::string(response.data.begin(), response.data.end()), true);
    }
    done->SetResult(true);
}

}  // namespace

// make_shared needs the full web::HttpClient type, which the header only forward-declares, so the
// constructor is defined here.
HttpClientComponent::HttpClientComponent()
    : Component("HttpClientComponent"), httpClient(std::make_shared<web::HttpClient>()) {}

HttpClientComponent::~HttpClientComponent() = default;

std::shared_ptr<HttpClientComponent> HttpClientComponent::CreateHttpComponent(
    const std::shared_ptr<engine::Node>& go) {
    // Leaves m_httpClientComponent as it was.
    if (!engine::IsAlive(go)) return nullptr;
    auto component = go->GetComponent<HttpClientComponent>();
    if (!component) component = go->AddComponent<HttpClientComponent>();
    // This static owns a share, so the component object stays in memory until OnDestroy or a later
    // call replaces it.
    m_httpClientComponent = component;
    return component;
}

void HttpClientComponent::SetResponseCallback(ResponseDelegate callback) {
    responeCallback = std::move(callback);
}

std::shared_ptr<engine::AsyncOperation> HttpClientComponent::HttpComponentPostRequestAsync(
    const std::string& url, const std::string& postData) {
    return HttpPostRequestAsync(url, postData);
}

std::shared_ptr<engine::AsyncOperation> HttpClientComponent::HttpPostRequestAsync(
    const std::string& url, const std::string& postData) {
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    // The client is gone after OnDestroy. The operation is returned already completed, so that
    // code waiting on it is not left hanging.
    if (!httpClient) {
        done->SetResult(true);
        return done;
    }
    NetWork::HttpRoutineRunner::Run(PostRoutine(httpClient, url, postData, done));
    return done;
}

void HttpClientComponent::OnDestroy() {
    m_httpClientComponent.reset();
    responeCallback = nullptr;
    httpClient.reset();
}

}  // namespace stalwyn
