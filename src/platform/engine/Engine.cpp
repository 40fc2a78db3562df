/*
 * Runs the frame: Step walks the phases in their fixed order, and RunPhase does the engine's own
 * work for a phase before the ticks of started libraries and the work deferred to it. Components,
 * routines, pending starts and destructions live in a replaceable State, while the started
 * libraries and their tick tables belong to the Engine and outlast a Reset. Hooks may change any
 * of these lists while they are being walked, so passes fix their end beforehand, empty slots
 * instead of erasing them, and tidy up afterwards.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/EngineState.h"
#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

namespace {
std::unique_ptr<Engine>& Instance() {
    static std::unique_ptr<Engine> engine;
    return engine;
}
}  // namespace

Engine& Engine::Get() {
    auto& e = Instance();
    if (!e) e.reset(new Engine());
    return *e;
}

// The state is passed in directly because Get has not stored the instance yet; calling Get from
// here would construct another engine.
Engine::Engine() : state_(std::make_unique<State>()) { SceneManager::EnsureDefaultScene(*state_); }

Engine::~Engine() = default;

void Engine::Reset() {
    Engine& e = Get();
    State& s = *e.state_;
    // Tear down through the normal destruction path so components see OnDisable / OnDestroy and
    // nothing keeps a pointer into the old state.
    for (auto& scene : s.scenes) {
        // The roots are moved out first, so destroying one can't alter the list being walked.
        auto roots = std::move(scene->roots_);
        scene->roots_.clear();
        for (auto& root : roots) Object::DestroyImmediate(root);
    }
    // The list holds bare coroutine handles, so clearing it would not free the frames of routines
    // that are still suspended.
    for (auto& r : s.routines)
        if (r.handle) r.handle.destroy();
    s.routines.clear();
    s.destroys.clear();
    s.pendingStarts.clear();
    s.pendingLoads.clear();
    e.state_ = std::make_unique<State>();
    ++e.generation_;
    SceneManager::EnsureDefaultScene(*e.state_);
    Input::Clear();
}

void Engine::UseRealClock(bool real) {
    state_->realClock = real;
    // Dates the start back by the time already played, so the real clock carries on from there: at
    // an unscaledTime of 12.5 the start lies 12.5 s ago and realtimeSinceStartup reads 12.5.
    state_->startedAt = std::chrono::steady_clock::now() -
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(state_->unscaledTime));
}

void Engine::Step(float unscaledSeconds) {
    State& s = *state_;
    // Written as a negation so that NaN becomes 0 along with negative steps.
    if (!(unscaledSeconds > 0.0f)) unscaledSeconds = 0.0f;
    s.stepSeconds = unscaledSeconds;

    for (FramePhase phase : kFrameOrder) RunPhase(phase);
}

void Engine::RunPhase(FramePhase phase) {
    State& s = *state_;
    switch (phase) {
        case FramePhase::Time:
            s.frameCount++;
            s.unscaledDeltaTime = s.stepSeconds;
            // The cap applies before the scale, and only to scaled time: a 0.5 s step with a
            // maximum of 0.1 and a scale of 2 gives a deltaTime of 0.2, while unscaledTime still
            // advances by 0.5.
            s.deltaTime = std::min(s.stepSeconds, s.maximumDeltaTime) * s.timeScale;
            s.unscaledTime += s.stepSeconds;
            s.time += s.deltaTime;
            break;
        case FramePhase::Input: Input::BeginFrame(); break;
        case FramePhase::Scenes:
            SceneManager::ProcessPendingLoads();
            Resources::ProcessPendingUnload();
            break;
        case FramePhase::Starts: RunStarts(); break;
        case FramePhase::Physics: RunFixedSteps(); return;  // its hooks run once per fixed step
        case FramePhase::Update: ForEachEnabled([](Component* c) { c->Update(); }); break;
        case FramePhase::Routines: ResumeRoutines(); break;
        case FramePhase::LateUpdate: ForEachEnabled([](Component* c) { c->LateUpdate(); }); break;
        case FramePhase::EndOfFrame:
            RunTicks(phase);
            RunDeferred(phase);
            // Destruction comes after the ticks and deferred work of this phase, so they still see
            // objects that are due to go this frame.
            RunDestroys();
            return;
        default: break;
    }
    RunTicks(phase);
    RunDeferred(phase);
}

void Engine::RunStarts() {
    State& s = *state_;
    // Starts queued while starting (a Start that adds a component) wait for the next frame, as
    // do components that are disabled again before their first frame.
    auto starts = std::move(s.pendingStarts);
    s.pendingStarts.clear();
    for (auto& c : starts) {
        // Cleared even when the component is skipped below, so enabling it again can queue it
        // again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        // Opens the component's slot to the per-frame hooks. This happens before Start runs, so a
        // Start that throws still leaves the component receiving updates.
        if (c->activeIndex_ >= 0) s.enabledStarted[static_cast<size_t>(c->activeIndex_)] = 1;
        try {
            c->Start();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
}

// Spends the frame's scaled time in fixed portions and carries the rest over: with steps of 0.02,
// a deltaTime of 0.05 runs two steps and leaves 0.01 for the next frame. A short frame may run
// none, in which case work deferred to Physics stays queued.
void Engine::RunFixedSteps() {
    State& s = *state_;
    if (s.timeScale <= 0.0f) return;
    s.fixedAccumulator += s.deltaTime;
    // A small tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
    while (s.fixedAccumulator + 1e-7 >= s.fixedDeltaTime) {
        s.fixedAccumulator -= s.fixedDeltaTime;
        s.fixedTime += s.fixedDeltaTime;
        ForEachEnabled([](Component* c) { c->FixedUpdate(); });
        RunTicks(FramePhase::Physics);
        RunDeferred(FramePhase::Physics);
    }
}

template <class Fn>
void Engine::ForEachEnabled(Fn&& fn) {
    State& s = *state_;
    // Compacting shifts slots, so it waits until no pass, including an outer one, is walking the
    // list by index.
    if (s.enabledDirty && s.iterating == 0) Compact();
    s.iterating++;
    // Components enabled during the pass land behind `end` and have not started yet anyway.
    const size_t end = s.enabled.size();
    for (size_t i = 0; i < end; ++i) {
        // The flags mirror the slots of `enabled`, so components still waiting for Start are
        // skipped without touching them.
        if (!s.enabledStarted[i]) continue;
        Component* c = s.enabled[i];
        if (c == nullptr) continue;
        try {
            fn(c);
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
    s.iterating--;
}

// Closes the gaps in place and keeps the order: [A, null, B] becomes [A, B], with B's activeIndex_
// going from 2 to 1. The index must follow the move, since Unregister finds the slot through it.
void Engine::Compact() {
    State& s = *state_;
    size_t out = 0;
    for (size_t i = 0; i < s.enabled.size(); ++i) {
        Component* c = s.enabled[i];
        if (c == nullptr) continue;
        c->activeIndex_ = static_cast<int32_t>(out);
        s.enabledStarted[out] = s.enabledStarted[i];
        s.enabled[out++] = c;
    }
    s.enabled.resize(out);
    s.enabledStarted.resize(out);
    s.enabledDirty = false;
}

void Engine::Register(Component* component) {
    State& s = *state_;
    component->activeIndex_ = static_cast<int32_t>(s.enabled.size());
    s.enabled.push_back(component);
    // A component enabled again after its Start has its flag set at once. It joins at the back, so
    // its place in the update order changes.
    s.enabledStarted.push_back(component->started_ ? 1 : 0);
}

void Engine::Unregister(Component* component) {
    State& s = *state_;
    const int32_t index = component->activeIndex_;
    // Empties the slot only if it really holds this component. Erasing it would shift the later
    // ones under a running pass and make their indices wrong.
    if (index >= 0 && static_cast<size_t>(index) < s.enabled.size() && s.enabled[index] == component) {
        s.enabled[index] = nullptr;
        s.enabledStarted[index] = 0;
        s.enabledDirty = true;
    }
    component->activeIndex_ = -1;
}

void Engine::QueueStart(const std::shared_ptr<Component>& component) {
    if (component->startQueued_ || component->started_) return;
    component->startQueued_ = true;
    state_->pendingStarts.push_back(component);
}

size_t Engine::enabledComponentCount() const {
    return static_cast<size_t>(std::count_if(state_->enabled.begin(), state_->enabled.end(),
                                             [](Component* c) { return c != nullptr; }));
}

// --- routines ------------------------------------------------------------------------------------

namespace {
// Only the node's activity counts here: disabling the component alone doesn't stop its routines.
// The cast relies on owners being components, which holds as they enter through StartRoutine.
bool OwnerCanRun(const std::shared_ptr<Object>& owner) {
    if (!owner || !owner->IsAlive()) return false;
    auto* component = static_cast<Component*>(owner.get());
    return component->node() != nullptr && component->node()->activeInHierarchy();
}
}  // namespace

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner == nullptr || !OwnerCanRun(owner->shared_from_this())) {
        ReportError("Coroutine couldn't be started because the node '" +
                    (owner && owner->node() ? owner->node()->name() : std::string("?")) +
                    "' is inactive or destroyed");
        return {};
    }
    return RoutineHandle{Adopt(owner, routine.release())};
}

// Takes over the coroutine frame and runs it to its first wait. The id stays valid as a handle
// when the list is compacted, which an index would not; if the routine ends during this first run,
// stopping it by that id later does nothing.
uint64_t Engine::Adopt(Component* owner, Routine::Handle h) {
    State& s = *state_;
    const uint64_t id = s.nextRoutineId++;
    s.routines.push_back(State::Running{h, owner->weak_from_this(), owner, id});
    // A routine runs at once up to its first wait.
    ResumeOne(s.routines.size() - 1);
    return id;
}

// Advances one routine to its next wait and returns whether it ran. A finished, cancelled or
// ownerless routine has its frame destroyed but its entry kept with an empty handle, so indices
// hold until ResumeRoutines erases such entries.
bool Engine::ResumeOne(size_t index) {
    State& s = *state_;
    {
        auto& r = s.routines[index];
        if (!r.handle) return false;
        if (r.cancelled || !OwnerCanRun(r.owner.lock())) {
            r.handle.destroy();
            r.handle = {};
            return false;
        }
        auto& promise = r.handle.promise();
        // Without a condition the routine resumes on the next pass. A met condition is cleared so
        // that it can't apply to the following wait.
        if (promise.ready && !promise.ready()) return false;
        promise.ready = nullptr;
        // Tells StopRoutine and StopRoutinesOf that this frame is on the call stack and must not
        // be destroyed yet.
        r.executing = true;
    }
    Routine::Handle h = s.routines[index].handle;
    h.resume();
    // Resuming may have started routines and grown the list: look the entry up again.
    auto& r = s.routines[index];
    r.executing = false;
    // A routine handed over during the resume becomes an entry of its own under the same owner.
    // Taking the pointer out of the promise ensures it is adopted once.
    if (Routine* child = std::exchange(h.promise().pendingChild, nullptr)) {
        auto owner = r.owner.lock();
        if (!r.cancelled && OwnerCanRun(owner))
            Adopt(static_cast<Component*>(owner.get()), child->release());
    }
    // Adopt may have grown the list as well, which would leave `r` dangling.
    auto& after = s.routines[index];
    if (h.done() || after.cancelled) {
        h.destroy();
        after.handle = {};
    }
    return true;
}

void Engine::ResumeRoutines() {
    State& s = *state_;
    // Routines started during this pass already ran up to their first wait.
    const size_t end = s.routines.size();
    for (size_t i = 0; i < end; ++i) ResumeOne(i);
    std::erase_if(s.routines, [](const State::Running& r) { return !r.handle; });
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& r : state_->routines) {
        if (r.id != handle.id || !r.handle) continue;
        // A routine that stops itself is still running, and destroying its frame now would be
        // undefined behaviour. ResumeOne destroys it once it has suspended.
        if (r.executing) {
            r.cancelled = true;
        } else {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (auto& r : state_->routines) {
        // Compares addresses without following them, so it needs no lock on the owner's weak
        // pointer.
        if (r.ownerRaw != owner || !r.handle) continue;
        if (r.executing) {
            r.cancelled = true;
        } else {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

size_t Engine::routineCount() const {
    return static_cast<size_t>(std::count_if(state_->routines.begin(), state_->routines.end(),
                                             [](const State::Running& r) { return r.handle && !r.cancelled; }));
}

// Rethrows to learn the type and lets nothing escape, so the coroutine goes on to its final
// suspension and ResumeOne sees it as done.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        ReportException(e);
    } catch (...) {
        ReportError("routine ended with an unknown exception");
    }
}

namespace detail {
int64_t CurrentFrame() { return Engine::Get().state().frameCount; }
double ScaledTime() { return Engine::Get().state().time; }
double UnscaledTime() { return Engine::Get().state().unscaledTime; }
}  // namespace detail

// --- ticks, deferred work and destruction --------------------------------------------------------

void Engine::Start(const Library& library) {
    // Starts are counted per library: after two Starts it takes two Stops to silence its ticks.
    // The tables are rebuilt only when the count leaves or reaches zero.
    for (auto& entry : started_) {
        if (entry.library != &library) continue;
        if (entry.count++ == 0) RebuildTickTable();
        return;
    }
    started_.push_back({&library, 1});
    RebuildTickTable();
}

void Engine::Stop(const Library& library) {
    for (auto& entry : started_) {
        if (entry.library != &library || entry.count == 0) continue;
        if (--entry.count == 0) RebuildTickTable();
        return;
    }
}

bool Engine::running(const Library& library) const {
    for (const auto& entry : started_)
        if (entry.library == &library) return entry.count > 0;
    return false;
}

void Engine::RebuildTickTable() {
    // A stopped record keeps its place: started again, it runs where it ran before.
    for (FramePhase phase : kFrameOrder) {
        auto table = std::make_shared<PhaseTable>();
        for (const auto& entry : started_) {
            if (entry.count == 0) continue;
            for (const FrameTick& tick : entry.library->ticks)
                if (tick.phase == phase && tick.fn) table->push_back({entry.library, &tick});
        }
        // Puts a new table in place instead of editing the old one, which RunTicks may be walking.
        tickTable_[static_cast<size_t>(phase)] = std::move(table);
    }
}

void Engine::RunTicks(FramePhase phase) {
    // This copy of the shared pointer keeps the table alive if a tick starts or stops a library.
    // Ticks added that way run from the next time the phase comes round.
    const auto table = tickTable_[static_cast<size_t>(phase)];
    if (!table) return;
    for (const TableEntry& entry : *table) {
        // A tick may stop a record whose ticks come later in this phase.
        if (!running(*entry.library)) continue;
        if (trace_) trace_(phase, entry.library->name, entry.tick->name);
        try {
            entry.tick->fn();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
}

void Engine::Defer(FramePhase phase, std::function<void()> work) {
    if (work) state_->deferred.push_back({phase, std::move(work)});
}

void Engine::RunDeferred(FramePhase phase) {
    State& s = *state_;
    if (s.deferred.empty()) return;
    // Due work is moved out before any of it runs, so work that defers more to the same phase
    // neither disturbs this loop nor runs again in it.
    std::vector<std::function<void()>> due;
    std::erase_if(s.deferred, [&](State::Deferred& d) {
        if (d.phase != phase) return false;
        due.push_back(std::move(d.work));
        return true;
    });
    for (auto& work : due) {
        try {
            work();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
}

void Engine::SetTickTrace(TickTrace trace) { trace_ = std::move(trace); }

void Engine::ScheduleDestroy(const std::shared_ptr<Object>& object, float delaySeconds) {
    // The due time is on the scaled clock, so a delayed destruction waits while timeScale is 0. A
    // negative delay counts as none.
    state_->destroys.push_back({object, state_->time + std::max(0.0f, delaySeconds)});
}

void Engine::RunDestroys() {
    State& s = *state_;
    // OnDestroy may schedule more destruction; those due now run in this pass too.
    for (size_t i = 0; i < s.destroys.size(); ++i) {
        if (s.destroys[i].due > s.time + 1e-9) continue;
        // Taken out of the entry first, as DestroyNow may grow the list and move its entries. An
        // object scheduled twice is destroyed once, thanks to the IsAlive test.
        auto object = std::move(s.destroys[i].object);
        s.destroys[i].object = nullptr;
        if (object && object->IsAlive()) object->DestroyNow();
    }
    std::erase_if(s.destroys, [](const State::PendingDestroy& d) { return d.object == nullptr; });
}

// --- time ----------------------------------------------------------------------------------------

float Time::deltaTime() { return Engine::Get().state().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Get().state().unscaledDeltaTime; }
double Time::time() { return Engine::Get().state().time; }
double Time::unscaledTime() { return Engine::Get().state().unscaledTime; }
double Time::realtimeSinceStartup() {
    const auto& s = Engine::Get().state();
    // Without the real clock this follows the steps given to Step, so equal steps give equal
    // readings however long the frames really took.
    if (!s.realClock) return s.unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.startedAt).count();
}
double Time::timeSinceLevelLoad() {
    const auto& s = Engine::Get().state();
    return std::max(0.0, s.time - s.levelLoadedAt);
}
void Time::MarkLevelLoaded() {
    auto& s = Engine::Get().state();
    s.levelLoadedAt = s.time;
}
int64_t Time::frameCount() { return Engine::Get().state().frameCount; }
float Time::timeScale() { return Engine::Get().state().timeScale; }
void Time::setTimeScale(float scale) { Engine::Get().state().timeScale = scale > 0.0f ? scale : 0.0f; }
float Time::fixedDeltaTime() { return Engine::Get().state().fixedDeltaTime; }
// The floor keeps the loop in RunFixedSteps finite, since a step of 0 would never use up the
// accumulated time.
void Time::setFixedDeltaTime(float seconds) { Engine::Get().state().fixedDeltaTime = std::max(seconds, 0.0001f); }
double Time::fixedTime() { return Engine::Get().state().fixedTime; }
float Time::maximumDeltaTime() { return Engine::Get().state().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float seconds) {
    // Never below one fixed step, so at normal speed a capped frame is still long enough to run
    // one.
    Engine::Get().state().maximumDeltaTime = std::max(seconds, Engine::Get().state().fixedDeltaTime);
}

}  // namespace stalwyn::engine
