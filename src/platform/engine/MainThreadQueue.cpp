#include "platform/engine/MainThreadQueue.h"

#include <stdexcept>
#include <utility>

#include "platform/device/Console.h"

namespace stalwyn::engine {

void MainThreadQueue::Post(Action action) {
    if (!action) throw std::invalid_argument("MainThreadQueue::Post: action is empty");
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(action));
}

size_t MainThreadQueue::PostedCount() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
}

size_t MainThreadQueue::Count() const { return PostedCount() + leftover_.load(std::memory_order_acquire); }

bool MainThreadQueue::TakePosted() {
    if (next_ < taken_.size()) return true;
    taken_.clear();
    next_ = 0;
    {
        std::lock_guard lock(mutex_);
        // The swap hands the posting side an empty vector that keeps the capacity of the batch
        // run before, so a steady stream of posts does not reallocate.
        taken_.swap(posted_);
    }
    leftover_.store(taken_.size(), std::memory_order_release);
    return !taken_.empty();
}

bool MainThreadQueue::RunNext() {
    Action action = std::move(taken_[next_]);
    ++next_;
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        Console::LogException(e);
    } catch (...) {
        Console::Write(LogType::Exception, "unknown exception in a main-thread action");
    }
    return false;
}

size_t MainThreadQueue::Drain(size_t limit) {
    size_t ran = 0;
    while (ran < limit && TakePosted()) {
        while (ran < limit && next_ < taken_.size()) {
            ++ran;
            if (!RunNext()) {
                leftover_.store(taken_.size() - next_, std::memory_order_release);
                return ran;
            }
        }
    }
    leftover_.store(taken_.size() - next_, std::memory_order_release);
    return ran;
}

size_t MainThreadQueue::DrainQueued() {
    // What is queued now: the actions a previous drain left and those posted so far. Actions
    // posted from here on wait for the next drain.
    const size_t queued = (taken_.size() - next_) + PostedCount();
    size_t ran = 0;
    while (ran < queued && TakePosted()) {
        while (ran < queued && next_ < taken_.size()) {
            ++ran;
            RunNext();
        }
    }
    leftover_.store(taken_.size() - next_, std::memory_order_release);
    return ran;
}

}  // namespace stalwyn::engine
