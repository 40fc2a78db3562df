#include "net/http/HttpImageUtils.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/paths/Config.h"
#include "core/log/Log.h"
#include "net/http/HttpImageConfig.h"
#include "net/http/HttpFormUpload.h"
#include "net/http/HttpRoutineRunner.h"
#include "net/http/ResponseLimits.h"
#include "platform/device/Application.h"
#include "platform/device/ConfinedPath.h"
#include "platform/device/Console.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture2D.h"
#include "platform/web/HttpClient.h"
#include "platform/web/HttpForm.h"

namespace stalwyn::NetWork::HTTP {

namespace {

using engine::Console;

std::string CacheNameOf(const std::string& url) {
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

template <class Callback, class... A>
void Raise(const Callback& callback, const A&... args) {
    if (!callback) return;
    const Callback copy = callback;
    try {
        copy(args...);
    } catch (const std::exception& e) {
        Console::LogException(e);
    }
}

// Where a picture file the scripts name may be read from: the data folders, the image cache and
// the device's pictures folder, whose files the gallery hands back. Links are resolved first.
bool InDataFolders(const std::string& path) {
    auto roots = engine::ConfinedPath::DataFolders(engine::ConfinedPath::Access::Write);
    roots.push_back(Config::ExternalPath());
    roots.push_back(HttpImageConfig::imagePath());
    roots.push_back(engine::Application::picturesPath());
    return engine::ConfinedPath::Within(path, roots);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

engine::Routine DownloadRoutine(int32_t handleId, std::string url) {
    web::HttpClient client;
    auto operation = client.Get(url, kImageMaxBytes);
    co_await operation;
    const auto& response = operation->response();
    if (response.result == web::WebRequestResult::ConnectionError) {
        Console::LogError("downLoadImage " + response.error);
        co_return;
    }
    if (response.responseCode < 200 || response.responseCode > 299) co_return;
    const std::string name = CacheNameOf(url);
    Log::LogInfoFormat("aaa", "aaaaaaaaaaaaaaaaa {0}", name);
    if (!HttpImageConfig::SaveFile(name, response.data)) {
        Console::LogError("downLoadImage cannot write the cache file " + name);
        co_return;
    }
    HttpImageUtils::DownImageCallBack(handleId);
}

engine::Routine UploadRoutine(int64_t roleId, std::string imagePath) {
    return UploadForm(
        [roleId, imagePath = std::move(imagePath)] {
            if (!InDataFolders(imagePath))
                throw std::runtime_error("the picture lies outside the folders scripts may read: " + imagePath);
            web::HttpForm form;
            form.AddFile("file", ReadAll(imagePath), "image.jpg");
            form.AddField("roleId", std::to_string(roleId));
            return form;
        },
        HttpImageUtils::_imageServerUrl + "/upload",
        // Only an accepted picture answers the scripts.
        [](std::optional<std::string> body) {
            if (body) Raise(HttpImageUtils::_loadImageSuccess, *body);
        });
}

}  // namespace

std::shared_ptr<engine::Texture2D> HttpImageUtils::MakeTexture(const std::vector<uint8_t>& bytes) {
    // Bytes that are no picture leave the texture as it was made: the callback still gets one.
    auto texture = std::make_shared<engine::Texture2D>(200, 200);
    texture->LoadImage(bytes);
    return texture;
}

void HttpImageUtils::SetImageServerUrl(const std::string& url) {
    _imageServerUrl = url;
}

void HttpImageUtils::SetUpLoadSuccessCallBack(UploadImageSuccess uploadImageSuccess) {
    _loadImageSuccess = std::move(uploadImageSuccess);
}

void HttpImageUtils::SetOpenImageCallBack(SelectImageCallBack selectImageCallBack) {
    _luaSelectImageCallBack = std::move(selectImageCallBack);
}

void HttpImageUtils::LoadTextureFromFile(const std::optional<std::string>& fileName,
                                         TextureCallBack action) {
    if (!fileName || fileName->empty()) {
        Raise(action, std::shared_ptr<engine::Texture2D>());
        return;
    }
    if (fileName->starts_with("http")) {
        const std::string name = CacheNameOf(*fileName);
        if (!HttpImageConfig::IsCacheName(name)) {
            Console::LogError("downLoadImage the URL names no cache file: " + *fileName);
            Raise(action, std::shared_ptr<engine::Texture2D>());
            return;
        }
        if (!HttpImageConfig::CheckHaveFile(name)) {
            const int32_t handle = index++;
            CallBackAction[handle] = ImageInfo{name, std::move(action)};
            DownLoadImage(handle, *fileName);
            return;
        }
        if (!action) return;
        const auto bytes = HttpImageConfig::ReadImageBytes(name);
        Raise(action, bytes ? MakeTexture(*bytes) : nullptr);
        return;
    }
    // Local pictures are read from the image cache by their last path segment, never from
    // wherever the process happens to run.
    const std::string name = CacheNameOf(*fileName);
    const auto bytes = HttpImageConfig::ReadImageBytes(name);
    if (!bytes) Console::LogError("cannot read the local picture " + *fileName);
    if (!action) return;
    Raise(action, bytes ? MakeTexture(*bytes) : nullptr);
}

void HttpImageUtils::DownLoadImage(int32_t handleId, const std::string& imageName) {
    HttpRoutineRunner::Run(DownloadRoutine(handleId, imageName));
}

void HttpImageUtils::DownImageCallBack(int32_t handleId) {
    const auto it = CallBackAction.find(handleId);
    if (it == CallBackAction.end()) return;
    // Removed before the call: the callback may start loads of its own.
    ImageInfo info = std::move(it->second);
    CallBackAction.erase(it);
    if (!info.handler) return;
    const auto bytes = HttpImageConfig::ReadImageBytes(info.name);
    Raise(info.handler, bytes ? MakeTexture(*bytes) : nullptr);
}

void HttpImageUtils::OpenImage(int64_t roleId) {
    _roleId = roleId;
    _gallerySelector = std::make_shared<GallerySelector>();
    _gallerySelector->SetSelectImageCallBack(&HttpImageUtils::SelectImage);
    _gallerySelector->OpenGalleryAndSelectImage();
}

void HttpImageUtils::SelectImage(const std::string& filePath) {
    Raise(_luaSelectImageCallBack, filePath);
}

void HttpImageUtils::UploadImage(int64_t roleId, const std::string& imagePath) {
    if (_imageServerUrl.empty() || imagePath.empty() || roleId == 0) return;
    HttpRoutineRunner::Run(UploadRoutine(roleId, imagePath));
}

}  // namespace stalwyn::NetWork::HTTP
