/*
 * Keeps the registry of file downloads and tells callers when a whole batch has settled.
 * SetDownloadTaskAsync passes the tasks to the agent and stores a waiter; the agent reports back
 * through ServiceListener into NotifyStatus and NotifyProgress, which update the registry by full
 * path. After a status change, every waiting batch is compared with the registry and the settled
 * ones get their promise fulfilled. DownloadSmall bypasses all this and fetches a reply into
 * memory on the calling thread. Where both locks are needed, syncStatus is taken before
 * registryLock.
 */
#include "patching/download/DownloadService.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/log/Log.h"
#include "patching/download/WebRequestAgent.h"

namespace stalwyn {

namespace {

constexpr std::string_view kTag = "DownloadService";
constexpr std::string_view kSmallTag = "NurvoHttpDownLoadHelper";
using Status = DownloadFileTaskStatus;

class ServiceListener : public IAgentListener {
public:
    void NotifyStatus(const DownloadFileTask& task) override { DownloadService::NotifyStatus(task); }
    void NotifyProgress(const std::string& fullPath, int64_t completedSize) override {
        DownloadService::NotifyProgress(fullPath, completedSize);
    }
};

// A batch waiting for its files to settle.
struct Waiter {
    DownloadTaskList list;
    std::promise<std::shared_ptr<const DownloadTaskList>> promise;
};

struct State {
    State() : agent(std::make_unique<WebRequestAgent>(listener)) {}

    // Set by Release and not cleared again; from then on small downloads return nothing.
    std::atomic<bool> bGameOver{false};
    std::mutex timeoutsLock;
    HttpGetTimeouts timeouts;
    std::mutex syncStatus;  // orders status changes against the batch checks
    std::vector<std::unique_ptr<Waiter>> waiters;
    std::mutex registryLock;
    std::unordered_map<std::string, DownloadFileTask> downloadTasks;
    ServiceListener listener;
    // Last, so it goes first: its worker reports into the fields above until it is joined.
    std::unique_ptr<WebRequestAgent> agent;
};

// Lets Release find out whether the state exists without creating it, and the agent with it,
// through S().
std::atomic<bool> g_started{false};

State& S() {
    static State state;
    g_started.store(true, std::memory_order_relaxed);
    return state;
}

// Clear, Success, Cancelled and Error all count as settled, so a failed file does not hold its
// batch back. An empty list is settled too.
bool Unsettled(const DownloadTaskList& list) {
    return std::any_of(list.begin(), list.end(), [](const DownloadFileTask& task) {
        return task.status == Status::ReadyToDownload || task.status == Status::Downloading;
    });
}

// Under syncStatus: completes every batch whose files have all settled.
void CompleteSettledBatches(State& s) {
    auto& waiters = s.waiters;
    for (auto it = waiters.begin(); it != waiters.end();) {
        // Refreshes the batch's own copy from the registry, which takes registryLock; the caller
        // must not hold that lock.
        DownloadService::GetDownloadProgress((*it)->list);
        if (Unsettled((*it)->list)) {
            ++it;
            continue;
        }
        (*it)->promise.set_value(std::make_shared<const DownloadTaskList>(std::move((*it)->list)));
        it = waiters.erase(it);
    }
}

// Collects a small reply into a buffer of exactly its declared length.
class SmallSink : public HttpBodySink {
public:
    explicit SmallSink(const std::atomic<bool>& gameOver) : gameOver_(gameOver) {}

    // The declared length is checked before any body arrives, as it sizes the buffer and later
    // proves the reply complete.
    bool OnHead(const HttpGetHead& head) override {
        if (!head.contentLength) {
            failure = "The reply declares no content length";
            return false;
        }
        if (*head.contentLength > DownloadService::kMaxSmallDownload) {
            failure = "The reply of " + std::to_string(*head.contentLength) +
                      " bytes is larger than " +
                      std::to_string(DownloadService::kMaxSmallDownload);
            return false;
        }
        length = *head.contentLength;
        buffer.reserve(static_cast<size_t>(length));
        return true;
    }
    bool OnBlock(const char* data, size_t size) override {
        // With 10 bytes declared and 8 collected, a block of 4 makes 12 and ends the download
        // before it is appended.
        if (static_cast<int64_t>(buffer.size() + size) > length) {
            failure = "The reply is longer than its declared length";
            return false;
        }
        buffer.append(data, size);
        if (gameOver_.load()) {
            stopped = true;
            return false;
        }
        return true;
    }

    const std::atomic<bool>& gameOver_;
    int64_t length = -1;
    std::string buffer;
    bool stopped = false;
    std::optional<std::string> failure;
};

}  // namespace

// Blocks until the reply is complete, refused or stopped. Every failure comes back as nullopt, so
// a returned empty string means a reply that declared 0 bytes.
std::optional<std::string> DownloadService::DownloadSmall(const std::string& url) {
    State& s = S();
    if (s.bGameOver.load()) return std::nullopt;
    HttpGetRequest request;
    request.url = url;
    request.timeouts = Timeouts();
    SmallSink sink(s.bGameOver);
    HttpGetSession session;
    const HttpGetResult result = session.Get(request, sink);
    // A stop through Release is no error, so it returns before the failure is logged.
    if (sink.stopped) return std::nullopt;
    if (sink.failure || result.outcome != HttpGetResult::Outcome::Complete) {
        // The sink's own reason goes first, because it tells why the sink refused the reply.
        const std::string& failure = sink.failure ? *sink.failure : result.error;
        Log::LogErrorFormat(kSmallTag, "CreateWebRequestClient Exception = {0}, url = {1}, ",
                            failure, url);
        return std::nullopt;
    }
    // Catches a reply that ended short of its declared length, such as 8 bytes of 10; it is
    // dropped without a log line.
    if (static_cast<int64_t>(sink.buffer.size()) != sink.length) return std::nullopt;
    return std::move(sink.buffer);
}

// The result is ready once no file of the batch is queued or downloading. It then holds the files'
// states at that moment, failures included, so the caller has to look at each status.
PendingBatch DownloadService::SetDownloadTaskAsync(const std::vector<DownloadFileTask>& tasks) {
    const bool acceptable = std::all_of(tasks.begin(), tasks.end(), [](const DownloadFileTask& t) {
        return t.status == Status::Clear || t.status == Status::ReadyToDownload ||
               t.status == Status::Cancelled;
    });
    if (!acceptable) {
        Log::LogError(kTag, "DownloadPatchAsync status error.");
        std::promise<std::shared_ptr<const DownloadTaskList>> refused;
        // A refused batch yields a future that is ready at once and holds null, so callers must
        // test the pointer. One task with a wrong status refuses the whole list before anything is
        // sent.
        refused.set_value(nullptr);
        return PendingBatch(refused.get_future().share());
    }
    auto waiter = std::make_unique<Waiter>();
    waiter->list.reserve(tasks.size());
    for (const DownloadFileTask& task : tasks) {
        DownloadFileTask copy = task.Copy();
        // The caller's figure is dropped; the size on disk comes from the registry at each check.
        copy.currentSize = 0;
        waiter->list.push_back(std::move(copy));
    }
    State& s = S();
    // Sent before the first check: a file missing from the registry reads as Clear, which counts
    // as settled, so checking earlier could complete the batch at once. It is also sent before
    // syncStatus is taken, since NotifyStatus needs that lock.
    s.agent->SendDownloadTasks(waiter->list);
    // Taken before the waiter is moved away, as the check below may complete and erase it.
    PendingBatch pending(waiter->promise.get_future().share());
    std::lock_guard lock(s.syncStatus);
    s.waiters.push_back(std::move(waiter));
    // Files may have settled before the waiter was in the list, and no later status change would
    // then complete the batch.
    CompleteSettledBatches(s);
    return pending;
}

// Matches by full path and overwrites size on disk, status and failure; url and total size stay as
// the caller gave them.
void DownloadService::GetDownloadProgress(std::vector<DownloadFileTask>& tasks) {
    State& s = S();
    std::lock_guard lock(s.registryLock);
    for (DownloadFileTask& task : tasks) {
        const auto found = s.downloadTasks.find(task.fullPath);
        if (found == s.downloadTasks.end()) {
            task.e.reset();
            task.currentSize = 0;
            task.status = Status::Clear;
        } else {
            task.currentSize = found->second.currentSize;
            task.status = found->second.status;
            task.e = found->second.e;
        }
    }
}

void DownloadService::NotifyStatus(const DownloadFileTask& task) {
    State& s = S();
    // Held over both the registry change and the batch check, so a batch cannot be added between
    // them. registryLock is released before the check, which takes it again and would deadlock on
    // a lock still held.
    std::lock_guard statusLock(s.syncStatus);
    {
        std::lock_guard lock(s.registryLock);
        switch (task.status) {
            case Status::ReadyToDownload:
                // Registers the file or replaces its whole record; this is the one status that
                // creates an entry.
                s.downloadTasks[task.fullPath] = task.Copy();
                break;
            case Status::Clear:
                s.downloadTasks.erase(task.fullPath);
                break;
            // The remaining statuses change an entry that must already exist, and leave its url
            // and total size as registered.
            default: {
                const auto found = s.downloadTasks.find(task.fullPath);
                if (found == s.downloadTasks.end()) {
                    Log::LogErrorFormat(kTag, "NotifyStatus task not found {0}", task.fullPath);
                    break;
                }
                found->second.currentSize = task.currentSize;
                found->second.status = task.status;
                found->second.e = task.e;
                break;
            }
        }
    }
    CompleteSettledBatches(s);
}

// Progress alone settles nothing, so there is no batch check and syncStatus is not needed. A path
// that is not registered is ignored.
void DownloadService::NotifyProgress(const std::string& fullPath, int64_t completedSize) {
    State& s = S();
    std::lock_guard lock(s.registryLock);
    const auto found = s.downloadTasks.find(fullPath);
    if (found != s.downloadTasks.end()) found->second.currentSize = completedSize;
}

// Empties the registry without checking batches; those still waiting see their files as Clear at
// the next check.
void DownloadService::ClearDownloadTasks() {
    State& s = S();
    std::lock_guard lock(s.registryLock);
    s.downloadTasks.clear();
}

void DownloadService::Release() {
    if (!g_started.load()) return;  // never used: nothing runs that could be stopped
    State& s = S();
    // Set before the agent is released, so a small download running on another thread stops at its
    // next block.
    s.bGameOver.store(true);
    s.agent->Release();
}

void DownloadService::SetTimeouts(HttpGetTimeouts timeouts) {
    State& s = S();
    {
        std::lock_guard lock(s.timeoutsLock);
        s.timeouts = timeouts;
    }
    // The stored copy serves DownloadSmall, while the agent gets its own; the lock is released
    // before the agent is called.
    s.agent->SetTimeouts(timeouts);
}

HttpGetTimeouts DownloadService::Timeouts() {
    State& s = S();
    std::lock_guard lock(s.timeoutsLock);
    return s.timeouts;
}

}  // namespace stalwyn
