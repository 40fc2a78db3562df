#pragma once
// The engine's background work, as the frame loop sees it: a run on fixed steps waits at each
// frame boundary for the work that is due there, so a result lands at the same frame number
// however fast or loaded the machine is.
//
// Whoever hands work to another thread on the main thread takes a job here first and finishes it
// on the worker once the result can be read (after the value is stored, after the completion
// callbacks ran). A job is due at the frame after the one it was begun in: that is when a device
// would see the result land. Two kinds:
//
//  - Engine: work the engine does itself (bundle reads, decoding, probes, thread-pool jobs the
//    state machines poll). The frame loop waits for it, bounded by a generous real-time limit;
//    missing it is an error, as it means the work hangs.
//  - Outside: a reply from another machine (an HTTP request). It arrives in real time; the frame
//    loop waits for it in real time, bounded by the request's own time-out, instead of spending
//    frames on it.
//
// The tracker is off unless the frame loop switches it on (the host does with --fixed-step);
// then Begin hands out empty jobs and nothing is waited for. Jobs are tracked only when begun on
// the thread that switched the tracker on: work started by a worker has no frame of its own.
//
//   auto job = BackgroundWork::Begin(BackgroundWork::Kind::Engine, "bundle ui.bundle");
//   pool.Post([job] { Work(); job.Finish(); });
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/engine/WorkerThreads.h"

namespace stalwyn::engine {

class BackgroundWork {
public:
    enum class Kind { Engine, Outside };

    class Job {
    public:
        Job() = default;
        /// Marks the result readable; any thread, more than once is harmless.
        void Finish() const;
        bool tracked() const { return signal_ != nullptr; }

    private:
        friend class BackgroundWork;
        struct Signal;
        explicit Job(std::shared_ptr<Signal> signal) : signal_(std::move(signal)) {}
        std::shared_ptr<Signal> signal_;
    };

    /// A job due at the next frame. `timeoutSeconds` bounds the wait for outside work (0: the
    /// loop's own limit for outside work).
    static Job Begin(Kind kind, std::string what, double timeoutSeconds = 0);

    /// Switches tracking on (from the calling thread, the frame loop's) or off; off forgets every
    /// job.
    static void Enable(bool on);
    static bool enabled();

    struct Limits {
        std::chrono::milliseconds engine{std::chrono::seconds(60)};
        /// Outside work without a time-out of its own.
        std::chrono::milliseconds outside{std::chrono::seconds(60)};
        /// Added to an outside time-out: the request notices it a little after it passes.
        std::chrono::milliseconds grace{std::chrono::seconds(2)};
    };
    static void SetLimits(Limits limits);

    struct Wait {
        /// Empty when every job due was done in time; else what hung (engine work).
        std::string error;
        /// Outside work given up on after its limit; the frames go on without it.
        std::string late;
    };
    /// Waits for every job due at or before `frame` (the frame about to run) to finish. Stops
    /// early, with no error, once the application is asked to quit.
    static Wait AwaitDue(int64_t frame);

    /// Jobs being tracked, finished or not.
    static size_t trackedCount();
};

/// A result computed on a worker thread (WorkerThreads) as a tracked engine job, read like a
/// future: the job finishes only once the result is stored, so a frame that waited for it always
/// finds it ready. Destroying or replacing a running task waits for its result.
template <class R>
class BackgroundTask {
public:
    BackgroundTask() = default;
    BackgroundTask(BackgroundTask&&) = default;
    BackgroundTask& operator=(BackgroundTask&& other) {
        wait();
        value_ = std::move(other.value_);
        return *this;
    }
    ~BackgroundTask() { wait(); }

    template <class F>
    static BackgroundTask Run(std::string what, F work) {
        BackgroundTask task;
        auto compute = std::make_shared<std::packaged_task<R()>>(std::move(work));
        task.value_ = compute->get_future();
        WorkerThreads::Post([compute = std::move(compute),
                             job = BackgroundWork::Begin(BackgroundWork::Kind::Engine, std::move(what))] {
            (*compute)();
            job.Finish();
        });
        return task;
    }

    bool valid() const { return value_.valid(); }
    /// The result is there (or the work raised); false when not valid.
    bool ready() const {
        return value_.valid() && value_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    void wait() const {
        if (value_.valid()) value_.wait();
    }
    /// The result, once; an error the work raised is raised here.
    R get() { return value_.get(); }

private:
    std::future<R> value_;
};

}  // namespace stalwyn::engine
