/*
 * Takes the downloader from the blackboard and runs it inside a coroutine tied to the current
 * attempt. Success moves the machine on to FsmDownloadPackageOver, while a failure leaves it in
 * this step, waiting for the listener's answer. If no unused downloader is found, control goes
 * back to FsmCreateDownloader.
 */
#include "assets/patch/FsmDownloadPackageFiles.h"

#include <algorithm>

#include "assets/patch/FsmCreateDownloader.h"
#include "assets/patch/FsmDownloadPackageOver.h"
#include "assets/patch/PatchEventDefine.h"
#include "assets/patch/PatchOperation.h"
#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "platform/device/Application.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/pkg/bundles/ResourceDownloader.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "FsmDownloadPackageFiles";

// Used for the log line only. With persistent path /data, cache folder name cache and an empty
// package name, the parts join to /data/cache/Main/BundleFiles; an empty cache folder name is left
// out.
std::string CacheFolderText(const std::string& packageName) {
    std::string folder = engine::Application::persistentDataPath();
    if (!pkg::PackageSystem::cacheFolderName().empty())
        folder = PathTool::PathCombine(folder, pkg::PackageSystem::cacheFolderName());
    folder = PathTool::PathCombine(folder, packageName.empty() ? "Main" : packageName);
    folder = PathTool::PathCombine(folder, "BundleFiles");
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

// Status None means the download has not begun. The any_cast needs exactly the shared_ptr type
// FsmCreateDownloader stores and throws std::bad_any_cast for another.
std::shared_ptr<pkg::ResourceDownloader> FreshDownloader(const pkg::StateMachine& machine) {
    const std::any* value = machine.GetBlackboardValue("Downloader");
    if (value == nullptr) return nullptr;
    auto downloader = std::any_cast<std::shared_ptr<pkg::ResourceDownloader>>(*value);
    if (!downloader || downloader->status() != pkg::OperationStatus::None) return nullptr;
    return downloader;
}

}  // namespace

void FsmDownloadPackageFiles::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "开始下载资源文件！")) return;
    auto live = _attempt.Begin();
    _attempt.Run(Work(this, live), kTag);
}

engine::Routine FsmDownloadPackageFiles::Work(FsmDownloadPackageFiles* self,
                                              PatchAttempt::Live live) {
    pkg::StateMachine& machine = *self->_machine;
    PatchOperation* patch = &PatchOperation::Of(machine);
    const auto packageName = machine.GetBlackboard<std::string>("PackageName");
    Log::LogInfo(kTag, "下载资源存放路径 : " + CacheFolderText(packageName));

    auto downloader = FreshDownloader(machine);
    if (!downloader) {
        // A begin answered out of turn: the downloader is missing or has run already (a
        // download only runs once). A fresh one is made rather than waiting for nothing.
        Log::LogWarning(kTag, "no downloader ready to begin; creating a new one");
        machine.ChangeState<FsmCreateDownloader>();
        co_return;
    }

    // The failure is counted before the listener hears of it: its answer (a retry) cancels this
    // attempt on the spot, and this routine never resumes.
    auto failureReported = std::make_shared<bool>(false);
    // Both callbacks are set before BeginDownload so that an early error or progress report is not
    // missed.
    downloader->OnDownloadErrorCallback = [patch, live,
                                           failureReported](const pkg::DownloadError& error) {
        if (!*live) return;
        *failureReported = true;
        // NoteFailure decides whether this failure also counts as the UpdateFailed milestone; the
        // listener is told of the failed file either way.
        if (patch->NoteFailure("cannot download " + error.fileName + ": " + error.errorInfo))
            patch->ReportMilestone(AssetMilestone::UpdateFailed);
        PatchEventDefine::WebFileDownloadFailed::SendEventMessage(error);
    };
    downloader->OnDownloadProgressCallback = &PatchEventDefine::DownloadUpdate::SendEventMessage;
    self->_attempt.Hold(downloader);
    downloader->BeginDownload();
    co_await downloader->Task();

    if (downloader->status() == pkg::OperationStatus::Succeed) {
        machine.ChangeState<FsmDownloadPackageOver>();
        co_return;
    }
    // Covers a download that ended without success and without an error callback. When the
    // callback did run, the failure was handled there and must not be reported twice.
    if (!*failureReported)
        patch->ReportMilestone(AssetMilestone::UpdateFailed);
}

}  // namespace stalwyn
