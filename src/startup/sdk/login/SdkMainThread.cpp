/*
 * Decides for each completion whether to run it in place or queue it, by comparing the calling
 * thread with the one that called Install. The mutex covers only the shared state and is released
 * before any action runs.
 */
#include "startup/sdk/login/SdkMainThread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/MainThreadQueue.h"

namespace stalwyn::SdkMainThread {
namespace {

struct State {
    std::mutex lock;  // guards the pointer; the queue itself is lock-free
    std::shared_ptr<engine::MainThreadQueue> queue;
    std::thread::id mainThread;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Install() {
    std::lock_guard guard(S().lock);
    S().queue = std::make_shared<engine::MainThreadQueue>();
    S().mainThread = std::this_thread::get_id();
}

void Uninstall() {
    std::lock_guard guard(S().lock);
    S().queue.reset();
    S().mainThread = {};
}

void Run(std::function<void()> action) {
    if (!action) return;
    std::shared_ptr<engine::MainThreadQueue> queue;
    {
        // The copied pointer keeps the queue alive after unlocking. Running the action under this
        // non-recursive mutex would deadlock if it called Run again.
        std::lock_guard guard(S().lock);
        if (S().queue && S().mainThread != std::this_thread::get_id()) queue = S().queue;
    }
    if (queue) return queue->Post(std::move(action));
    action();
}

void Drain() {
    std::shared_ptr<engine::MainThreadQueue> queue;
    {
        std::lock_guard guard(S().lock);
        queue = S().queue;
    }
    if (queue) queue->Drain();
}

}  // namespace stalwyn::SdkMainThread
