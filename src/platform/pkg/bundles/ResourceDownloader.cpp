/*
 * Runs a list of bundle downloads as one operation that is polled from the frame loop. Each update
 * first collects finished fetches, then fills free slots from the list, and last reports to
 * listeners. The cursor into the list only moves forward, so a file is started or skipped once,
 * and retries stay inside its fetch.
 */
#include "platform/pkg/bundles/ResourceDownloader.h"

#include "platform/pkg/operations/OperationSystem.h"

namespace stalwyn::pkg {

// Limits below 1 become 1: with no slots nothing would start and the operation would never end.
// The second limit counts all tries, so 3 means main, fallback, main.
ResourceDownloader::ResourceDownloader(std::shared_ptr<const BundleStore> store,
                                       std::vector<BundleEntry> files, int downloadingMaxNumber,
                                       int failedTryAgain)
    : store_(std::move(store)),
      files_(std::move(files)),
      maxNumber_(downloadingMaxNumber < 1 ? 1 : downloadingMaxNumber),
      attempts_(failedTryAgain < 1 ? 1 : failedTryAgain) {
    for (const auto& f : files_) totalBytes_ += f.size;
}

ResourceDownloader::~ResourceDownloader() {
    // Destroying a slot destroys its fetch, whose destructor cancels the transfer.
    active_.clear();
}

void ResourceDownloader::BeginDownload() {
    OperationSystem::StartOperation(shared_from_this());
}

DownloadProgress ResourceDownloader::Snapshot() const {
    return DownloadProgress{TotalDownloadCount(), finishedCount_, totalBytes_, finishedBytes_};
}

void ResourceDownloader::InternalUpdate() {
    // Collect finished transfers first; callbacks run at the end, when the state is settled,
    // because a listener may start another download or cancel this one.
    bool progressed = false;
    const BundleEntry* failedFile = nullptr;
    std::string failedError;
    for (auto it = active_.begin(); it != active_.end();) {
        it->fetch->Update();
        if (!it->fetch->isDone()) {
            ++it;
            continue;
        }
        if (!it->fetch->succeeded()) {
            // Stop at the first failure; the failed slot stays in the list until the clear below.
            failedFile = &files_[it->index];
            failedError = it->fetch->error();
            break;
        }
        ++finishedCount_;
        finishedBytes_ += files_[it->index].size;
        progressed = true;
        it = active_.erase(it);
    }
    if (failedFile == nullptr) {
        while (static_cast<int>(active_.size()) < maxNumber_ && next_ < files_.size()) {
            const size_t index = next_++;
            // Another load may have brought the file meanwhile.
            if (store_->IsCached(files_[index])) {
                ++finishedCount_;
                finishedBytes_ += files_[index].size;
                progressed = true;
                continue;
            }
            // The body is not kept in memory, since only the cached file matters here.
            Slot slot{index, store_->MakeFetch(files_[index], attempts_, false)};
            slot.fetch->Start();
            active_.push_back(std::move(slot));
        }
    }
    // Progress goes by bytes: 100 of 400 gives 0.25. A list whose sizes sum to 0 goes by file
    // count instead.
    if (totalBytes_ > 0)
        SetProgress(static_cast<float>(static_cast<double>(finishedBytes_) /
                                       static_cast<double>(totalBytes_)));
    else if (!files_.empty())
        SetProgress(static_cast<float>(finishedCount_) / static_cast<float>(files_.size()));

    // A listener may drop the last outside reference, so hold one until this update returns.
    auto keep = shared_from_this();
    if (progressed && OnDownloadProgressCallback) OnDownloadProgressCallback(Snapshot());
    if (isDone()) return;  // cancelled by the progress listener
    if (failedFile != nullptr) {
        const DownloadError error{failedFile->file, failedError};
        active_.clear();  // stops the other transfers
        if (OnDownloadErrorCallback) OnDownloadErrorCallback(error);
        Fail(error.fileName + ": " + error.errorInfo);
        if (OnDownloadOverCallback) OnDownloadOverCallback(false);
        return;
    }
    // An empty list succeeds here on its first update.
    if (active_.empty() && next_ >= files_.size()) {
        Succeed();
        if (OnDownloadOverCallback) OnDownloadOverCallback(true);
    }
}

void ResourceDownloader::InternalAbort() {
    active_.clear();
}

}  // namespace stalwyn::pkg
