#include "platform/engine/MainThreadQueue.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/Console.h"

namespace stalwyn::engine {

void MainThreadQueue::Post(Action action) {
    if (!action) throw std::invalid_argument("MainThreadQueue::Post: action is empty");
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(action));
    }
    count_.fetch_add(1, std::memory_order_release);
}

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
    return !taken_.empty();
}

bool MainThreadQueue::RunNext() {
    Action action = std::move(taken_[next_]);
    ++next_;
    count_.fetch_sub(1, std::memory_order_acq_rel);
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

size_t MainThreadQueue::Drain() {
    size_t ran = 0;
    while (TakePosted()) {
        while (next_ < taken_.size()) {
            ++ran;
            if (!RunNext()) return ran;
        }
    }
    return ran;
}

size_t MainThreadQueue::DrainQueued() {
    // Everything counted is already in posted_ or left over in taken_ (Post counts after
    // appending), so this many actions are there to run.
    const size_t queued = count_.load(std::memory_order_acquire);
    size_t ran = 0;
    while (ran < queued && TakePosted()) {
        while (ran < queued && next_ < taken_.size()) {
            ++ran;
            RunNext();
        }
    }
    return ran;
}

}  // namespace stalwyn::engine
