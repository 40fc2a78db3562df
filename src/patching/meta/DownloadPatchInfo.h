#pragma once
// One patch volume to fetch: where from (one base address per download server), where to, its
// name, size and SHA-256, and whether it still has to be downloaded. The update state fills it on
// a pool thread; the download states read it on the main thread through the read-only view.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stalwyn {

class ReadOnlyDownloadPatchInfo;

class DownloadPatchInfo : public std::enable_shared_from_this<DownloadPatchInfo> {
public:
    /// A view that follows later changes of this record; the record must be held by a shared_ptr.
    ReadOnlyDownloadPatchInfo AsReadOnly() const;

    std::vector<std::string> urls;
    std::string fullpath;
    std::string filename;
    int64_t size = 0;
    std::string sha256;
    bool needDownload = false;
};

class ReadOnlyDownloadPatchInfo {
public:
    explicit ReadOnlyDownloadPatchInfo(std::shared_ptr<const DownloadPatchInfo> data)
        : data_(std::move(data)) {}

    const std::vector<std::string>& urls() const { return data_->urls; }
    const std::string& fullpath() const { return data_->fullpath; }
    const std::string& filename() const { return data_->filename; }
    int64_t size() const { return data_->size; }
    const std::string& sha256() const { return data_->sha256; }
    bool needDownload() const { return data_->needDownload; }

private:
    std::shared_ptr<const DownloadPatchInfo> data_;
};

inline ReadOnlyDownloadPatchInfo DownloadPatchInfo::AsReadOnly() const {
    return ReadOnlyDownloadPatchInfo(shared_from_this());
}

}  // namespace stalwyn
