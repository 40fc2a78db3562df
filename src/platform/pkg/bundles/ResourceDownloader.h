#pragma once
// Downloads the bundle files that a package's cache lacks for some tags or some asset locations:
// at most `downloadingMaxNumber` files at once, each tried up to `failedTryAgain` times
// (main URL, then fallback, alternating). Every file is checked against the manifest's size and
// SHA-256 before it is cached; a file that fails all its attempts fails the download: the error
// callback names it, the transfers still running are stopped, and the download ends failed.
//
// The counts and bytes are known at creation. Callbacks run on the main thread, in the frame
// loop: progress after each finished file, then on failure the error callback, and finally the
// over callback (after the status is set).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pkg/bundles/BundleStore.h"
#include "platform/pkg/bundles/FileFetch.h"
#include "platform/pkg/operations/PackageOperation.h"

namespace stalwyn::pkg {

struct DownloadProgress {
    int32_t totalDownloadCount = 0;
    int32_t currentDownloadCount = 0;
    int64_t totalDownloadBytes = 0;
    int64_t currentDownloadBytes = 0;
};

struct DownloadError {
    std::string fileName;
    std::string errorInfo;
};

class ResourceDownloader final : public PackageOperation {
public:
    ResourceDownloader(std::shared_ptr<const BundleStore> store, std::vector<BundleEntry> files,
                       int downloadingMaxNumber, int failedTryAgain);
    ~ResourceDownloader() override;

    int32_t TotalDownloadCount() const { return static_cast<int32_t>(files_.size()); }
    int64_t TotalDownloadBytes() const { return totalBytes_; }
    int32_t CurrentDownloadCount() const { return finishedCount_; }
    int64_t CurrentDownloadBytes() const { return finishedBytes_; }
    const std::vector<BundleEntry>& files() const { return files_; }

    std::function<void(const DownloadProgress&)> OnDownloadProgressCallback;
    std::function<void(const DownloadError&)> OnDownloadErrorCallback;
    std::function<void(bool succeed)> OnDownloadOverCallback;

    /// Starts the download (in the operation system); later calls do nothing.
    void BeginDownload();
    /// Stops the transfers; the download ends failed with "aborted" and no callbacks.
    void CancelDownload() { Abort(); }

protected:
    void InternalUpdate() override;
    void InternalAbort() override;

private:
    struct Slot {
        size_t index;
        std::unique_ptr<FileFetch> fetch;
    };
    DownloadProgress Snapshot() const;

    std::shared_ptr<const BundleStore> store_;
    std::vector<BundleEntry> files_;
    int maxNumber_;
    int attempts_;
    int64_t totalBytes_ = 0;
    size_t next_ = 0;
    int32_t finishedCount_ = 0;
    int64_t finishedBytes_ = 0;
    std::vector<Slot> active_;
};

}  // namespace stalwyn::pkg
