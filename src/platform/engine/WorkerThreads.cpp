#include "platform/engine/WorkerThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace stalwyn::engine {
namespace {

struct Workers {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> queue;
    size_t threads = 0;
    size_t idle = 0;

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            ready.wait(lock, [&] { return !queue.empty(); });
            --idle;
            std::function<void()> work = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            work();
            work = nullptr;  // what the work holds goes before the thread waits again
            lock.lock();
        }
    }
};

// Never destroyed: idle threads wait on it until the process ends, and a task still finishing
// while statics are torn down finds it intact.
Workers& Shared() {
    static Workers* workers = new Workers;
    return *workers;
}

}  // namespace

void WorkerThreads::Post(std::function<void()> work) {
    Workers& w = Shared();
    std::unique_lock lock(w.mutex);
    w.queue.push_back(std::move(work));
    // Every idle thread may already be promised to earlier pieces still in the queue.
    if (w.idle < w.queue.size()) {
        ++w.threads;
        std::thread([&w] { w.Loop(); }).detach();
    }
    lock.unlock();
    w.ready.notify_one();
}

size_t WorkerThreads::threadCount() {
    Workers& w = Shared();
    std::lock_guard lock(w.mutex);
    return w.threads;
}

}  // namespace stalwyn::engine
