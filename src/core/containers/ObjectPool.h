#pragma once
// A thread-safe pool of reusable objects. The pool never limits, resets or discards what it holds:
// callers reset what they take or give back. Objects are told apart by identity, so a release of an
// object that is not out (a double release, or one from elsewhere) is refused and logged.
#include <atomic>
#include <deque>
#include <memory>
#include <thread>
#include <unordered_set>

#include "core/log/Log.h"

namespace stalwyn {

template <class T>
class ObjectPool {
public:
    /// The oldest free object, or a new one when none is free.
    std::shared_ptr<T> Get() {
        SpinLockGuard guard(slock);
        std::shared_ptr<T> object;
        if (caches.empty()) {
            object = std::make_shared<T>();
        } else {
            object = std::move(caches.front());
            caches.pop_front();
        }
        used.insert(object);
        return object;
    }

    void Release(const std::shared_ptr<T>& p) {
        SpinLockGuard guard(slock);
        if (!p) {
            Log::LogError("ObjectPool", "Release p is null");
            return;
        }
        if (used.erase(p) == 0) {
            Log::LogError("ObjectPool", "Release p is not used");
            return;
        }
        caches.push_back(p);
    }

private:
    // Held for the whole of Get and Release, and released on every path, including a throwing log
    // call.
    class SpinLockGuard {
    public:
        explicit SpinLockGuard(std::atomic_flag& flag) : flag_(flag) {
            while (flag_.test_and_set(std::memory_order_acquire)) {
                while (flag_.test(std::memory_order_relaxed)) std::this_thread::yield();
            }
        }
        ~SpinLockGuard() { flag_.clear(std::memory_order_release); }
        SpinLockGuard(const SpinLockGuard&) = delete;
        SpinLockGuard& operator=(const SpinLockGuard&) = delete;

    private:
        std::atomic_flag& flag_;
    };

    std::deque<std::shared_ptr<T>> caches;
    std::unordered_set<std::shared_ptr<T>> used;
    std::atomic_flag slock;
};

}  // namespace stalwyn
