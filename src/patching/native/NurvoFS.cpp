#include "patching/native/NurvoFS.h"

#include <chrono>

#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "patching/native/NurvoFSDLL.h"
#include "patching/native/NurvoFSTypes.h"
#include "platform/device/Console.h"

namespace stalwyn {
namespace {

constexpr const char* kTag = "NurvoFS";

struct State {
    std::string internalPath;
    std::string externalPath;
    std::shared_ptr<OverlayFileSystem> mainOverlay;
    std::map<std::string, std::shared_ptr<OverlayFileSystem>> subResOverlays;
};

State& Facade() {
    static State state;
    return state;
}

}  // namespace

void NurvoFS::InitPath(const std::string& internalPath, const std::string& externalPath) {
    Facade().internalPath = internalPath;
    Facade().externalPath = externalPath;
}

const std::string& NurvoFS::InternalPath() {
    return Facade().internalPath;
}

const std::string& NurvoFS::ExternalPath() {
    return Facade().externalPath;
}

bool NurvoFS::IsEditor() {
    return Facade().mainOverlay == nullptr;
}

void NurvoFS::SetMainOverlayFS(std::shared_ptr<OverlayFileSystem> olfs) {
    State& s = Facade();
    if (!olfs) {
        if (s.mainOverlay)
            Log::LogWarning(kTag, "SetMainOverlayFS: no new overlay, the current one stays");
        return;
    }
    if (olfs == s.mainOverlay) return;
    std::shared_ptr<OverlayFileSystem> previous = std::move(s.mainOverlay);
    s.mainOverlay = std::move(olfs);
    if (previous) previous->Dispose();
}

std::shared_ptr<OverlayFileSystem> NurvoFS::MainOverlay() {
    return Facade().mainOverlay;
}

bool NurvoFS::TryAddSubResOverlayFS(const std::string& resName,
                                    std::shared_ptr<OverlayFileSystem> olfs) {
    if (!olfs) return false;
    return Facade().subResOverlays.emplace(resName, std::move(olfs)).second;
}

std::unique_ptr<FileIStream> NurvoFS::OpenIStreamFromMain(const std::string& path) {
    const auto& main = Facade().mainOverlay;
    return main ? main->OpenIStream(path) : nullptr;
}

std::unique_ptr<FileIStream> NurvoFS::OpenIStream(const std::string& resName,
                                                  const std::string& path) {
    if (resName == ConstValue::ResName_Main) return OpenIStreamFromMain(path);
    const auto& overlays = Facade().subResOverlays;
    auto it = overlays.find(resName);
    if (it == overlays.end() || !it->second) return nullptr;
    return it->second->OpenIStream(path);
}

std::optional<std::vector<std::string>> NurvoFS::GetAllFilesFromMain(const std::string& dir) {
    const auto& main = Facade().mainOverlay;
    if (!main) return std::nullopt;
    return main->GetAllFiles(dir);
}

NurvoFS::OverlayTask NurvoFS::BuildOverlay(const std::string& resName,
                                           const std::optional<std::string>& internalPath,
                                           std::vector<OverlayBranch> branches) {
    const auto start = std::chrono::steady_clock::now();
    auto overlay = std::make_shared<OverlayFileSystem>();
    const std::string externalPath = Facade().externalPath;
    return ThreadPool::Shared().Run([=]() -> std::shared_ptr<OverlayFileSystem> {
        auto elapsedMs = [&] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                .count();
        };
        auto fail = [&] {
            overlay->Dispose();
            Log::LogInfoFormat(kTag, "CreateResOverLayFileSystemAsync:{0} failed!!!", resName);
            return std::shared_ptr<OverlayFileSystem>();
        };
        Log::LogInfoFormat(kTag, "CreateResOverLayFileSystemAsync:{0}", resName);
        if (internalPath && !internalPath->empty()) {
            if (!overlay->AddLayerFromAssetManager(PathTool::PathCombine(*internalPath, resName))) {
                Log::LogErrorFormat(
                    kTag, "CreateResOverLayFileSystemAsync:{0} add internal layer failed!!!",
                    resName);
                return fail();
            }
            Log::LogInfoFormat(
                kTag, "CreateResOverLayFileSystemAsync:{0} add internal layer success", resName);
        }
        for (const OverlayBranch& info : branches) {
            if (!info.dirExist) continue;
            const std::string dir =
                PathTool::PathCombine(externalPath, PathTool::PathCombine(resName, info.branch));
            if (!overlay->AddLayerFromNaitve(dir)) {
                Log::LogErrorFormat(kTag,
                                    "CreateResOverLayFileSystemAsync:{0} branch = {1} add external "
                                    "base layer failed!!!",
                                    resName, info.branch);
                return fail();
            }
            Log::LogInfoFormat(
                kTag,
                "CreateResOverLayFileSystemAsync:{0} branch = {1} add external base layer success",
                resName, info.branch);
        }
        if (!overlay->RefreshFileList()) {
            Log::LogErrorFormat(
                kTag, "CreateResOverLayFileSystemAsync:{0} RefreshFileList failed!!! {1}ms",
                resName, elapsedMs());
            return fail();
        }
        Log::LogInfoFormat(kTag,
                           "CreateResOverLayFileSystemAsync:{0} RefreshFileList success {1}ms",
                           resName, elapsedMs());
        return overlay;
    });
}

void NurvoFS::Start() {
    NurvoFSDLL::nurvofs_SetLogDelegate(&NurvoFS::NurvoFSlog);
}

void NurvoFS::NurvoFSlog(int32_t level, const char* message) {
    const std::string line = std::string("NurvoFS ") + (message ? message : "");
    switch (static_cast<NurvoFS_LogLevel>(level)) {
        case NurvoFS_LogLevel::LogInfo:
            engine::Console::Log(line);
            break;
        case NurvoFS_LogLevel::LogWarn:
            engine::Console::LogWarning(line);
            break;
        case NurvoFS_LogLevel::LogErr:
            engine::Console::LogError(line);
            break;
        default:
            break;
    }
}

void NurvoFS::Release() {
    State& s = Facade();
    if (s.mainOverlay) {
        s.mainOverlay->Dispose();
        s.mainOverlay.reset();
    }
    for (auto& [name, overlay] : s.subResOverlays)
        if (overlay) overlay->Dispose();
    s.subResOverlays.clear();
    NurvoFSDLL::nurvofs_SetLogDelegate(nullptr);
}

}  // namespace stalwyn
