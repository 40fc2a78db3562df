#include "platform/web/WebRequest.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/device/AtomicFile.h"
#include "platform/web/HttpTransfer.h"
#include "platform/web/LocalFileTransfer.h"

namespace stalwyn::web {

namespace {
const std::vector<uint8_t> kNoData;
const std::string kNoText;

// A local read with a download file behaves like the HTTP path: the target changes only on
// success.
void SaveLocal(WebResponse& response, const std::string& path) {
    if (response.result != WebRequestResult::Success) return;
    const std::string error = engine::AtomicFile::Replace(
        path,
        std::string_view(reinterpret_cast<const char*>(response.data.data()),
                         response.data.size()),
        engine::AtomicFile::Durability::Process);
    if (!error.empty()) {
        response.result = WebRequestResult::ConnectionError;
        response.error = "Cannot write the file " + path;
    }
    response.data.clear();
}

}  // namespace

WebRequest::Ptr WebRequest::Get(std::string uri) {
    return std::make_shared<WebRequest>(PrivateTag{}, std::move(uri));
}

WebRequest::Ptr WebRequest::Post(std::string uri, const HttpForm& form) {
    auto request = std::make_shared<WebRequest>(PrivateTag{}, std::move(uri));
    auto encoded = form.Encode();
    request->request_.method = HttpRequest::Method::Post;
    request->request_.body = std::move(encoded.body);
    request->request_.contentType = std::move(encoded.contentType);
    return request;
}

WebRequest::WebRequest(PrivateTag, std::string uri) : url_(std::move(uri)) {}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    request_.headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetDownloadFile(std::string path) {
    request_.saveTo = std::move(path);
}

float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    return transfer_ ? transfer_->progress() : 0.0f;
}

WebRequest::~WebRequest() {
    // Stops and joins the worker first: its completion writes into this object.
    transfer_.reset();
    reply_.Finish();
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
        WebResponse response;
        if (request_.method == HttpRequest::Method::Post) {
            response.result = WebRequestResult::ConnectionError;
            response.error = "Cannot POST to a local file";
        } else {
            response = LocalFileTransfer::Read(url_);
            if (!request_.saveTo.empty()) SaveLocal(response, request_.saveTo);
        }
        Finish(std::move(response));
    } else {
        HttpRequest request = request_;
        request.url = url_;
        request.timeoutMs = static_cast<long>(timeoutSeconds_) * 1000;
        // The reply is outside work: a fixed-step frame loop waits for it in real time, bounded
        // by the request's time-out. The query is left out of the name: it may carry identities.
        reply_ = engine::BackgroundWork::Begin(engine::BackgroundWork::Kind::Outside,
                                               "the reply of " + url_.substr(0, url_.find('?')), timeoutSeconds_);
        transfer_ = std::make_unique<HttpTransfer>(
            std::move(request), [this](WebResponse response) { Finish(std::move(response)); });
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
    reply_.Finish();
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
