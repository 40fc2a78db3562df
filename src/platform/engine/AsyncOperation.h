#pragma once
// Completion state of work that finishes later: scene loads, web requests, asset handles.
// Routines await it frame by frame; other threads may complete it.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace stalwyn::engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    float progress() const { return isDone() ? 1.0f : progress_.load(std::memory_order_relaxed); }
    void setProgress(float p) { progress_.store(p, std::memory_order_relaxed); }

    /// Runs `callback` on the thread that completes the operation (at once when already done).
    void OnCompleted(std::function<void()> callback) {
        std::unique_lock lock(mutex_);
        if (isDone()) {
            lock.unlock();
            callback();
            return;
        }
        callbacks_.push_back(std::move(callback));
    }

protected:
    /// Marks the operation done and runs the completion callbacks once.
    void Complete() {
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (isDone()) return;
            done_.store(true, std::memory_order_release);
            callbacks.swap(callbacks_);
        }
        for (auto& cb : callbacks) cb();
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0.0f};
    std::mutex mutex_;
    std::vector<std::function<void()>> callbacks_;
};

/// An operation completed by whoever holds it, with a result value.
template <class T = bool>
class CompletionSource final : public AsyncOperation {
public:
    void SetResult(T value) {
        {
            std::lock_guard lock(resultMutex_);
            if (isDone()) return;
            result_ = std::move(value);
        }
        Complete();
    }
    /// The result; valid once isDone().
    const T& result() const { return result_; }

private:
    std::mutex resultMutex_;
    T result_{};
};

}  // namespace stalwyn::engine
