#pragma once
// The frame loop of the headless engine.
//
// Engine::Step(dt) runs one frame phase by phase, in the order of kFrameOrder (FramePhase.h): the
// engine's own work of a phase, then the ticks of the started library records (Library.h), then
// the one-shot work deferred to it. One engine exists per process; tests reset it between cases
// through the engine fixture.
#include <array>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/FramePhase.h"
#include "platform/engine/Library.h"
#include "platform/engine/Routine.h"

namespace stalwyn::engine {

class Object;
class Component;
class Node;

class Engine {
public:
    static Engine& Get();
    /// Drops every scene, node, routine and deferred work, clears this frame's input and restarts
    /// the clocks. The host calls it once the client is gone; tests between cases.
    static void Reset();
    /// Counts resets: a library whose state belongs to the old scenes drops it when it changed.
    uint64_t generation() const { return generation_; }

    /// Runs one frame of `unscaledSeconds` (negative is taken as 0).
    void Step(float unscaledSeconds);

    /// Manual clock (default): real time is the sum of stepped frame times. With the real clock,
    /// realtimeSinceStartup reads the steady clock.
    void UseRealClock(bool real);

    /// Runs the ticks of `library` every frame at their phases, after the engine's own work of
    /// each phase and after the ticks of the records started before it; a record started while a
    /// phase runs joins that phase the next frame. Counted: it runs until Stop was called as often.
    /// Started records outlive Reset (their ticks belong to code, not to a scene). The client
    /// context starts its libraries and modules this way; a library never starts itself.
    void Start(const Library& library);
    void Stop(const Library& library);
    bool running(const Library& library) const;

    /// One-shot work: `work` runs once, the next time `phase` runs, after that phase's ticks
    /// (work deferred while its phase runs waits for the next frame). Reset drops what has not run.
    void Defer(FramePhase phase, std::function<void()> work);

    /// Sees each tick as it starts (a profiler's markers, a record of the frame's order); null
    /// stops it.
    using TickTrace = std::function<void(FramePhase phase, const char* library, const char* tick)>;
    void SetTickTrace(TickTrace trace);

    /// Number of components currently enabled (between OnEnable and OnDisable).
    size_t enabledComponentCount() const;
    size_t routineCount() const;

    // --- used by Object, Component and the routine machinery -----------------------------------
    void ScheduleDestroy(const std::shared_ptr<Object>& object, float delaySeconds);
    void Register(Component* component);
    void Unregister(Component* component);
    void QueueStart(const std::shared_ptr<Component>& component);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);

    struct State;
    State& state() { return *state_; }

    ~Engine();

private:
    Engine();
    void RunStarts();
    void RunPhase(FramePhase phase);
    void RunFixedSteps();
    template <class Fn>
    void ForEachEnabled(Fn&& fn);
    void ResumeRoutines();
    void RunTicks(FramePhase phase);
    void RunDeferred(FramePhase phase);
    void RebuildTickTable();
    void RunDestroys();
    void Compact();
    uint64_t Adopt(Component* owner, Routine::Handle h);
    bool ResumeOne(size_t index);

    std::unique_ptr<State> state_;
    uint64_t generation_ = 1;

    struct Started {
        const Library* library;
        int count;
    };
    struct TableEntry {
        const Library* library;
        const FrameTick* tick;
    };
    using PhaseTable = std::vector<TableEntry>;
    std::vector<Started> started_;
    // Per phase, the ticks of the started records in start order; replaced (never edited) when a
    // record starts or stops, so a phase that runs keeps the table it began with.
    std::array<std::shared_ptr<const PhaseTable>, kFrameOrder.size()> tickTable_;
    TickTrace trace_;
};

}  // namespace stalwyn::engine
