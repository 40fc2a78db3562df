#pragma once
// The in-game side of content updates: per resource the last step and the stored retry of its
// in-game flow, and nine events the scripts subscribe to (script table and callback, or a native
// callback) that report every step with the resource's name. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "lua/HandleEvent.h"
#include "patching/fsm/FSM.h"

namespace stalwyn {

enum class UpdateManagerGameStep : int32_t {
    None = 0,
    DownloadPatches = 1,
    DownloadPatchesFail = 2,
    CheckDownloadPatches = 3,
    CheckDownloadPatchesError = 4,
    MergeBegin = 5,
    Merge = 6,
    MergeCreateFail = 7,
    MergeFail = 8,
    Clean = 9,
};

/// One in-game update event. Handles are shared by all nine events and count from 1; a failing
/// listener is logged ("UpdateManagerInGameEvent {0}", tag "UpdateEvent") and the others run.
/// Unsubscribe and Clear release the script table and callback.
class UpdateManagerInGameEvent : public HandleEvent<UpdateManagerInGameEvent, std::string> {
public:
    static constexpr const char* kEventName = "UpdateManagerInGameEvent";
    static constexpr std::string_view kLogTag = "UpdateEvent";
    using LuaEventDelegate = lua::LuaCallback;
};

using UpdateManagerInGameEventFunctor = UpdateManagerInGameEvent::Functor;

class UpdateManagerInGame {
public:
    using Continuation = std::function<void()>;

    UpdateManagerInGame() = delete;

    /// The nine events. They live in the module's state: a script's reference to one keeps that
    /// state alive, and a client started after Shutdown sees fresh events.
    static UpdateManagerInGameEvent& EventDownloadPatches();
    static UpdateManagerInGameEvent& EventDownloadPatchesFail();
    static UpdateManagerInGameEvent& EventCheckDownloadPatches();
    static UpdateManagerInGameEvent& EventCheckDownloadPatchesFail();
    static UpdateManagerInGameEvent& EventMergeBegin();
    static UpdateManagerInGameEvent& EventMergeIng();
    static UpdateManagerInGameEvent& EventMergeCreateFail();
    static UpdateManagerInGameEvent& EventMergeFail();
    static UpdateManagerInGameEvent& EventClean();
    /// One of the events as a shared handle that keeps the state holding it alive (the scripts'
    /// view of an event). `event` is one of the accessors above.
    static std::shared_ptr<UpdateManagerInGameEvent> Share(UpdateManagerInGameEvent& (*event)());

    /// Bytes on disk and total bytes of the resource's registered volumes.
    static void GetDownloadPatchesProgress(const std::string& resName, int64_t& completed,
                                           int64_t& total);
    /// The merge progress of the resource's state; 0 and 0 without one.
    static void GetMergeProgress(const std::string& resName, int64_t& files, int64_t& total);
    /// Runs the resource's stored retry once, if any.
    static void NextStep(const std::string& resName);
    /// The last step posted for the resource (None when none was).
    static UpdateManagerGameStep StepOf(const std::string& resName);
    /// Forgets the stored retries, steps and running flows and drops every listener; the
    /// installed flow factory stays.
    static void Release();
    /// The module's start: makes the state (also made on first use, for callers that run without
    /// the module).
    static void Init();
    /// The module's shutdown: Release, then the state goes with the factory (a script still
    /// holding an event keeps only that event's object alive).
    static void Shutdown();

    /// Builds the in-game flow of one resource; installed by the update flows' module.
    using FlowFactory = std::function<std::unique_ptr<FSM>(const std::string& resName)>;
    static void SetInGameFlowFactory(FlowFactory factory);
    /// Starts the in-game update of a sub-resource without a local base: refused (false, logged)
    /// without its update state or when it has a base already, when a flow for it runs, or when
    /// the built flow fails its structure test. The flow enters its first state at the next Update.
    static bool CreateUpdateInGame(const std::string& resName);
    /// Ticks every running in-game flow once; a flow that terminated is dropped (by the Update
    /// after the one in which it terminated). Once per frame on the main thread.
    static void Update();
    /// The running flow of a resource, or null.
    static FSM* FlowOf(const std::string& resName);

    static void PostEventDownloadPatches(const std::string& resName);
    static void PostEventDownloadPatchesFail(const std::string& resName, Continuation retry);
    static void PostEventCheckDownloadPatches(const std::string& resName);
    static void PostEventCheckDownloadPatchesFail(const std::string& resName, Continuation retry);
    static void PostEventMergeBegin(const std::string& resName);
    static void PostEventMergeing(const std::string& resName);
    static void PostEventMergeCreateFail(const std::string& resName);
    static void PostEventMergeFail(const std::string& resName, Continuation retry);
    static void PostEventClean(const std::string& resName);

private:
    static void Post(const std::string& resName, UpdateManagerGameStep step,
                     UpdateManagerInGameEvent& event, Continuation retry);
};

}  // namespace stalwyn
