#pragma once
// The download service's agent: resumable downloads of files over HTTP range requests, strictly
// one at a time on its own worker thread, in the order they were queued.
//
// It keeps its own table of task records (copies, keyed by full path) and a queue of paths. A
// request list is applied under the agent's lock by the request × entry-status table of
// SendDownloadTasks; every status change and every written block is reported to the listener.
// A partial file of at least 0x40000 bytes is kept and resumed with a range request; a resumed
// answer must be a 206 (or carry a Content-Range) starting at the resume point, otherwise the
// partial file is discarded and the file is fetched whole.
//
// Lock order: the agent's lock, then the listener's locks. The lock is re-entrant: reports made
// under it take it again.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "patching/download/HttpGet.h"
#include "platform/engine/BackgroundWork.h"
#include "patching/download/IAgent.h"

namespace stalwyn {

class WebRequestAgent : public IAgent {
public:
    /// Smallest partial file kept for resuming.
    static constexpr int64_t kLeastResumeSize = 0x40000;
    /// Receive buffer of one file attempt.
    static constexpr long kReadBufferSize = 0xA00000;

    /// Starts the worker thread.
    WebRequestAgent(IAgentListener& listener, HttpGetTimeouts timeouts = {});
    /// Releases (when not yet released), abandons a running request and joins the worker.
    ~WebRequestAgent() override;

    void SendDownloadTasks(const std::vector<DownloadFileTask>& tasks) override;
    void Release() override;

    void SetTimeouts(HttpGetTimeouts timeouts);

private:
    // Decides how much of the file is already there: sets currentSize, e and status.
    static void PrepareTask(DownloadFileTask& task);
    void NotifyStatus(const std::string& fullPath, DownloadFileTaskStatus status,
                      std::optional<std::string> failure);
    void NotifyProgress(const std::string& fullPath, int64_t completedSize);
    void NewThreadFunction();
    void DownloadOneFile(const std::string& fullPath, const std::string& url, int64_t size);
    void Enqueue(const std::string& fullPath);
    /// The queued file's job for a fixed-step frame loop (empty when none was taken).
    engine::BackgroundWork::Job TakeJob(const std::string& fullPath);

    class FileSink;

    IAgentListener& listener_;
    std::recursive_mutex sync_;
    std::condition_variable_any wake_;
    std::deque<std::string> tasksQueue;
    std::unordered_map<std::string, DownloadFileTask> allTasks;
    // What a fixed-step frame loop waits for: one job per queued file, finished once its download
    // ended and its last status was reported.
    std::unordered_map<std::string, engine::BackgroundWork::Job> downloads_;
    bool needClose = false;
    HttpGetTimeouts timeouts_;
    // Abandons a running request at once; set only when the agent is destroyed.
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace stalwyn
