#pragma once
// The download service of the content updates. Two halves:
//  - small blocking text downloads (version, patch and app-update metadata), run by callers on
//    pool threads; a reply must declare its length and may hold at most 4 MiB;
//  - resumable file downloads through the one agent (WebRequestAgent), one file at a time on
//    its worker thread, with a registry of task records the update flows poll for progress and a
//    pending result per batch that completes once none of its files is queued or downloading.
//
// Nothing here raises to its callers: small downloads give none after a log line, file
// downloads end in a task status. The service lives for the process; Release stops it.
//
// Lock order: the agent's lock, then the status lock, then the registry lock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "patching/download/DownloadFileTask.h"
#include "patching/download/HttpGet.h"
#include "patching/download/PendingBatch.h"

namespace stalwyn {

class AppUpdateMeta;
class LayerVersion;
class PatchMeta;

class DownloadService {
public:
    /// Largest reply DownloadSmall accepts.
    static constexpr int64_t kMaxSmallDownload = 4 * 1024 * 1024;

    DownloadService() = delete;

    /// Blocking GET of a small text: the body, decoded as UTF-8, or none.
    static std::optional<std::string> DownloadSmall(const std::string& url);

    // Metadata over DownloadSmall: none after a log line when the body is missing or unusable.
    static std::shared_ptr<LayerVersion> DownloadVersionMeta(const std::string& url);
    static std::shared_ptr<PatchMeta> DownloadPatchMeta(const std::string& url,
                                                        const std::string& resName,
                                                        const std::string& branch);
    static std::shared_ptr<AppUpdateMeta> DownloadAppUpdateMeta(const std::string& url);

    /// Hands a batch of requests (statuses Clear, ReadyToDownload or Cancelled only) to the
    /// agent. The result completes with a copy of the list, in order, each task carrying the
    /// registry's final status, bytes on disk and failure; a refused list completes at once with
    /// none.
    static PendingBatch SetDownloadTaskAsync(const std::vector<DownloadFileTask>& tasks);
    /// Copies currentSize, status and e from the registry into each task; a path the registry
    /// does not hold reads as Clear with 0 bytes.
    static void GetDownloadProgress(std::vector<DownloadFileTask>& tasks);

    // Reports of the agent.
    static void NotifyStatus(const DownloadFileTask& task);
    static void NotifyProgress(const std::string& fullPath, int64_t completedSize);

    /// Empties the registry.
    static void ClearDownloadTasks();
    /// Stops small downloads and releases the agent: later requests are refused.
    static void Release();

    /// The request and read time-outs of every later request (10 s each by default).
    static void SetTimeouts(HttpGetTimeouts timeouts);
    static HttpGetTimeouts Timeouts();
};

}  // namespace stalwyn
