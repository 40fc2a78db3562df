#pragma once
// Frame-driven waits for the asset layer: run a step once something is ready, on the main thread.
// A wait that is already over runs its step at once, inside the call; otherwise the condition is
// tested once per frame (after the package system's own tick, so a handle finished this frame is
// seen this frame). A step that throws ends its task: the exception goes to the engine console,
// never to whoever started the wait.
#include <cstddef>
#include <functional>

namespace stalwyn {

class FrameTask {
public:
    static void WaitUntil(std::function<bool()> ready, std::function<void()> then);
    /// Tasks still waiting.
    static size_t pendingCount();
    /// The client's shutdown: drops every waiting task.
    static void Shutdown();
    /// The asset module's tick in the package phase: tests each waiting condition once.
    static void FrameTick();
};

}  // namespace stalwyn
