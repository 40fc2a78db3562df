/*
 * Downloads files one by one on a worker thread, fed by a queue of paths and a table of task
 * entries, both guarded by sync_. SendDownloadTasks registers requests in allTasks and queues
 * those to fetch; NewThreadFunction pops a path, marks it Downloading and runs DownloadOneFile,
 * whose FileSink writes the blocks. A running file is stopped through its entry's status, which
 * the sink reads between blocks. NotifyStatus updates an entry and tells the listener. Methods
 * that hold sync_ call others that lock it again, so it has to stay recursive.
 */
#include "patching/download/WebRequestAgent.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/log/Log.h"

namespace stalwyn {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "WebRequestAgent";
using Status = DownloadFileTaskStatus;

// Length of a regular file, or none when there is no such file.
std::optional<int64_t> FileLength(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<int64_t>(size);
}

// A failure to remove is ignored, and a file that is not there is no error.
void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

// The thread starts in the body, once listener_ and timeouts_ are set, because it uses the agent
// at once. The listener is held by reference and called from the worker too, so it must outlive
// the agent.
WebRequestAgent::WebRequestAgent(IAgentListener& listener, HttpGetTimeouts timeouts)
    : listener_(listener), timeouts_(timeouts) {
    worker_ = std::thread([this] { NewThreadFunction(); });
}

// Release clears the tasks and sets needClose; abort_ ends a transfer that is waiting for data and
// so would not reach the sink's own check. sync_ is let go before the join, as the worker needs it
// to finish.
WebRequestAgent::~WebRequestAgent() {
    {
        std::lock_guard lock(sync_);
        if (!needClose) Release();
    }
    abort_.store(true, std::memory_order_relaxed);
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Files still queued when the worker ended are not coming.
    for (const auto& [path, job] : downloads_) job.Finish();
}

// DownloadOneFile reads the value once per file, so a change reaches the next file and not the one
// being fetched.
void WebRequestAgent::SetTimeouts(HttpGetTimeouts timeouts) {
    std::lock_guard lock(sync_);
    timeouts_ = timeouts;
}

// Sets status and currentSize from the length on disk and leaves the reporting to the caller. With
// size 5000 and lengths that reach kLeastResumeSize, 5000 bytes give Success, 3000 give
// ReadyToDownload to resume from 3000, and 6000 are deleted for a start from 0. A file shorter
// than kLeastResumeSize is deleted too.
void WebRequestAgent::PrepareTask(DownloadFileTask& task) {
    task.e.reset();
    const std::optional<int64_t> length = FileLength(task.fullPath);
    if (!length) {
        task.currentSize = 0;
        task.status = Status::ReadyToDownload;
        return;
    }
    if (*length >= kLeastResumeSize && *length <= task.size) {
        task.currentSize = *length;
        task.status = *length == task.size ? Status::Success : Status::ReadyToDownload;
        return;
    }
    task.currentSize = 0;
    task.status = Status::ReadyToDownload;
    RemoveFile(task.fullPath);
}

// Called with sync_ held. A path can stand in the queue twice, for instance when it is cancelled
// and asked for again, but it has at most one job. The worker skips a queue entry whose task is no
// longer ReadyToDownload.
void WebRequestAgent::Enqueue(const std::string& fullPath) {
    tasksQueue.push_back(fullPath);
    // A reply from the content host: outside work, awaited in real time on fixed steps.
    if (!downloads_.contains(fullPath)) {
        auto job = engine::BackgroundWork::Begin(engine::BackgroundWork::Kind::Outside, "the download of " + fullPath);
        if (job.tracked()) downloads_.emplace(fullPath, std::move(job));
    }
}

// Moves the job to the worker, which can then finish it without the lock. A path with no tracked
// job, such as the second queue entry of the same path, gives an empty one.
engine::BackgroundWork::Job WebRequestAgent::TakeJob(const std::string& fullPath) {
    const auto found = downloads_.find(fullPath);
    if (found == downloads_.end()) return {};
    auto job = std::move(found->second);
    downloads_.erase(found);
    return job;
}

// The whole list is applied under one lock, so the worker cannot act on half of it. A path listed
// twice meets, on its second turn, the entry left by the first.
void WebRequestAgent::SendDownloadTasks(const std::vector<DownloadFileTask>& tasks) {
    std::lock_guard lock(sync_);
    if (needClose) {
        Log::LogError(kTag, "SendDownloadTasks agent released!");
        wake_.notify_all();
        return;
    }
    for (const DownloadFileTask& request : tasks) {
        const std::string& path = request.fullPath;
        auto found = allTasks.find(path);
        if (found == allTasks.end()) {
            DownloadFileTask copy = request.Copy();
            switch (request.status) {
                case Status::Clear:
                    Log::LogError(kTag, "SendDownloadTasks task not found!");
                    break;
                case Status::ReadyToDownload:
                case Status::Cancelled: {
                    PrepareTask(copy);
                    // Read now, because the move below empties copy.
                    const bool ready = copy.status == Status::ReadyToDownload;
                    // The entry must be in the table before NotifyStatus, which looks the path up
                    // and does not tell the listener of one it cannot find.
                    allTasks[path] = std::move(copy);
                    NotifyStatus(path, Status::ReadyToDownload, std::nullopt);
                    if (!ready)
                        NotifyStatus(path, Status::Success, std::nullopt);
                    else if (request.status == Status::ReadyToDownload)
                        Enqueue(path);
                    else
                        NotifyStatus(path, Status::Cancelled, std::nullopt);
                    break;
                }
                default:
                    break;
            }
            continue;
        }

        DownloadFileTask& entry = found->second;
        entry.url = request.url;  // the entry keeps its size
        // Kept because PrepareTask overwrites entry.status, while the branches below depend on the
        // state before it.
        const Status was = entry.status;
        switch (request.status) {
            case Status::Clear:
                // An entry marked Downloading must stay while the worker uses it; DownloadOneFile
                // removes it after closing the file. Otherwise NotifyStatus erases it here, and
                // `entry` must not be used afterwards.
                if (was == Status::Downloading)
                    entry.status = Status::Clear;  // the worker stops at its next check
                else
                    NotifyStatus(path, Status::Clear, std::nullopt);
                break;
            case Status::ReadyToDownload:
            case Status::Cancelled:
                // Asking again for a running download changes nothing. A cancel only marks the
                // entry, and the sink acts on it after writing its next block.
                if (was == Status::Downloading) {
                    if (request.status == Status::Cancelled) entry.status = Status::Cancelled;
                } else if (was == Status::Clear) {
                    // A clear is pending for a running download: nothing to do.
                } else if (was == Status::ReadyToDownload ||
                           request.status == Status::Cancelled) {
                    // Queued already, or to be registered without downloading.
                    PrepareTask(entry);
                    // If the file on disk is already complete, even a Cancelled request ends in
                    // Success.
                    if (entry.status == Status::Success) {
                        NotifyStatus(path, Status::Success, std::nullopt);
                    } else if (request.status == Status::Cancelled) {
                        entry.status = Status::Cancelled;
                        NotifyStatus(path, Status::Cancelled, std::nullopt);
                    } else if (was != Status::ReadyToDownload) {
                        NotifyStatus(path, Status::ReadyToDownload, std::nullopt);
                        Enqueue(path);
                    }
                } else {
                    // Success, Cancelled or Error, asked to download.
                    PrepareTask(entry);
                    // A task that failed at 3000 of 5000 bytes is queued again to resume there,
                    // provided 3000 reaches kLeastResumeSize. A complete file still in place is
                    // only reported.
                    if (entry.status == Status::ReadyToDownload) {
                        NotifyStatus(path, Status::ReadyToDownload, std::nullopt);
                        Enqueue(path);
                    } else {
                        NotifyStatus(path, Status::Success, std::nullopt);
                    }
                }
                break;
            default:
                break;
        }
    }
    wake_.notify_all();
}

void WebRequestAgent::Release() {
    std::lock_guard lock(sync_);
    // Copies are gathered first, because clearing a task can erase it from allTasks, which would
    // break a loop over that map.
    std::vector<DownloadFileTask> clears;
    clears.reserve(allTasks.size());
    for (const auto& [path, task] : allTasks) {
        DownloadFileTask copy = task.Copy();
        copy.status = Status::Clear;
        clears.push_back(std::move(copy));
    }
    SendDownloadTasks(clears);
    // Set after the clears, since SendDownloadTasks refuses every list once it is set. Paths left
    // in the queue no longer have a ReadyToDownload entry, so the worker skips them and then ends.
    needClose = true;
    wake_.notify_all();
}

void WebRequestAgent::NotifyStatus(const std::string& fullPath, DownloadFileTaskStatus status,
                                   std::optional<std::string> failure) {
    const char* name = DownloadFileTaskStatusName(status);
    if (status == Status::Error) {
        if (failure)
            Log::LogErrorFormat(kTag, "fullPath = {0}, status = {1}, exception = {2}", fullPath,
                                name, *failure);
        else
            Log::LogErrorFormat(kTag, "fullPath = {0}, status = {1}", fullPath, name);
    } else {
        Log::LogInfoFormat(kTag, "fullPath = {0}, status = {1}", fullPath, name);
    }

    // Held across the change and the listener's call, so reports arrive in the order of the
    // changes.
    std::lock_guard lock(sync_);
    auto found = allTasks.find(fullPath);
    if (found == allTasks.end()) {
        if (failure)
            Log::LogErrorFormat(
                kTag, "NotifyStatus  task not found fullPath = {0}, status = {1}, exception = {2}",
                fullPath, name, *failure);
        else
            Log::LogErrorFormat(kTag, "NotifyStatus  task not found fullPath = {0}, status = {1}",
                                fullPath, name);
        return;
    }
    if (status != Status::Clear) {
        found->second.e = std::move(failure);
        found->second.status = status;
        listener_.NotifyStatus(found->second);
        return;
    }
    // Clear means forget: the entry is erased before the listener hears of it, and a moved-out
    // copy carries the report.
    DownloadFileTask forgotten = std::move(found->second);
    allTasks.erase(found);
    forgotten.status = Status::Clear;
    listener_.NotifyStatus(forgotten);
}

// The listener is called after the lock taken here is released, and is told even when the path has
// no entry.
void WebRequestAgent::NotifyProgress(const std::string& fullPath, int64_t completedSize) {
    {
        std::lock_guard lock(sync_);
        auto found = allTasks.find(fullPath);
        if (found != allTasks.end())
            found->second.currentSize = completedSize;
        else
            Log::LogErrorFormat(kTag, "NotifyProgress  task not found {0} {1}", fullPath,
                                completedSize);
    }
    listener_.NotifyProgress(fullPath, completedSize);
}

void WebRequestAgent::NewThreadFunction() {
    for (;;) {
        std::string path;
        std::string url;
        int64_t size = 0;
        engine::BackgroundWork::Job job;
        {
            std::unique_lock lock(sync_);
            // needClose is tested only when the queue is empty, so paths left after Release are
            // still popped and their jobs finished. The wait gives up one level of sync_, so the
            // lock must not be held twice here.
            while (tasksQueue.empty()) {
                if (needClose) return;
                wake_.wait(lock);
            }
            path = std::move(tasksQueue.front());
            tasksQueue.pop_front();
            job = TakeJob(path);
            auto found = allTasks.find(path);
            // Cleared, cancelled or finished since it was queued.
            if (found == allTasks.end() || found->second.status != Status::ReadyToDownload) {
                job.Finish();
                continue;
            }
            // Copied so that the download runs without the lock, while a later request may replace
            // the entry's URL.
            url = found->second.url;
            size = found->second.size;
            // Done under the same lock as the check above, so no cancel can slip in between.
            NotifyStatus(path, Status::Downloading, std::nullopt);
        }
        DownloadOneFile(path, url, size);
        job.Finish();
    }
}

// Appends the body of one attempt to the file, reporting each block and checking between blocks
// whether the task was stopped.
class WebRequestAgent::FileSink : public HttpBodySink {
public:
    // The strings and the file pointer refer to variables of DownloadOneFile, so the sink must not
    // outlive that call. With from 1000 and size 5000, need is 4000.
    FileSink(WebRequestAgent& agent, const std::string& path, const std::string& url,
             std::FILE*& file, int64_t from, int64_t size)
        : agent_(agent), path_(path), url_(url), file_(file), from(from), size_(size),
          need(size - from) {}

    bool OnHead(const HttpGetHead& head) override {
        // Only a resume needs these checks. From 1000, a Content-Range starting at 1000 is
        // accepted and one starting at 0 is refused. Without that header, a 206 counts as
        // honoured, and another status means the whole file is coming.
        if (from > 0) {
            const bool ranged = head.contentRange.has_value();
            const bool matches = ranged && head.contentRange->first == from;
            if (ranged && !matches) {
                failure = "The answer's Content-Range does not start at the resume point";
                rangeMismatch = true;
                return false;
            }
            if (!ranged && head.status != 206) {
                // The server sent the whole file: the partial one is discarded.
                std::FILE* fresh = std::freopen(path_.c_str(), "wb", file_);
                // Stored before the null test: freopen closes the old stream even when it fails,
                // and DownloadOneFile must not close it a second time.
                file_ = fresh;
                if (fresh == nullptr) {
                    failure = "Cannot rewrite the file " + path_;
                    return false;
                }
                Log::LogWarningFormat(kTag, "DownloadOneFile {0} range not honoured, fetching whole",
                                      url_);
                from = 0;
                need = size_;
                agent_.NotifyProgress(path_, 0);
            }
        }
        Log::LogInfoFormat(kTag,
                           "DownloadOneFile url = {0} filesize = {1}, range = {2}-{3}, "
                           "needDownloadSize = {4}",
                           url_, size_, from, size_ - 1, need);
        return true;
    }

    bool OnBlock(const char* data, size_t bytes) override {
        // Flushed for each block, so the size reported next does not run ahead of what has left
        // the stdio buffer.
        if (std::fwrite(data, 1, bytes, file_) != bytes || std::fflush(file_) != 0) {
            failure = "Cannot write the file " + path_;
            return false;
        }
        received += static_cast<int64_t>(bytes);
        agent_.NotifyProgress(path_, from + received);
        // With need 4000, blocks of 3000 and 1000 meet it exactly and the transfer goes on; 10
        // bytes more make 4010 and stop it. The stop checks below apply only while bytes are still
        // missing.
        if (received > need) return false;  // overlong: nothing more is wanted
        if (received == need) return true;  // let the body end, so an overlong one shows
        std::lock_guard lock(agent_.sync_);
        if (agent_.needClose) {
            stoppedEarly = true;
            return false;
        }
        auto found = agent_.allTasks.find(path_);
        if (found == agent_.allTasks.end()) {
            Log::LogErrorFormat(kTag, "DownloadOneFile task not found {0}", path_);
            stoppedEarly = true;
            return false;
        }
        if (found->second.status == Status::Cancelled) {
            stoppedEarly = true;
            return false;
        }
        if (found->second.status == Status::Clear) {
            stoppedEarly = true;
            // Makes DownloadOneFile send Clear after it has reported Cancelled.
            cleared = true;
            return false;
        }
        return true;
    }

    WebRequestAgent& agent_;
    const std::string& path_;
    const std::string& url_;
    std::FILE*& file_;
    int64_t from;
    int64_t size_;
    // Kept equal to size_ - from; OnHead changes both when the server sends the whole file.
    int64_t need;
    int64_t received = 0;
    bool stoppedEarly = false;
    bool cleared = false;
    bool rangeMismatch = false;
    std::optional<std::string> failure;
};

void WebRequestAgent::DownloadOneFile(const std::string& fullPath, const std::string& url,
                                      int64_t size) {
    // The file to append to.
    std::FILE* file = nullptr;
    int64_t length = 0;
    {
        std::error_code ec;
        // Measured again, because the file may have changed while the path was queued.
        const std::optional<int64_t> existing = FileLength(fullPath);
        if (!existing) {
            const fs::path parent = fs::path(fullPath).parent_path();
            if (!parent.empty()) fs::create_directories(parent, ec);
            file = std::fopen(fullPath.c_str(), "wb");
        } else if (*existing > size) {
            RemoveFile(fullPath);
            file = std::fopen(fullPath.c_str(), "wb");
        } else {
            file = std::fopen(fullPath.c_str(), "ab");
            length = *existing;
        }
        if (file == nullptr) {
            NotifyStatus(fullPath, Status::Error, "Cannot open the file " + fullPath);
            return;
        }
    }
    // Nothing is missing, and a range from size to size - 1 would be invalid. A task of size 0
    // also ends here, with an empty file.
    if (length == size) {
        std::fclose(file);
        NotifyStatus(fullPath, Status::Success, std::nullopt);
        return;
    }

    HttpGetRequest request;
    request.url = url;
    // Both ends are inclusive: with 1000 of 5000 bytes on disk this asks for 1000-4999.
    request.range = std::make_pair(length, size - 1);
    request.bufferSize = kReadBufferSize;
    request.abort = &abort_;
    {
        std::lock_guard lock(sync_);
        request.timeouts = timeouts_;
    }
    FileSink sink(*this, fullPath, url, file, length, size);
    thread_local HttpGetSession session;  // the worker keeps its connection between files
    const HttpGetResult result = session.Get(request, sink);
    // Closed before the final status is reported, so a listener that acts on Success does not find
    // it still open here. It is null when the sink could not reopen it.
    if (file != nullptr) std::fclose(file);

    if (!result.answered) {
        // No usable answer: a refused connection, an error status, a request time-out.
        Log::LogErrorFormat(kTag, "url {0}", url);
        NotifyStatus(fullPath, Status::Error, result.error);
        return;
    }
    // The sink's message comes first, because a request stopped by the sink carries no error text
    // of its own.
    std::optional<std::string> failure = sink.failure;
    if (!failure && result.outcome == HttpGetResult::Outcome::Failed) failure = result.error;

    // Neither an overlong file nor a partial one that the server did not continue at the right
    // place can be resumed, so it is deleted and the next attempt starts from 0.
    if (sink.rangeMismatch || sink.received > sink.need) {
        RemoveFile(fullPath);
        NotifyProgress(fullPath, 0);
        NotifyStatus(fullPath, Status::Error, failure);
    } else if (sink.received == sink.need) {
        // The byte count decides, not the outcome of the transfer: a time-out after the last
        // expected byte still ends in Success.
        NotifyStatus(fullPath, Status::Success, std::nullopt);
    } else if (sink.stoppedEarly) {
        NotifyStatus(fullPath, Status::Cancelled, std::nullopt);
    } else {
        // A body that simply ended too soon has no failure; the partial file stays.
        NotifyStatus(fullPath, Status::Error, failure);
    }
    // Comes last, because it erases the entry that the reports above need.
    if (sink.cleared) NotifyStatus(fullPath, Status::Clear, std::nullopt);
}

}  // namespace stalwyn
