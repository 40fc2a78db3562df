#pragma once
// Work that other threads hand to the main thread.
//
// Any thread may Post without taking a lock; the main thread runs the actions with Drain, in the
// order they were posted. The lock-free queue underneath keeps order only per posting thread, so
// every action carries a ticket taken when it is posted and the drain runs tickets in order: an
// action posted after another one has returned (on any thread) always runs after it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include <concurrentqueue/concurrentqueue.h>

namespace stalwyn::engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// Queues an action; any thread. A null action is refused with std::invalid_argument.
    void Post(Action action);

    /// Runs queued actions on the calling thread until the queue is empty, reading the count again
    /// before every action, so actions posted while the drain runs (by an action or by another
    /// thread) run in this drain too. An action that throws ends the drain: the exception goes to
    /// the engine console and the actions still queued run at the next drain. Returns the number
    /// of actions that ran (the throwing one included). Call from one thread only.
    size_t Drain();

    /// Runs at most the actions counted when it starts, in order; actions posted meanwhile wait
    /// for the next drain, so a self-requeuing action cannot hold the frame. An action that
    /// throws is logged to the engine console and the drain goes on. Returns the number of
    /// actions that ran. Call from one thread only.
    size_t DrainQueued();

    /// Actions posted and not yet taken by a drain; any thread.
    size_t Count() const { return count_.load(std::memory_order_acquire); }

private:
    struct Item {
        uint64_t ticket = 0;
        Action action;
    };

    void PullAvailable();

    moodycamel::ConcurrentQueue<Item> queue_;
    std::atomic<uint64_t> nextTicket_{0};
    std::atomic<size_t> count_{0};
    // Taken from the queue but not yet run, as a min-heap on the ticket; drain thread only.
    std::vector<Item> ready_;
};

}  // namespace stalwyn::engine
