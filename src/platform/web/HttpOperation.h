#pragma once
// One request sent by an HttpClient: an operation routines await frame by frame, and the response
// once it is done. The transfer runs on its own worker; dropping the operation cancels it.
#include <atomic>
#include <memory>

#include "platform/engine/AsyncOperation.h"
#include "platform/web/HttpRequest.h"
#include "platform/web/WebResponse.h"

namespace stalwyn::web {

class HttpConnectionShare;
class HttpTransfer;

class HttpOperation final : public engine::AsyncOperation,
                            public std::enable_shared_from_this<HttpOperation> {
public:
    /// Starts the transfer at once.
    static std::shared_ptr<HttpOperation> Start(HttpRequest request,
                                                std::shared_ptr<HttpConnectionShare> share);
    ~HttpOperation() override;

    /// The outcome; valid once isDone(). The HTTP status of an answer is in responseCode whatever
    /// it is: result tells a transport failure (ConnectionError) from an error status
    /// (ProtocolError).
    const WebResponse& response() const { return response_; }
    /// Ends a running transfer as a connection error.
    void Cancel();

private:
    struct PrivateTag {};

public:
    explicit HttpOperation(PrivateTag);

private:
    void Finish(WebResponse response);

    WebResponse response_;
    std::unique_ptr<HttpTransfer> transfer_;
};

}  // namespace stalwyn::web
