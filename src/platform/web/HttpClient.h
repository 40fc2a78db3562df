#pragma once
// The platform HTTP client: GET, POST of a body or a multipart form, headers, byte ranges,
// redirects and a time-out, each request on a worker thread. One client keeps its connections
// open between requests, so repeated requests to one host reuse them.
//
//   web::HttpClient client;
//   auto op = client.PostForm(url, form);
//   co_await op;                                    // in a routine: resumes on the main thread
//   if (op->response().responseCode == 200) Use(op->response().data);
//
// Requests may be sent from any thread; the client must outlive none of them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/HttpForm.h"
#include "platform/web/HttpOperation.h"
#include "platform/web/HttpRequest.h"

namespace stalwyn::web {

class HttpConnectionShare;

class HttpClient {
public:
    static constexpr long kDefaultTimeoutMs = 100'000;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Applied to requests that name no time-out of their own; 0 waits for ever.
    long timeoutMs() const { return timeoutMs_; }
    void setTimeoutMs(long timeoutMs) { timeoutMs_ = timeoutMs; }

    /// `maxBodyBytes` bounds the answer's body (HttpRequest::maxBodyBytes).
    std::shared_ptr<HttpOperation> Send(HttpRequest request);
    std::shared_ptr<HttpOperation> Get(std::string url,
                                       uint64_t maxBodyBytes = HttpRequest::kDefaultMaxBodyBytes);
    std::shared_ptr<HttpOperation> Post(std::string url, std::vector<uint8_t> body,
                                        std::string contentType,
                                        uint64_t maxBodyBytes = HttpRequest::kDefaultMaxBodyBytes);
    std::shared_ptr<HttpOperation> PostForm(std::string url, const HttpForm& form,
                                            uint64_t maxBodyBytes = HttpRequest::kDefaultMaxBodyBytes);

private:
    long timeoutMs_ = kDefaultTimeoutMs;
    std::shared_ptr<HttpConnectionShare> share_;
};

}  // namespace stalwyn::web
