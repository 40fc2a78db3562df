#include "platform/web/HttpClient.h"

#include "platform/web/HttpConnectionShare.h"

namespace stalwyn::web {

HttpClient::HttpClient() : share_(std::make_shared<HttpConnectionShare>()) {}

// Transfers hold the share themselves, so requests still running keep it alive.
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request) {
    if (request.timeoutMs == 0) request.timeoutMs = timeoutMs_;
    return HttpOperation::Start(std::move(request), share_);
}

std::shared_ptr<HttpOperation> HttpClient::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return Send(std::move(request));
}

std::shared_ptr<HttpOperation> HttpClient::Post(std::string url, std::vector<uint8_t> body,
                                                std::string contentType) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    return Send(std::move(request));
}

std::shared_ptr<HttpOperation> HttpClient::PostForm(std::string url, const HttpForm& form) {
    auto encoded = form.Encode();
    return Post(std::move(url), std::move(encoded.body), std::move(encoded.contentType));
}

}  // namespace stalwyn::web
