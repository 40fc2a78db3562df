/*
 * Serves the folder getters from one Folders object that Get builds under a lock on the first call
 * and then hands out by reference. The getters that return a std::string by value join or copy
 * their result on each call instead. Shutdown drops the object, and the next getter that goes
 * through Get builds a new one.
 */
#include "core/paths/Config.h"

#include <memory>
#include <mutex>

#include "core/paths/PathTool.h"
#include "platform/device/Application.h"

namespace stalwyn {

namespace {

std::mutex gFoldersLock;
std::unique_ptr<const Config::Folders> gFolders;

}  // namespace

// The lock covers the pointer, not the strings behind it, so callers must be done with the
// references they hold before this runs.
void Config::Shutdown() {
    std::lock_guard lock(gFoldersLock);
    gFolders.reset();
}

// Building happens with the lock held, so threads that arrive together wait and then share one
// object.
const Config::Folders& Config::Get() {
    std::lock_guard lock(gFoldersLock);
    if (gFolders) return *gFolders;
    gFolders = std::make_unique<const Folders>([] {
        Folders f;
        // Order matters from here on: later folders are joined onto earlier ones. With a
        // persistent data path of "/data", externalPath is "/data/gamedata", externalResourcesPath
        // "/data/gamedata/resources" and externalLuaCodePath "/data/gamedata/resources/luacode".
        f.externalPath =
            PathTool::PathCombine(engine::Application::persistentDataPath(), "gamedata");
        f.internalPath =
            PathTool::PathCombine(engine::Application::streamingAssetsPath(), "gamedata");
        f.externalMainPath = PathTool::PathCombine(f.externalPath, "main");
        f.externalResourcesPath = PathTool::PathCombine(f.externalPath, "resources");
        f.internalResourcesPath = PathTool::PathCombine(f.internalPath, "resources");
        f.externalAssetPackPath = PathTool::PathCombine(f.externalPath, "resources/assetpack");
        f.internalAssetPackPath = PathTool::PathCombine(f.internalPath, "resources/assetpack");
        f.externalLuaCodePath = PathTool::PathCombine(f.externalResourcesPath, "luacode");
        f.internalLuaCodePath = PathTool::PathCombine(f.internalResourcesPath, "luacode");
        f.downloadPath = PathTool::PathCombine(f.externalPath, "download");
        return f;
    }());
    return *gFolders;
}

const std::string& Config::ExternalPath() {
    return Get().externalPath;
}
const std::string& Config::InternalPath() {
    return Get().internalPath;
}
const std::string& Config::ExternalMainPath() {
    return Get().externalMainPath;
}
const std::string& Config::ExternalResourcesPath() {
    return Get().externalResourcesPath;
}
const std::string& Config::ExternalAssetPackPath() {
    return Get().externalAssetPackPath;
}
const std::string& Config::InternalAssetPackPath() {
    return Get().internalAssetPackPath;
}
const std::string& Config::ExternalLuaCodePath() {
    return Get().externalLuaCodePath;
}
const std::string& Config::InternalLuaCodePath() {
    return Get().internalLuaCodePath;
}
const std::string& Config::DownloadPath() {
    return Get().downloadPath;
}
const std::string& Config::CachePath() {
    return Get().cachePath;
}
const std::string& Config::TempPath() {
    return Get().tempPath;
}
const std::string& Config::BasePath() {
    return Get().basePath;
}

std::string Config::InternalLuaFileListPath() {
    return PathTool::PathCombine(Get().internalResourcesPath, "luafile.txt");
}
std::string Config::ExternalLuaFileListPath() {
    return PathTool::PathCombine(Get().externalResourcesPath, "luafile.txt");
}
std::string Config::DevelopmentLuaCodePath() {
    return InternalLuaCodePath();
}
// Asks the engine for its data path on each call, so Shutdown has no effect on this result.
std::string Config::RuntimeLuaCodePath() {
    return PathTool::PathCombine(engine::Application::dataPath(), "Res/LuaCode");
}
std::string Config::RuntimeLuaFilesLocation() {
    return "assets/res/luacode/luafiles";
}

}  // namespace stalwyn
