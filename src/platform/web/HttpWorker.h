#pragma once
// One long-lived thread that runs the HTTP transfers of one client on one libcurl multi handle.
// Transfers are handed over as jobs; finished easy handles are reset and kept for the next job,
// and open connections stay in the multi handle's cache, so a run of small requests to one host
// costs neither a thread nor a connection each.
//
// Jobs begin and end on the worker thread. Submit, Wake and WaitUntilEnded may be called from
// any thread but the worker's own (a job's end may call Submit or Wake).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace stalwyn::web {

class HttpWorker : public std::enable_shared_from_this<HttpWorker> {
public:
    class Job {
    public:
        virtual ~Job() = default;
        /// Sets up `easy` (a CURL*, new or reset) for the transfer. Returns false when the job
        /// could not start; it has then already ended and handed back its result.
        virtual bool Begin(void* easy) = 0;
        /// The transfer ended with libcurl's code (a CURLcode); `easy` is detached from the multi
        /// handle but not reset yet, so its information can still be read. `easy` is null when
        /// libcurl could not even give a handle.
        virtual void End(void* easy, int code) = 0;

        void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
        bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    protected:
        std::atomic<bool> cancelled_{false};

    private:
        friend class HttpWorker;
        bool ended_ = false;  // guarded by the worker's lock
    };

    /// Starts the thread.
    static std::shared_ptr<HttpWorker> Start();
    /// Asks the thread to end: jobs still running end as cancelled. Joins it unless called on it.
    void Stop();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    /// Queues a job; the worker begins it at its next turn.
    void Submit(std::shared_ptr<Job> job);
    /// Makes the worker look at its jobs again (after a Cancel).
    void Wake();
    /// Blocks until the job's End has returned (at once when it has).
    void WaitUntilEnded(const Job& job);
    bool OnWorkerThread() const { return std::this_thread::get_id() == threadId_.load(); }

private:
    struct PrivateTag {};

public:
    explicit HttpWorker(PrivateTag);

private:
    struct Active {
        std::shared_ptr<Job> job;
        void* easy;
    };

    void Run();
    void Finish(Active& active, int code);
    void MarkEnded(Job& job);
    void* TakeEasy();

    void* multi_ = nullptr;  // CURLM*
    std::vector<void*> idleEasies_;
    std::vector<Active> active_;  // the worker thread's own

    std::mutex mutex_;
    std::condition_variable ended_;
    std::condition_variable work_;  // wakes a worker without a multi handle
    std::deque<std::shared_ptr<Job>> queue_;
    bool stop_ = false;

    std::atomic<std::thread::id> threadId_{};
    std::thread thread_;
};

}  // namespace stalwyn::web
