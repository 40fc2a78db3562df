#include "core/files/FileHelper.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "platform/device/Application.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/ConfinedPath.h"
#include "platform/web/LocalFileTransfer.h"
#include "platform/web/WebRequest.h"

namespace stalwyn {

namespace {
constexpr std::string_view kTag = "FileHelper";

// A web GET of a local target ("file://" URLs and plain paths) reads the file: the scripts choose
// the target, so it must lie in the data folders like every other file they read.
bool MayFetch(const std::string& target) {
    if (!web::LocalFileTransfer::Handles(target)) return true;
    const auto path = web::LocalFileTransfer::PathOf(target);
    return path && engine::ConfinedPath::InDataFolders(*path, engine::ConfinedPath::Access::Read);
}
}  // namespace

bool FileHelper::IsExists(const std::string& path) {
    if (path.find(':') == std::string::npos) {
        // Scripts arrive with downloaded content: they may look only into the data folders.
        if (!engine::ConfinedPath::InDataFolders(path, engine::ConfinedPath::Access::Read))
            return false;
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }
    if (!MayFetch(path)) return false;
    auto request = web::WebRequest::Get(path);
    auto operation = request->SendWebRequest();
    return operation->isDone() && request->result() == web::WebRequestResult::Success;
}

std::unique_ptr<std::istream> FileHelper::GetExternalStream(const std::string& path) {
    if (!engine::ConfinedPath::InDataFolders(path, engine::ConfinedPath::Access::Read)) {
        Log::LogError(kTag, "GetExternalStream refused a path outside the data folders: " + path);
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream) return nullptr;
    return stream;
}

std::unique_ptr<std::istream> FileHelper::GetInternalStream(const std::string& path) {
    if (!MayFetch(path)) {
        Log::LogError(kTag, "GetInternalStream refused a path outside the data folders: " + path);
        return nullptr;
    }
    auto request = web::WebRequest::Get(path);
    if (request->WaitForCompletion() != web::WebRequestResult::Success) return nullptr;
    return std::make_unique<std::istringstream>(request->text(), std::ios::in | std::ios::binary);
}

void FileHelper::WriteToLuaFile(std::string_view path, std::string_view content) {
    // The scripts choose the name; a name that climbs out would let them overwrite any file the
    // process may write.
    std::string folder;
    try {
        folder = PathTool::PathCombine(engine::Application::dataPath(), "../luacode");
    } catch (const std::out_of_range& e) {
        Log::LogError(kTag, std::string("WriteToLuaFile failed: ") + e.what());
        return;
    }
    const auto target = engine::ConfinedPath::Beneath(folder, path);
    if (!target || path.empty()) {
        Log::LogError(kTag, "WriteToLuaFile refused a path outside the Lua code folder: " +
                                std::string(path));
        return;
    }
    const std::string error =
        engine::AtomicFile::Replace(*target, content, engine::AtomicFile::Durability::Process);
    if (!error.empty()) Log::LogError(kTag, "WriteToLuaFile failed: " + error);
}

void FileHelper::WriteLogFile(std::string_view) {}

}  // namespace stalwyn
