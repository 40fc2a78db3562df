#pragma once
// The way back to the main thread for the outside SDKs' completions and callbacks: a completion
// raised on the main thread runs at once; one raised on another thread is queued and runs at the
// module's next frame tick, in the order raised.
#include <functional>

namespace stalwyn::SdkMainThread {

/// Makes the calling thread the main thread and opens the queue.
void Install();
/// Drops what is still queued and closes the queue; completions then run where they are raised.
void Uninstall();
/// Runs `action` now on the main thread, else queues it for the main thread.
void Run(std::function<void()> action);
/// Runs the queued actions (main thread, once per frame).
void Drain();

}  // namespace stalwyn::SdkMainThread
