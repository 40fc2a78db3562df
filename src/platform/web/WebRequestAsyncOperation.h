#pragma once
// The operation a sent web request hands out, so a routine can `co_await request->SendWebRequest()`
// frame by frame. It only refers back to its request: keeping the request alive is the caller's
// job.
#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace stalwyn::web {

class WebRequest;

class WebRequestAsyncOperation final : public engine::AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::weak_ptr<WebRequest> request)
        : request_(std::move(request)) {}

    /// The request that was sent, or nullptr once nobody holds it any more.
    std::shared_ptr<WebRequest> webRequest() const { return request_.lock(); }

private:
    friend class WebRequest;
    void MarkDone() { Complete(); }

    std::weak_ptr<WebRequest> request_;
};

}  // namespace stalwyn::web
