/*
 * Keeps a main-thread list of condition and step pairs: WaitUntil runs a step at once or queues
 * it, and each FrameTick tests the queued ones once.
 */
#include "assets/package/FrameTask.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/device/Console.h"

namespace stalwyn {
namespace {

struct Task {
    std::function<bool()> ready;
    std::function<void()> then;
};

struct State {
    std::vector<Task> tasks;
};

State& S() {
    static State s;
    return s;
}

// Catches what a step throws, so one failing step cannot stop the remaining tasks of the same
// Poll.
void Run(const std::function<void()>& then) {
    try {
        then();
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
    }
}

void Poll() {
    State& s = S();
    if (s.tasks.empty()) return;
    // Steps may start new waits; those join the list behind the ones taken here and are first
    // tested next frame (or at once, inside WaitUntil, when already over).
    auto tasks = std::move(s.tasks);
    // A moved-from vector has no guaranteed content, so it is emptied before steps add to it.
    s.tasks.clear();
    std::vector<Task> waiting;
    for (auto& task : tasks) {
        bool ready = false;
        try {
            ready = task.ready();
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
            // A condition that throws drops its task, and its step never runs.
            continue;
        }
        if (ready)
            Run(task.then);
        else
            waiting.push_back(std::move(task));
    }
    // Older waits go first, then those added during this pass, so tasks are tested in the order
    // they were queued.
    for (auto& task : s.tasks) waiting.push_back(std::move(task));
    s.tasks = std::move(waiting);
}

}  // namespace

void FrameTask::WaitUntil(std::function<bool()> ready, std::function<void()> then) {
    bool over = false;
    try {
        over = ready();
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
        return;
    }
    if (over) {
        Run(then);
        return;
    }
    State& s = S();
    s.tasks.push_back({std::move(ready), std::move(then)});
}

void FrameTask::Shutdown() { S().tasks.clear(); }

void FrameTask::FrameTick() { Poll(); }

size_t FrameTask::pendingCount() {
    return S().tasks.size();
}

}  // namespace stalwyn
