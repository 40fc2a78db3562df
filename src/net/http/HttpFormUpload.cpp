#include "net/http/HttpFormUpload.h"

#include <exception>
#include <memory>

#include "net/http/ResponseLimits.h"
#include "platform/device/Console.h"
#include "platform/web/HttpClient.h"

namespace stalwyn::NetWork::HTTP {

engine::Routine UploadForm(std::function<web::HttpForm()> build, std::string url,
                           std::function<void(std::optional<std::string> body)> done) {
    std::shared_ptr<web::HttpOperation> operation;
    try {
        const web::HttpForm form = build();
        web::HttpClient client;
        operation = client.PostForm(url, form, kUploadReplyMaxBytes);
    } catch (const std::exception& e) {
        engine::Console::LogError(std::string("上传文件失败: ") + e.what());
        co_return;
    }
    co_await operation;
    const auto& response = operation->response();
    if (response.result == web::WebRequestResult::ConnectionError) {
        engine::Console::LogError("上传文件失败: " + response.error);
    } else if (response.responseCode >= 200 && response.responseCode <= 299) {
        done(std::string(response.data.begin(), response.data.end()));
    } else {
        engine::Console::LogError("上传文件失败");
        done(std::nullopt);
    }
}

}  // namespace stalwyn::NetWork::HTTP
