/*
 * Tracks jobs begun on one thread and makes that thread wait for them by a set frame. Begin
 * records an entry and hands out a Job sharing a signal with it; Finish sets the signal, and
 * AwaitDue takes out the entries that are due and waits on each up to its limit. Jobs that overrun
 * are reported in the returned Wait, as an error or as late depending on their kind. While
 * tracking is off, Begin returns a Job without a signal and AwaitDue returns at once.
 */
#include "platform/engine/BackgroundWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/device/Application.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

// A one-way latch: once set it stays set, so setting it again is harmless and a wait begun
// afterwards returns at once.
struct BackgroundWork::Job::Signal {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;  // guarded by mutex

    void Set() {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_all();
    }
    bool WaitUntil(std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(mutex);
        // The predicate guards against spurious wake-ups; the result is false only if the time ran
        // out unfinished.
        return done.wait_until(lock, until, [this] { return finished; });
    }
    bool IsFinished() {
        std::lock_guard lock(mutex);
        return finished;
    }
};

namespace {

using Clock = std::chrono::steady_clock;

struct Entry {
    // Held as void; the shared pointer still deletes it as a Signal, and AwaitDue casts it back.
    std::shared_ptr<void> signal;  // BackgroundWork::Job::Signal
    BackgroundWork::Kind kind;
    int64_t dueFrame;
    std::string what;
    double timeoutSeconds;
};

struct Tracker {
    std::mutex mutex;
    // Atomic so that calls made while tracking is off can leave without taking the mutex.
    std::atomic<bool> on{false};
    std::thread::id owner;
    std::vector<Entry> entries;
    BackgroundWork::Limits limits;
};

Tracker& TheTracker() {
    // Never destroyed: workers finishing their jobs during exit only touch their own signals, but
    // a job begun late in the exit must still find the tracker.
    static Tracker& tracker = *new Tracker;
    return tracker;
}

/// How often a wait looks whether the user asked to quit.
constexpr auto kQuitPoll = std::chrono::milliseconds(50);

std::string DueText(const Entry& entry) {
    return entry.what + " (due at frame " + std::to_string(entry.dueFrame) + ")";
}

}  // namespace

void BackgroundWork::Job::Finish() const {
    // An untracked job has no signal, and finishing it does nothing.
    if (signal_) signal_->Set();
}

BackgroundWork::Job BackgroundWork::Begin(Kind kind, std::string what, double timeoutSeconds) {
    Tracker& t = TheTracker();
    if (!t.on.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(t.mutex);
    // Checked again under the lock, since Enable may have run in between. Only the thread that
    // last called Enable gets tracked jobs.
    if (!t.on.load(std::memory_order_relaxed) || std::this_thread::get_id() != t.owner) return {};
    auto signal = std::make_shared<Job::Signal>();
    // A job begun in frame 10 is due at frame 11. A negative timeout becomes 0, which AwaitDue
    // treats as none given.
    t.entries.push_back({signal, kind, Time::frameCount() + 1, std::move(what), std::max(0.0, timeoutSeconds)});
    return Job(std::move(signal));
}

void BackgroundWork::Enable(bool on) {
    Tracker& t = TheTracker();
    std::lock_guard lock(t.mutex);
    t.owner = std::this_thread::get_id();
    // Entries are dropped whether switching on or off, so no later AwaitDue waits for earlier
    // jobs.
    t.entries.clear();
    t.on.store(on, std::memory_order_release);
}

bool BackgroundWork::enabled() { return TheTracker().on.load(std::memory_order_acquire); }

void BackgroundWork::SetLimits(Limits limits) {
    Tracker& t = TheTracker();
    std::lock_guard lock(t.mutex);
    t.limits = limits;
}

size_t BackgroundWork::trackedCount() {
    Tracker& t = TheTracker();
    std::lock_guard lock(t.mutex);
    return t.entries.size();
}

BackgroundWork::Wait BackgroundWork::AwaitDue(int64_t frame) {
    Tracker& t = TheTracker();
    Wait wait;
    if (!t.on.load(std::memory_order_acquire)) return wait;
    // The jobs due now; jobs begun while this waits (none on this thread) wait for their frame.
    std::vector<Entry> due;
    Limits limits;
    {
        std::lock_guard lock(t.mutex);
        limits = t.limits;
        // Moves the due entries to the tail, keeping their order. For frame 11, entries due at 11,
        // 12 and 10 become 12, then 11 and 10, and the last two are taken. They leave the list for
        // good, so a job that runs late is waited for and reported once.
        auto split = std::stable_partition(t.entries.begin(), t.entries.end(),
                                           [frame](const Entry& e) { return e.dueFrame > frame; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(t.entries.end()));
        t.entries.erase(split, t.entries.end());
    }
    // All limits count from this one moment, so they overlap rather than add up: two jobs with 5 s
    // limits hold the thread for about 5 s, not 10.
    const auto start = Clock::now();
    for (const Entry& entry : due) {
        auto* signal = static_cast<Job::Signal*>(entry.signal.get());
        Clock::time_point limit;
        if (entry.kind == Kind::Engine) {
            limit = start + limits.engine;
        } else if (entry.timeoutSeconds > 0) {
            limit = start + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(entry.timeoutSeconds)) +
                    limits.grace;
        } else {
            limit = start + limits.outside;
        }
        // Asked before looking at the clock, so a job that finished while an earlier one was
        // awaited counts as finished even past its limit.
        bool finished = signal->IsFinished();
        while (!finished && !Application::quitRequested()) {
            const auto now = Clock::now();
            if (now >= limit) break;
            // Waits in slices so a quit request is noticed: with 120 ms left, at most about 50, 50
            // and 20 ms.
            finished = signal->WaitUntil(std::min(limit, now + kQuitPoll));
        }
        // A quit request ends the waiting without reporting the unfinished jobs.
        if (finished || Application::quitRequested()) continue;
        const std::string text = DueText(entry);
        if (entry.kind == Kind::Engine) {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limits.engine).count();
            // Only the first engine overrun is kept, while late outside jobs are all listed,
            // separated by commas.
            if (wait.error.empty())
                wait.error = text + " did not finish within " + std::to_string(seconds) + " s";
        } else if (wait.late.empty()) {
            wait.late = text;
        } else {
            wait.late += ", " + text;
        }
    }
    return wait;
}

}  // namespace stalwyn::engine
