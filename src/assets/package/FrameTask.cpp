#include "assets/package/FrameTask.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace stalwyn {
namespace {

struct Task {
    std::function<bool()> ready;
    std::function<void()> then;
};

struct State {
    std::vector<Task> tasks;
    bool hooked = false;
    engine::Engine::HookId hook = 0;
};

State& S() {
    static State s;
    return s;
}

void Run(const std::function<void()>& then) {
    try {
        then();
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
    }
}

void Poll() {
    State& s = S();
    // Steps may start new waits; those join the list behind the ones taken here and are first
    // tested next frame (or at once, inside WaitUntil, when already over).
    auto tasks = std::move(s.tasks);
    s.tasks.clear();
    std::vector<Task> waiting;
    for (auto& task : tasks) {
        bool ready = false;
        try {
            ready = task.ready();
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
            continue;
        }
        if (ready)
            Run(task.then);
        else
            waiting.push_back(std::move(task));
    }
    for (auto& task : s.tasks) waiting.push_back(std::move(task));
    s.tasks = std::move(waiting);
    // The hook goes when nothing waits, so an idle client pays nothing per frame.
    if (s.tasks.empty() && s.hooked) {
        engine::Engine::Get().RemoveHook(s.hook);
        s.hooked = false;
    }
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
    if (!s.hooked) {
        s.hook = engine::Engine::Get().AddHook(engine::FramePhase::Packages, Poll);
        s.hooked = true;
    }
}

void FrameTask::Shutdown() {
    State& s = S();
    if (s.hooked) engine::Engine::Get().RemoveHook(s.hook);
    s.hooked = false;
    s.tasks.clear();
}

size_t FrameTask::pendingCount() {
    return S().tasks.size();
}

}  // namespace stalwyn
