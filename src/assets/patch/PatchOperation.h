#pragma once
// Brings one asset package up to date before the game starts: initialise it for its play mode,
// ask the content host for the newest version, update the manifest to it, download the files it
// needs, clear cached files it no longer uses, and end succeeded. Started in the package system's
// operation system; it talks to its listener only through the event bus: it posts
// PatchEventDefine messages and moves on (or tries a step again) when UserEventDefine messages
// come back. It never retries or gives up on its own, and it has no failure exit.
//
// Retries. The listener answers most failures at once, from inside the failure's send, so a
// retry starts while the failed attempt's code is still on the stack, and without limit. Hence:
//   - Leaving a step, also to enter it again, cancels that step's attempt: its routine is stopped
//     and the package operation it waits for (request, manifest update, download, clearing) is
//     aborted. One attempt is live at a time, so a stale attempt can never move the patch on,
//     clear the cache under a running download or finish it twice.
//   - Delays stay with the listener (it waits 3 seconds before asking for the version again).
//   - A step that fails as fast as it is retried at once would post a tracking step every
//     frame. The tracking posts of an attempt that is such an automatic at-once retry (one that
//     arrives in the frame of the failure it answers or the next) go out at most once per
//     MilestoneRepeatSeconds of unscaled time per step. Everything else a milestone does (the
//     events to the SDK wrappers), and every message, log line and URL look-up, happens on every
//     attempt; a retry asked for later (the version request's 3-second retry, a retry the user
//     asks for) always posts.
//
// The waiting work runs as routines on the routine host, the entry component of the start-up
// (SetRoutineHost); while none lives, a step that has waiting work logs an error and stays.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/pkg/events/EventGroup.h"
#include "platform/pkg/operations/GameOperation.h"
#include "platform/pkg/operations/StateMachine.h"
#include "assets/package/AssetLayerHooks.h"

namespace stalwyn::engine {
class Component;
}

namespace stalwyn {

class PatchOperation final : public pkg::GameOperation {
public:
    enum class ESteps { None = 0, Update = 1, Done = 2 };

    static constexpr double MilestoneRepeatSeconds = 3.0;

    /// `playMode` takes pkg::PlayMode's numbers. Registers the six user-event listeners, adds the
    /// eight steps and fills the blackboard ("PackageName", "PlayMode", "BundleVersion" =
    /// the check-in's resource version (AssetLayerHooks), empty when unset).
    PatchOperation(std::string packageName, int32_t playMode);
    ~PatchOperation() override;

    /// Ends the patch: steps Done, user-event listeners removed, status Succeed, and the engine
    /// log line "Package <name> patch done !".
    void SetFinish();

    ESteps steps() const { return _steps; }
    const std::string& packageName() const { return _packageName; }

    /// Reports a milestone: the tracking step (subject to the retry limit above), the funnel
    /// events and the analytics event.
    void ReportMilestone(AssetMilestone milestone);
    /// A step says it failed (with what went wrong), right before it tells the listener; a retry
    /// the listener sends back in this frame is an automatic at-once retry. True when the failure
    /// differs from the one noted before: the step reports and logs only such a failure, so a
    /// failure that repeats on every retry is reported once.
    bool NoteFailure(const std::string& error);
    /// What the last failure noted was ("" before the first).
    const std::string& lastFailure() const { return _lastFailure; }
    /// Whether the tracking post of the step numbered `trackingStep` goes out now (and counts as
    /// posted when it does).
    bool TrackingDue(int32_t trackingStep);
    /// Whether the attempt of the current step is an automatic at-once retry.
    bool automaticRetry() const { return _automaticRetry; }

    /// A step's first act: tells the listener the step's tip. False when the listener's answer
    /// already moved the patch to another step, which the caller must then leave alone.
    static bool EnterStep(pkg::StateMachine& machine, const std::string& tips);
    /// The patch a step belongs to.
    static PatchOperation& Of(const pkg::StateMachine& machine);

    /// The component the steps' routines run on (the entry component); nullptr while none lives.
    using RoutineHostProvider = std::function<engine::Component*()>;
    static void SetRoutineHost(RoutineHostProvider provider);
    static engine::Component* RoutineHost();

    /// Play mode 0 builds the package in memory from its source folder (with pack.json), which
    /// only an editor build has; it sets the folder here.
    static void SetEditorSourceFolder(std::filesystem::path folder);
    static const std::filesystem::path& editorSourceFolder();

protected:
    void OnStart() override;
    void OnUpdate() override;
    /// The package system aborts the patch when it shuts down: the live attempt is cancelled and
    /// the listeners removed, so nothing of an aborted patch runs on.
    void OnAbort() override;

private:
    void OnUserEvent(const pkg::IEventMessage& message);
    void CancelCurrentStep();

    pkg::EventGroup _eventGroup;
    pkg::StateMachine _machine;
    std::string _packageName;
    ESteps _steps = ESteps::None;
    std::map<int32_t, double> lastPosted_;
    int64_t _failureFrame = -1;
    std::string _lastFailure;
    bool _retryPending = false;
    bool _automaticRetry = false;
};

}  // namespace stalwyn
