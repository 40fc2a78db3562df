/*
 * Turns a download status into its fixed name for the logs.
 */
#include "patching/download/DownloadFileTask.h"

namespace stalwyn {

const char* DownloadFileTaskStatusName(DownloadFileTaskStatus status) {
    switch (status) {
        case DownloadFileTaskStatus::Clear: return "Clear";
        case DownloadFileTaskStatus::ReadyToDownload: return "ReadyToDownload";
        case DownloadFileTaskStatus::Downloading: return "Downloading";
        case DownloadFileTaskStatus::Success: return "Success";
        case DownloadFileTaskStatus::Cancelled: return "Cancelled";
        case DownloadFileTaskStatus::Error: return "Error";
    }
    // Reached by a number cast to the enum that matches none of its entries; the returned literals
    // need no freeing.
    return "Unknown";
}

}  // namespace stalwyn
