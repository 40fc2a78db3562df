#include "net/http/HttpFileUtil.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/paths/Config.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/ConfinedPath.h"
#include "net/http/HttpRoutineRunner.h"
#include "net/http/ResponseLimits.h"
#include "platform/device/Console.h"
#include "platform/engine/Routine.h"
#include "platform/device/SystemInfo.h"
#include "platform/web/HttpClient.h"
#include "platform/web/HttpForm.h"
#include "platform/web/WebRequest.h"

namespace stalwyn::NetWork::HTTP {

namespace {

using engine::Console;

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool IsHttpUrl(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <class Callback, class... A>
void Raise(const Callback& callback, const A&... args) {
    if (!callback) return;
    const Callback copy = callback;  // the callback may replace its own slot
    try {
        copy(args...);
    } catch (const std::exception& e) {
        Console::LogException(e);
    }
}

engine::Routine UploadFileRoutine(std::string url, std::string serverPath, std::string path,
                                  std::string token) {
    web::WebRequest::Ptr request;
    try {
        auto bytes = ReadAll(path);
        // An empty part cannot be framed by the engine's form sections.
        if (bytes.empty()) throw std::runtime_error("the file is empty");
        if (serverPath.empty()) throw std::runtime_error("the server path is empty");
        web::HttpForm form;
        form.AddFile("file", std::move(bytes), ".txt", "application/octet-stream");
        form.AddField("key", serverPath);
        request = web::WebRequest::Post(url, form);
        request->setMaxBodyBytes(kUploadReplyMaxBytes);
        if (!token.empty()) request->SetRequestHeader("Authorization", token);
        request->setTimeout(60);
    } catch (const std::exception& e) {
        Console::LogError(std::string("上传文件时发生异常: ") + e.what());
        co_return;
    }
    co_await request->SendWebRequest();
    const std::string reply = request->text();
    if (request->result() == web::WebRequestResult::Success) {
        Raise(HttpFileUtil::_loadFileSuccess, reply);
        Console::Log("文件上传成功");
    } else {
        std::string message = "上传失败: " + request->error();
        if (!reply.empty()) message += "\nResponse: " + reply;
        Raise(HttpFileUtil::_loadFileSuccess, reply);
        Console::LogError(message);
    }
    request->Dispose();
}

engine::Routine UploadLogRoutine(std::string url, std::string logPath, std::string dmpPath,
                                 std::string reporter, std::string content) {
    std::shared_ptr<web::HttpOperation> operation;
    try {
        const auto log = HttpFileUtil::ExternalFilePath(logPath);
        const auto dmp = HttpFileUtil::ExternalFilePath(dmpPath);
        if (!log || !dmp) throw std::runtime_error("the path leaves the data folder");
        web::HttpForm form;
        form.AddField("project", "1");
        form.AddField("reporter", reporter);
        form.AddField("content", content);
        form.AddField("device", engine::SystemInfo::deviceName());
        form.AddFile("log", ReadAll(*log), LastSegment(logPath), "application/octet-stream");
        form.AddFile("dmp", ReadAll(*dmp), LastSegment(dmpPath), "application/octet-stream");
        web::HttpClient client;
        operation = client.PostForm(url, form, kUploadReplyMaxBytes);
    } catch (const std::exception& e) {
        Console::LogError(std::string("日志上传失败: ") + e.what());
        co_return;
    }
    co_await operation;
    const auto& response = operation->response();
    if (response.result == web::WebRequestResult::ConnectionError) {
        Console::LogError("日志上传失败: " + response.error);
        co_return;
    }
    const std::string reply(response.data.begin(), response.data.end());
    Raise(HttpFileUtil::_loadFileSuccess, reply);
    if (response.responseCode < 200 || response.responseCode > 299)
        Console::LogError("日志上传失败");
}

engine::Routine DownloadRoutine(std::string url, std::string token, std::string path,
                                HttpFileUtil::Progress progress) {
    auto request = web::WebRequest::Get(url);
    request->SetRequestHeader("Authorization", token);
    request->SetDownloadFile(path);
    request->setMaxBodyBytes(kDownloadMaxBytes);  // read back whole below
    const auto operation = request->SendWebRequest();
    while (!operation->isDone()) {
        Raise(progress, request->downloadProgress());
        co_await engine::NextFrame{};
    }
    Raise(progress, 1.0f);
    if (request->result() == web::WebRequestResult::Success) {
        try {
            const auto bytes = ReadAll(path);
            Raise(HttpFileUtil::_downloadFileSuccess, std::string(bytes.begin(), bytes.end()));
        } catch (const std::exception& e) {
            Console::LogError(std::string("下载失败: ") + e.what());
        }
    } else {
        // The transfer wrote into a temporary file, so an earlier copy at the path is kept.
        Console::LogError("下载失败: " + request->error());
    }
    request->Dispose();
}

}  // namespace

std::optional<std::string> HttpFileUtil::ExternalFilePath(const std::string& relative) {
    return engine::ConfinedPath::Beneath(Config::ExternalPath(), relative);
}

void HttpFileUtil::SetUpLoadSuccessCallBack(UploadFileSuccess uploadFileSuccess) {
    _loadFileSuccess = std::move(uploadFileSuccess);
}

void HttpFileUtil::SetDownLoadSuccessCallBack(DownloadFileSuccess downLoadFile) {
    _downloadFileSuccess = std::move(downLoadFile);
}

void HttpFileUtil::UploadFile(const std::string& url, const std::string& serverPath,
                              const std::string& filePath, const std::string& token) {
    if (url.empty() || filePath.empty()) {
        Console::LogError("URL 或文件路径为空");
        return;
    }
    const auto path = ExternalFilePath(filePath);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        Console::LogError("文件不存在: " + (path ? *path : filePath));
        return;
    }
    HttpRoutineRunner::Run(UploadFileRoutine(url, serverPath, *path, token));
}

void HttpFileUtil::UploadLog(const std::string& url, const std::string& logPath,
                             const std::string& dmpPath, const std::optional<std::string>& reporter,
                             const std::optional<std::string>& content) {
    if (url.empty() || logPath.empty() || dmpPath.empty()) return;
    if (!reporter || !content) {
        Console::LogError("日志上传失败: a text part is missing");
        return;
    }
    HttpRoutineRunner::Run(UploadLogRoutine(url, logPath, dmpPath, *reporter, *content));
}

void HttpFileUtil::DownLoadFile(const std::string& url, const std::optional<std::string>& token,
                                const std::string& savePath) {
    DownLoadFileIn(url, token, savePath, nullptr);
}

void HttpFileUtil::DownLoadFileIn(const std::string& url, const std::optional<std::string>& token,
                                  const std::string& savePath, Progress progressCallback) {
    if (url.empty() || !token) return;
    // The save path is the scripts' to choose; the source must be a web address, or the
    // "download" could copy any local file into the data folder.
    if (!IsHttpUrl(url)) {
        Console::LogError("下载失败: only http and https URLs are downloaded: " + url);
        return;
    }
    const auto path = ExternalFilePath(savePath);
    if (!path) {
        Console::LogError("下载失败: the save path leaves the data folder: " + savePath);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), ec);
    HttpRoutineRunner::Run(DownloadRoutine(url, *token, *path, std::move(progressCallback)));
}

void HttpFileUtil::printDataToFile(const std::string& filePath, const std::string& data) {
    const auto slash = filePath.rfind('/');
    if (filePath.empty() || slash == std::string::npos || slash == 0) return;
    const auto folder = ExternalFilePath(filePath.substr(0, slash));
    const auto path = ExternalFilePath(filePath);
    if (!folder || !path) {
        Console::LogError("the path leaves the data folder: " + filePath);
        return;
    }
    const std::string error =
        engine::AtomicFile::Replace(*path, data, engine::AtomicFile::Durability::Process);
    if (!error.empty()) Console::LogError(error);
}

std::optional<std::string> HttpFileUtil::readDataFromFile(const std::string& filePath) {
    if (filePath.empty()) return std::nullopt;
    const auto path = ExternalFilePath(filePath);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    try {
        const auto bytes = ReadAll(*path);
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool HttpFileUtil::hasFile(const std::string& filePath) {
    const auto path = filePath.empty() ? std::nullopt : ExternalFilePath(filePath);
    std::error_code ec;
    return path && std::filesystem::exists(*path, ec);
}

}  // namespace stalwyn::NetWork::HTTP
