#include "core/files/StreamingAssetsLoader.h"

#include <filesystem>

#include "platform/device/Application.h"
#include "platform/device/ConfinedPath.h"
#include "platform/device/Console.h"
#include "platform/web/WebRequest.h"

namespace stalwyn {

namespace {

void ReportFailure(const std::string& error, const std::string& path) {
    engine::Console::LogError("Error reading file: " + error + "\nPath: " + path);
}

/// Releases the request however the routine ends, also when the callback throws.
struct DisposeOnExit {
    web::WebRequest::Ptr request;
    ~DisposeOnExit() { request->Dispose(); }
};

}  // namespace

engine::Routine StreamingAssetsLoader::ReadTextFileAsync(std::string relativePath,
                                                         Completion onComplete) {
    // The relative path may come from content; an absolute one or one climbing out would make the
    // join read any file of the device.
    const auto confined =
        engine::ConfinedPath::Beneath(engine::Application::streamingAssetsPath(), relativePath);
    if (!confined || relativePath.empty()) {
        ReportFailure("the path leaves the streaming-assets folder", relativePath);
        if (onComplete) onComplete(std::nullopt);
        co_return;
    }
    const std::string filePath =
        (std::filesystem::path(engine::Application::streamingAssetsPath()) / relativePath).string();

    DisposeOnExit guard{web::WebRequest::Get(filePath)};
    co_await guard.request->SendWebRequest();

    const auto result = guard.request->result();
    if (result == web::WebRequestResult::ConnectionError ||
        result == web::WebRequestResult::ProtocolError) {
        ReportFailure(guard.request->error(), filePath);
        if (onComplete) onComplete(std::nullopt);
    } else if (onComplete) {
        onComplete(guard.request->text());
    }
}

}  // namespace stalwyn
