/*
 * Turns each kind of call into an HttpRequest and starts it as an HttpOperation. PostForm encodes
 * the form and goes through Post, and both Post and Get go through Send, the one place where the
 * client's time-out and connection share are attached. The caller gets the operation back and
 * finds the response in it once it is done.
 */
#include "platform/web/HttpClient.h"

#include "platform/web/HttpConnectionShare.h"

namespace stalwyn::web {

HttpClient::HttpClient() : share_(std::make_shared<HttpConnectionShare>()) {}

// Transfers hold the share themselves, so requests still running keep it alive.
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request) {
    // A request's 0 takes the client's value, so it stays 0, a wait without limit, when timeoutMs_
    // is 0 too.
    if (request.timeoutMs == 0) request.timeoutMs = timeoutMs_;
    return HttpOperation::Start(std::move(request), share_);
}

std::shared_ptr<HttpOperation> HttpClient::Get(std::string url, uint64_t maxBodyBytes) {
    HttpRequest request;
    request.url = std::move(url);
    request.maxBodyBytes = maxBodyBytes;
    return Send(std::move(request));
}

std::shared_ptr<HttpOperation> HttpClient::Post(std::string url, std::vector<uint8_t> body,
                                                std::string contentType,
                                                uint64_t maxBodyBytes) {
    HttpRequest request;
    request.maxBodyBytes = maxBodyBytes;
    request.method = HttpRequest::Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    return Send(std::move(request));
}

std::shared_ptr<HttpOperation> HttpClient::PostForm(std::string url, const HttpForm& form,
                                                    uint64_t maxBodyBytes) {
    // Body and content type must come from one Encode call, since each call draws its own
    // boundary.
    auto encoded = form.Encode();
    return Post(std::move(url), std::move(encoded.body), std::move(encoded.contentType),
                maxBodyBytes);
}

}  // namespace stalwyn::web
