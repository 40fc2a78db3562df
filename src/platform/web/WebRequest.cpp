#include "platform/web/WebRequest.h"

#include "platform/web/HttpTransfer.h"
#include "platform/web/LocalFileTransfer.h"

namespace stalwyn::web {

namespace {
const std::vector<uint8_t> kNoData;
const std::string kNoText;
}  // namespace

WebRequest::Ptr WebRequest::Get(std::string uri) {
    return std::make_shared<WebRequest>(PrivateTag{}, std::move(uri));
}

WebRequest::WebRequest(PrivateTag, std::string uri) : url_(std::move(uri)) {}

WebRequest::~WebRequest() {
    // Stops and joins the worker first: its completion writes into this object.
    transfer_.reset();
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (operation_) return operation_;
    operation_ = std::make_shared<WebRequestAsyncOperation>(weak_from_this());
    if (disposed_) {
        WebResponse response;
        response.result = WebRequestResult::ConnectionError;
        response.error = "Request aborted";
        Finish(std::move(response));
    } else if (LocalFileTransfer::Handles(url_)) {
        Finish(LocalFileTransfer::Read(url_));
    } else {
        transfer_ = std::make_unique<HttpTransfer>(
            url_, [this](WebResponse response) { Finish(std::move(response)); });
    }
    return operation_;
}

void WebRequest::Finish(WebResponse response) {
    // Runs on the worker for HTTP. A completion callback may drop the last owner of this request:
    // holding it here defers that to the end of this call. The lock fails only while the
    // destructor waits for this very worker, which keeps the object alive meanwhile.
    const Ptr self = weak_from_this().lock();
    const auto operation = operation_;
    // The response is complete before any flag is raised; readers look at it only after one.
    response_ = std::move(response);
    done_.store(true, std::memory_order_release);
    operation->MarkDone();
    // Blocking waiters wake last, so by then the operation is done and its callbacks have run.
    {
        std::lock_guard lock(waitMutex_);
        waitFinished_ = true;
    }
    waitDone_.notify_all();
}

WebRequestResult WebRequest::WaitForCompletion() {
    SendWebRequest();
    std::unique_lock lock(waitMutex_);
    waitDone_.wait(lock, [this] { return waitFinished_; });
    return response_.result;
}

WebRequestResult WebRequest::result() const {
    return isDone() ? response_.result : WebRequestResult::InProgress;
}

const std::string& WebRequest::error() const {
    return isDone() ? response_.error : kNoText;
}

long WebRequest::responseCode() const {
    return isDone() ? response_.responseCode : 0;
}

const std::vector<uint8_t>& WebRequest::data() const {
    return isDone() ? response_.data : kNoData;
}

std::string WebRequest::text() const {
    const auto& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

void WebRequest::Dispose() {
    disposed_ = true;
    // Joining makes the abort complete the operation before the bytes are dropped.
    transfer_.reset();
    if (isDone()) {
        response_.data.clear();
        response_.data.shrink_to_fit();
    }
}

}  // namespace stalwyn::web
