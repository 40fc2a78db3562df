#include "platform/engine/MainThreadQueue.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "platform/engine/Console.h"

namespace stalwyn::engine {

namespace {
// The ready heap keeps the smallest ticket on top.
constexpr auto kLater = [](const auto& a, const auto& b) { return a.ticket > b.ticket; };
}  // namespace

void MainThreadQueue::Post(Action action) {
    if (!action) throw std::invalid_argument("MainThreadQueue::Post: action is empty");
    Item item{nextTicket_.fetch_add(1, std::memory_order_relaxed), std::move(action)};
    queue_.enqueue(std::move(item));
    // Counted only once it can be taken, so a drain that sees the count also finds the item.
    count_.fetch_add(1, std::memory_order_release);
}

void MainThreadQueue::PullAvailable() {
    std::array<Item, 32> batch;
    size_t n;
    while ((n = queue_.try_dequeue_bulk(batch.begin(), batch.size())) > 0) {
        for (size_t i = 0; i < n; ++i) {
            ready_.push_back(std::move(batch[i]));
            std::push_heap(ready_.begin(), ready_.end(), kLater);
        }
    }
}

size_t MainThreadQueue::Drain() {
    size_t ran = 0;
    while (count_.load(std::memory_order_acquire) > 0) {
        PullAvailable();
        if (ready_.empty()) break;
        std::pop_heap(ready_.begin(), ready_.end(), kLater);
        Action action = std::move(ready_.back().action);
        ready_.pop_back();
        count_.fetch_sub(1, std::memory_order_acq_rel);
        ++ran;
        try {
            action();
        } catch (const std::exception& e) {
            Console::LogException(e);
            break;
        } catch (...) {
            Console::Write(LogType::Exception, "unknown exception in a main-thread action");
            break;
        }
    }
    return ran;
}

size_t MainThreadQueue::DrainQueued() {
    const size_t queued = count_.load(std::memory_order_acquire);
    // Everything counted is already in the queue (Post counts after enqueueing): one pull takes
    // all of this drain's actions.
    PullAvailable();
    size_t ran = 0;
    while (ran < queued) {
        if (ready_.empty()) break;
        std::pop_heap(ready_.begin(), ready_.end(), kLater);
        Action action = std::move(ready_.back().action);
        ready_.pop_back();
        count_.fetch_sub(1, std::memory_order_acq_rel);
        ++ran;
        try {
            action();
        } catch (const std::exception& e) {
            Console::LogException(e);
        } catch (...) {
            Console::Write(LogType::Exception, "unknown exception in a main-thread action");
        }
    }
    return ran;
}

}  // namespace stalwyn::engine
