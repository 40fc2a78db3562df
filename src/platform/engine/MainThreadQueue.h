#pragma once
// Work that other threads hand to the main thread.
//
// Any thread may Post; the main thread runs the actions with a drain, in the order they were
// posted. Posting appends to a vector under a short lock; a drain swaps the whole vector out under
// the same lock once per batch and runs it without holding the lock, so producers never wait for
// an action to finish and the drain pays one lock per batch instead of one per action. The lock
// is held for a push or a swap only, so it spins briefly before it yields instead of sleeping in
// the kernel. It orders the posts: an action posted after another one has returned (on any
// thread) always runs after it.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace stalwyn::engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// Queues an action; any thread. A null action is refused with std::invalid_argument.
    void Post(Action action);

    /// Runs queued actions on the calling thread until the queue is empty, looking again after
    /// every batch, so actions posted while the drain runs (by an action or by another thread) run
    /// in this drain too. An action that throws ends the drain: the exception goes to the engine
    /// console and the actions still queued run at the next drain. Returns the number of actions
    /// that ran (the throwing one included). At most `limit` actions run; the rest wait for the
    /// next drain. Call from one thread only.
    size_t Drain(size_t limit = static_cast<size_t>(-1));

    /// Runs at most the actions queued when it starts, in order; actions posted meanwhile wait
    /// for the next drain, so a self-requeuing action cannot hold the frame. An action that
    /// throws is logged to the engine console and the drain goes on. Returns the number of
    /// actions that ran. Call from one thread only.
    size_t DrainQueued();

    /// Actions posted and not yet run; any thread.
    size_t Count() const;

private:
    /// Moves the posted actions behind the ones a previous drain left unrun; false when there
    /// are none of either. Drain thread only.
    bool TakePosted();
    /// Runs the next taken action; false when it threw (already logged).
    bool RunNext();

    /// Posted and not yet taken.
    size_t PostedCount() const;

    /// A lock held only for a push or a swap: waiters spin briefly, then yield the processor, so
    /// a holder that was preempted gets it back.
    class ShortLock {
    public:
        void lock() noexcept {
            for (int spins = 0; locked_.exchange(true, std::memory_order_acquire); ++spins) {
                while (locked_.load(std::memory_order_relaxed)) {
                    if (++spins > 64) std::this_thread::yield();
                }
            }
        }
        void unlock() noexcept { locked_.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> locked_{false};
    };

    mutable ShortLock mutex_;
    std::vector<Action> posted_;  // guarded by mutex_
    // Taken from posted_ and not yet run, from index next_ on; drain thread only.
    std::vector<Action> taken_;
    size_t next_ = 0;
    // taken_.size() - next_, published once per batch for Count on other threads.
    std::atomic<size_t> leftover_{0};
};

}  // namespace stalwyn::engine
