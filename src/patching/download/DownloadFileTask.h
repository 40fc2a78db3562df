#pragma once
// One file download: where from, where to (the full path is the task's key everywhere), how big,
// how much is on disk, its status and the failure of its last attempt. A plain record, always
// handed on as a copy.
#include <cstdint>
#include <optional>
#include <string>

namespace stalwyn {

enum class DownloadFileTaskStatus : int32_t {
    Clear = 0,            // absent from the service, or to be forgotten
    ReadyToDownload = 1,  // prepared and queued; in a request: download this file
    Downloading = 2,      // being fetched now
    Success = 3,          // the file on disk has exactly `size` bytes
    Cancelled = 4,        // known and prepared, not queued; in a request: register, or stop
    Error = 5,            // the last attempt failed
};

/// "Clear", "ReadyToDownload", … as the logs print it.
const char* DownloadFileTaskStatusName(DownloadFileTaskStatus status);

struct DownloadFileTask {
    DownloadFileTask() = default;
    DownloadFileTask(std::string url, std::string fullPath, int64_t size, int64_t currentSize,
                     DownloadFileTaskStatus status, std::optional<std::string> e)
        : url(std::move(url)), fullPath(std::move(fullPath)), size(size),
          currentSize(currentSize), status(status), e(std::move(e)) {}

    DownloadFileTask Copy() const { return *this; }

    std::string url;
    std::string fullPath;
    int64_t size = 0;
    int64_t currentSize = 0;
    DownloadFileTaskStatus status = DownloadFileTaskStatus::Clear;
    /// The failure of the last attempt, as text; none when there was none.
    std::optional<std::string> e;
};

}  // namespace stalwyn
