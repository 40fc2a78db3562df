#pragma once
// The subsystem's thread pool: background jobs (overlay builds, metadata chains, merges) run on a
// few worker threads, and the main thread polls their pending results once per tick.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/BackgroundWork.h"

namespace stalwyn {

/// The result of a background job: test IsCompleted each tick, read Result once it is.
template <class T>
class PendingResult {
public:
    PendingResult() = default;
    explicit PendingResult(std::shared_future<T> future) : future_(std::move(future)) {}

    bool valid() const { return future_.valid(); }
    bool IsCompleted() const {
        return future_.valid() &&
               future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    /// Waits for the job (tests and shutdown only; the flows never block on it).
    void Wait() const { future_.wait(); }
    /// The job's value; an error the job raised is raised here.
    const T& Result() const { return future_.get(); }

private:
    std::shared_future<T> future_;
};

class ThreadPool {
public:
    /// The pool of the process; its workers start with the first job.
    static ThreadPool& Shared();

    explicit ThreadPool(unsigned workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    template <class F>
    auto Run(F&& job) -> PendingResult<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(job));
        PendingResult<R> pending(task->get_future().share());
        // On fixed steps the frame after this one waits for the result.
        Post([task, job = engine::BackgroundWork::Begin(engine::BackgroundWork::Kind::Engine, "a thread-pool job")] {
            (*task)();
            job.Finish();
        });
        return pending;
    }

private:
    void Post(std::function<void()> job);
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    unsigned workers_;
    bool stopping_ = false;
};

}  // namespace stalwyn
