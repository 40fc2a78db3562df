/*
 * Wires the patch together: the constructor registers the listeners, adds the steps and fills the
 * blackboard, and OnStart runs the first step. From then on steps change the state themselves or
 * wait for a user event, which OnUserEvent turns into a state change. Two flags carry the retry
 * verdict: OnUserEvent sets the pending one, EnterStep moves it to the current attempt, and
 * TrackingDue reads it there. SetFinish, OnAbort and the destructor each take the tracking gate
 * away, since it captures this object.
 */
#include "assets/patch/PatchOperation.h"

#include <stdexcept>
#include <typeinfo>

#include "assets/patch/FsmClearCacheBundle.h"
#include "assets/patch/FsmCreateDownloader.h"
#include "assets/patch/FsmDownloadPackageFiles.h"
#include "assets/patch/FsmDownloadPackageOver.h"
#include "assets/patch/FsmInitializePackage.h"
#include "assets/patch/FsmRequestPackageVersion.h"
#include "assets/patch/FsmStartGame.h"
#include "assets/patch/FsmUpdatePackageManifest.h"
#include "assets/patch/PatchEventDefine.h"
#include "assets/patch/UserEventDefine.h"
#include "platform/device/Console.h"
#include "platform/engine/Time.h"
#include "platform/pkg/PlayMode.h"

namespace stalwyn {

namespace {

// Built on first use, so the setter works however early it is called.
PatchOperation::RoutineHostProvider& HostProvider() {
    static PatchOperation::RoutineHostProvider provider;
    return provider;
}

std::filesystem::path& EditorSource() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void PatchOperation::SetRoutineHost(RoutineHostProvider provider) {
    HostProvider() = std::move(provider);
}

// Asks the provider on each call, so a replaced host is picked up; the test is needed because
// calling an empty std::function throws.
engine::Component* PatchOperation::RoutineHost() {
    return HostProvider() ? HostProvider()() : nullptr;
}

void PatchOperation::SetEditorSourceFolder(std::filesystem::path folder) {
    EditorSource() = std::move(folder);
}

const std::filesystem::path& PatchOperation::editorSourceFolder() {
    return EditorSource();
}

PatchOperation::PatchOperation(std::string packageName, int32_t playMode)
    : _machine(std::any(this)), _packageName(std::move(packageName)) {
    // One handler serves all six types. A type added here also needs a branch in OnUserEvent,
    // which throws for a type it does not know.
    auto listener = [this](const pkg::IEventMessage& message) { OnUserEvent(message); };
    _eventGroup.AddListener<UserEventDefine::UserReadyToDownload>(listener);
    _eventGroup.AddListener<UserEventDefine::UserTryInitialize>(listener);
    _eventGroup.AddListener<UserEventDefine::UserBeginDownloadWebFiles>(listener);
    _eventGroup.AddListener<UserEventDefine::UserTryRequestPackageVersion>(listener);
    _eventGroup.AddListener<UserEventDefine::UserTryUpdatePackageManifest>(listener);
    _eventGroup.AddListener<UserEventDefine::UserTryDownloadWebFiles>(listener);

    _machine.AddNode<FsmInitializePackage>();
    _machine.AddNode<FsmRequestPackageVersion>();
    _machine.AddNode<FsmUpdatePackageManifest>();
    _machine.AddNode<FsmCreateDownloader>();
    _machine.AddNode<FsmDownloadPackageFiles>();
    _machine.AddNode<FsmDownloadPackageOver>();
    _machine.AddNode<FsmClearCacheBundle>();
    _machine.AddNode<FsmStartGame>();

    _machine.SetBlackboardValue("PackageName", _packageName);
    _machine.SetBlackboardValue("PlayMode", static_cast<pkg::PlayMode>(playMode));
    // Read once, at construction; a resource version set later does not reach this patch.
    _machine.SetBlackboardValue("BundleVersion", AssetLayerHooks::ResourceVersion().value_or(""));
}

PatchOperation::~PatchOperation() {
    // The steps' routines and callbacks point back at the steps; none may outlive them.
    CancelCurrentStep();
    AssetLayerHooks::SetTrackingGate(nullptr);
}

void PatchOperation::OnStart() {
    _steps = ESteps::Update;
    // Installed before the machine runs, because the first step can report a milestone while it is
    // being entered.
    AssetLayerHooks::SetTrackingGate([this](int32_t step) { return TrackingDue(step); });
    _machine.Run<FsmInitializePackage>();
}

void PatchOperation::OnUpdate() {
    if (_steps == ESteps::Update) _machine.Update();
}

void PatchOperation::OnAbort() {
    CancelCurrentStep();
    AssetLayerHooks::SetTrackingGate(nullptr);
    _eventGroup.RemoveAllListener();
    _steps = ESteps::Done;
}

// Does nothing while the machine has no current node. An aborted patch gets here again when it is
// destroyed, and a second Cancel on an attempt finds nothing left to stop.
void PatchOperation::CancelCurrentStep() {
    // Leaving a step is what cancels its attempt; an aborted patch leaves its step for good.
    if (pkg::IStateNode* node = _machine.CurrentNode()) node->OnExit();
}

void PatchOperation::SetFinish() {
    _steps = ESteps::Done;
    AssetLayerHooks::SetTrackingGate(nullptr);
    _eventGroup.RemoveAllListener();
    Succeed();
    engine::Console::Log("Package " + _packageName + " patch done !");
}

// Only automatic retries are held back. If a step was posted at 10.0 s, such a retry at 12.9 s
// gives false and leaves the time alone, while one at 13.0 s posts and records 13.0. Any other
// attempt posts and restarts the interval.
bool PatchOperation::TrackingDue(int32_t step) {
    const double now = engine::Time::unscaledTime();
    if (_automaticRetry) {
        auto it = lastPosted_.find(step);
        if (it != lastPosted_.end() && now - it->second < MilestoneRepeatSeconds) return false;
    }
    lastPosted_[step] = now;
    return true;
}

void PatchOperation::ReportMilestone(AssetMilestone milestone) {
    AssetLayerHooks::Report(milestone);
}

// The frame is noted even for a repeated error, since each retry is measured from the failure it
// answers. Only the previous text is compared: errors A, A, B, A give true, false, true, true.
bool PatchOperation::NoteFailure(const std::string& error) {
    _failureFrame = engine::Time::frameCount();
    if (error == _lastFailure) return false;
    _lastFailure = error;
    return true;
}

// Takes the pending flag over and clears it before the send, because the listener may enter
// another step inside it. The count is read before the send for the same reason: if it was 4 and
// the answer makes it 5, the result is false and the caller must return.
bool PatchOperation::EnterStep(pkg::StateMachine& machine, const std::string& tips) {
    PatchOperation& patch = Of(machine);
    patch._automaticRetry = patch._retryPending;
    patch._retryPending = false;
    const uint64_t entered = machine.transitionCount();
    PatchEventDefine::PatchStepsChange::SendEventMessage(tips);
    return machine.transitionCount() == entered;
}

PatchOperation& PatchOperation::Of(const pkg::StateMachine& machine) {
    return *std::any_cast<PatchOperation*>(machine.Owner());
}

void PatchOperation::OnUserEvent(const pkg::IEventMessage& message) {
    const std::type_info& type = typeid(message);
    // Decides which messages can count as automatic retries. With a failure noted in frame 100, an
    // answer in frame 100 or 101 does and one in 102 does not; a failure frame of -1 means none
    // was noted.
    const bool retry = type == typeid(UserEventDefine::UserTryInitialize) ||
                       type == typeid(UserEventDefine::UserTryRequestPackageVersion) ||
                       type == typeid(UserEventDefine::UserTryUpdatePackageManifest) ||
                       type == typeid(UserEventDefine::UserTryDownloadWebFiles);
    // The listener answers at once, from inside the failure's send, or on the next frame.
    _retryPending = retry && _failureFrame >= 0 && engine::Time::frameCount() - _failureFrame <= 1;
    // The pending flag is already set here, because entering the new step consumes it. A download
    // retry goes back to creating the downloader, not to the download step.
    if (type == typeid(UserEventDefine::UserReadyToDownload))
        _machine.ChangeState<FsmCreateDownloader>();
    else if (type == typeid(UserEventDefine::UserTryInitialize))
        _machine.ChangeState<FsmInitializePackage>();
    else if (type == typeid(UserEventDefine::UserBeginDownloadWebFiles))
        _machine.ChangeState<FsmDownloadPackageFiles>();
    else if (type == typeid(UserEventDefine::UserTryRequestPackageVersion))
        _machine.ChangeState<FsmRequestPackageVersion>();
    else if (type == typeid(UserEventDefine::UserTryUpdatePackageManifest))
        _machine.ChangeState<FsmUpdatePackageManifest>();
    else if (type == typeid(UserEventDefine::UserTryDownloadWebFiles))
        _machine.ChangeState<FsmCreateDownloader>();
    else
        throw std::logic_error(std::string("PatchOperation: message not implemented: ") +
                               type.name());
}

}  // namespace stalwyn
