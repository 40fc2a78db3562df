/*
 * Builds each patch message and sends it through the event bus on the caller's stack. Listeners
 * run before a send returns and may change the patch's step meanwhile, so a sender must not assume
 * afterwards that its step is still current.
 */
#include "assets/patch/PatchEventDefine.h"

#include "platform/pkg/events/EventBus.h"

namespace stalwyn {

// Carries no data: the message type alone tells which step failed, and the error text stays with
// the patch as its last failure.
void PatchEventDefine::InitializeFailed::SendEventMessage() {
    pkg::EventBus::SendMessage(InitializeFailed{});
}

void PatchEventDefine::PatchStepsChange::SendEventMessage(const std::string& tips) {
    PatchStepsChange msg;
    msg.Tips = tips;
    pkg::EventBus::SendMessage(msg);
}

void PatchEventDefine::PackageVersionRequestFailed::SendEventMessage() {
    pkg::EventBus::SendMessage(PackageVersionRequestFailed{});
}

void PatchEventDefine::UpdatePackageManifestSuccess::SendEventMessage(
    const std::string& packageName) {
    UpdatePackageManifestSuccess msg;
    msg.packageName = packageName;
    pkg::EventBus::SendMessage(msg);
}

void PatchEventDefine::PackageManifestUpdateFailed::SendEventMessage() {
    pkg::EventBus::SendMessage(PackageManifestUpdateFailed{});
}

void PatchEventDefine::FoundUpdateFiles::SendEventMessage(int32_t totalCount,
                                                          int64_t totalSizeBytes) {
    FoundUpdateFiles msg;
    msg.TotalCount = totalCount;
    msg.TotalSizeBytes = totalSizeBytes;
    pkg::EventBus::SendMessage(msg);
}

// Passes the counters on unchanged, so a record with 3 of 10 files arrives as 3 and 10. No
// percentage is computed, so a zero total needs no special case.
void PatchEventDefine::DownloadUpdate::SendEventMessage(const pkg::DownloadProgress& progress) {
    DownloadUpdate msg;
    msg.TotalDownloadCount = progress.totalDownloadCount;
    msg.CurrentDownloadCount = progress.currentDownloadCount;
    msg.TotalDownloadSizeBytes = progress.totalDownloadBytes;
    msg.CurrentDownloadSizeBytes = progress.currentDownloadBytes;
    pkg::EventBus::SendMessage(msg);
}

void PatchEventDefine::WebFileDownloadFailed::SendEventMessage(const pkg::DownloadError& error) {
    WebFileDownloadFailed msg;
    msg.FileName = error.fileName;
    msg.Error = error.errorInfo;
    pkg::EventBus::SendMessage(msg);
}

}  // namespace stalwyn
