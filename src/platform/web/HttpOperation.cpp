#include "platform/web/HttpOperation.h"

#include "platform/web/HttpConnectionShare.h"
#include "platform/web/HttpTransfer.h"

namespace stalwyn::web {

std::shared_ptr<HttpOperation> HttpOperation::Start(HttpRequest request,
                                                    std::shared_ptr<HttpConnectionShare> share) {
    auto operation = std::make_shared<HttpOperation>(PrivateTag{});
    HttpOperation* self = operation.get();
    operation->transfer_ = std::make_unique<HttpTransfer>(
        std::move(request), [self](WebResponse response) { self->Finish(std::move(response)); },
        std::move(share));
    return operation;
}

HttpOperation::HttpOperation(PrivateTag) {}

HttpOperation::~HttpOperation() {
    // Stops and joins the worker first: its completion writes into this object.
    transfer_.reset();
}

void HttpOperation::Cancel() {
    if (transfer_) transfer_->Cancel();
}

void HttpOperation::Finish(WebResponse response) {
    // Runs on the worker. A completion callback may drop the last owner: holding it here defers
    // that to the end of this call. The lock fails only while the destructor waits for this very
    // worker, which keeps the object alive meanwhile.
    const auto self = weak_from_this().lock();
    response_ = std::move(response);
    setProgress(1.0f);
    Complete();
}

}  // namespace stalwyn::web
