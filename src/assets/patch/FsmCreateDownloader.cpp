/*
 * Builds a downloader for the package named on the blackboard, shares it there under "Downloader",
 * and lets its file count decide what follows. When the package is missing or the downloader
 * cannot be created, the step logs the error and makes no state change.
 */
#include "assets/patch/FsmCreateDownloader.h"

#include <exception>

#include "assets/patch/FsmStartGame.h"
#include "assets/patch/PatchEventDefine.h"
#include "assets/patch/PatchOperation.h"
#include "core/log/Log.h"
#include "platform/pkg/PackageSystem.h"

namespace stalwyn {

namespace {
constexpr const char* kTag = "FsmCreateDownloader";
}

void FsmCreateDownloader::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "创建资源下载器！")) return;
    PatchOperation& patch = PatchOperation::Of(*_machine);
    const auto packageName = _machine->GetBlackboard<std::string>("PackageName");
    auto package = pkg::PackageSystem::GetPackage(packageName);
    if (!package) {
        Log::LogError(kTag, "package " + packageName + " does not exist");
        return;
    }
    package->UnloadAllAssetsAsync();
    std::shared_ptr<pkg::ResourceDownloader> downloader;
    try {
        downloader = package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3);
    } catch (const std::exception& e) {
        // Reached only by an answer out of turn, before the package is initialised.
        Log::LogError(kTag, e.what());
        return;
    }
    // Stored before the event goes out, because FsmDownloadPackageFiles picks the downloader up
    // from this key and the listener may answer at once.
    _machine->SetBlackboardValue("Downloader", downloader);

    if (downloader->TotalDownloadCount() == 0) {
        Log::LogInfo(kTag, "Not found any download files !");
        _machine->ChangeState<FsmStartGame>();
        return;
    }
    // Reached only with at least one file to fetch, so a start without downloads never reports
    // StartUpdate.
    patch.ReportMilestone(AssetMilestone::StartUpdate);
    PatchEventDefine::FoundUpdateFiles::SendEventMessage(downloader->TotalDownloadCount(),
                                                         downloader->TotalDownloadBytes());
}

}  // namespace stalwyn
