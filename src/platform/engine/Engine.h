#pragma once
// The frame loop of the headless engine.
//
// Engine::Step(dt) runs one frame phase by phase, in the order of kFrameOrder (FramePhase.h).
// One engine exists per process; tests reset it between cases through the engine fixture.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/FramePhase.h"
#include "platform/engine/Routine.h"

namespace stalwyn::engine {

class Object;
class Component;
class Node;

class Engine {
public:
    static Engine& Get();
    /// Drops every scene, node, routine and hook and restarts the clocks (tests only).
    static void Reset();
    /// Counts resets: services that install hooks reinstall them when it changed.
    uint64_t generation() const { return generation_; }

    /// Runs one frame of `unscaledSeconds` (negative is taken as 0).
    void Step(float unscaledSeconds);

    /// Manual clock (default): real time is the sum of stepped frame times. With the real clock,
    /// realtimeSinceStartup reads the steady clock.
    void UseRealClock(bool real);

    using HookId = uint64_t;
    /// Runs `hook` every frame at `phase`, after the engine's own work of that phase and after the
    /// hooks added before it. A hook added while its phase runs first runs the next frame.
    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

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
    void RunHooks(FramePhase phase);
    void RunDestroys();
    void Compact();
    uint64_t Adopt(Component* owner, Routine::Handle h);
    bool ResumeOne(size_t index);

    std::unique_ptr<State> state_;
    uint64_t generation_ = 1;
};

}  // namespace stalwyn::engine
