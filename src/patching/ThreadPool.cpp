/*
 * Runs posted jobs on worker threads that take them from one queue in posting order, with the
 * queue, the thread list and the stop flag guarded by one mutex.
 */
#include "patching/ThreadPool.h"

#include <algorithm>

namespace stalwyn {

ThreadPool& ThreadPool::Shared() {
    // hardware_concurrency may return 0 when unknown, which gives 2 workers; 16 cores give 4.
    static ThreadPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    return pool;
}

ThreadPool::ThreadPool(unsigned workers) : workers_(std::max(1u, workers)) {}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void ThreadPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Each job adds one thread until the limit is reached, even if another worker is idle.
        if (threads_.size() < workers_) threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Jobs already queued still run at shutdown, so no pending result is left broken.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so other workers can take jobs and this job may post more.
        job();
    }
}

}  // namespace stalwyn
