#pragma once
// The threads the engine's background tasks run on: started as work needs them and kept for the
// next piece, so a load does not pay for a new thread. No piece ever waits for a thread: a piece
// posted while every thread is busy starts another one, so a slow piece (a probe that hangs on a
// stream) cannot hold back the loads behind it. Idle threads wait for work until the process ends.
#include <functional>

namespace stalwyn::engine {

class WorkerThreads {
public:
    /// Runs `work` on a worker thread. The work must not throw (a task catches into its result).
    static void Post(std::function<void()> work);
    /// Threads started so far (for tests and diagnostics).
    static size_t threadCount();
};

}  // namespace stalwyn::engine
