/*
 * Drives the merge and clean steps as states that start asynchronous tasks and poll them on each
 * tick. The two phase classes hold the shared control flow; the State and StateInGame classes
 * supply the tasks, posts and subject through virtual methods. A merge runs as creation, then
 * merge, both using mergetasks, with mergeState telling OnUpdate which half it is judging. Clean
 * starts its overlay builds in OnEnter and installs each as it completes. Success leaves a state
 * only through a bool parameter that the machine's graphs test.
 */
#include "patching/flow/MergeCleanStates.h"

#include "patching/flow/UpdateFSM.h"
#include "patching/update/UpdateManagerInGame.h"

namespace stalwyn {

// ---- merge ----

void MergePatchPhases::OnEnter(IState* from) {
    IState::OnEnter(from);
    CreateMerger();
}

void MergePatchPhases::OnExit(IState* to) { IState::OnExit(to); }

// Serves both the first entry and the retry, so it resets everything a previous attempt left
// behind: the half, the reported_ flag and the old task list.
void MergePatchPhases::CreateMerger() {
    mergeState = MergeState::Create;
    reported_ = false;
    PostMergeBegin();
    mergetasks.clear();
    // When starting the tasks fails, one entry with a default result takes their place. An empty
    // list would leave ok at true in OnUpdate, as nothing would turn it false.
    if (!flow::Guarded("Creating the mergers of " + Subject(), [&] { mergetasks = StartCreate(); }))
        mergetasks.emplace_back(Subject(), PendingResult<bool>());
}

// Runs from OnUpdate once all creations have succeeded; clearing mergetasks here keeps the
// finished creation results from being judged as merge results.
void MergePatchPhases::Merge() {
    mergeState = MergeState::Merge;
    reported_ = false;
    PostMergeing();
    mergetasks.clear();
    if (!flow::Guarded("Merging " + Subject(), [&] { mergetasks = StartMerge(); }))
        mergetasks.emplace_back(Subject(), PendingResult<bool>());
}

// Acts only when the whole list is done, and once per half: reported_ blocks later ticks until
// CreateMerger or Merge clears it.
void MergePatchPhases::OnUpdate() {
    if (reported_ || !flow::AllDone(mergetasks)) return;
    bool ok = true;
    // ValueOf stands left of the && so that it runs for each task even after an earlier one
    // failed. With results true, false, true, ok ends false and all three have been read.
    for (const auto& [name, pending] : mergetasks)
        ok = flow::ValueOf(pending, (mergeState == MergeState::Create ? "Creating the merger of "
                                                                       : "Merging ") + name)
                 .value_or(false) && ok;
    if (mergeState == MergeState::Create) {
        if (ok) {
            // The merge tasks are first looked at on the next tick; reported_ must stay false for
            // that.
            Merge();
            return;
        }
        reported_ = true;
        PostMergeCreateFail();
        static_cast<UpdateFlow*>(fsm)->Fail("the mergers of " + Subject() + " cannot be created");
        return;
    }
    reported_ = true;
    // After a failure no finish parameter is set, so the machine rests in this state until the
    // retry starts over with new mergers.
    if (ok) fsm->SetParmBool("MergePatchFinish", true);
    else PostMergeFail(life_.Guard([this] { CreateMerger(); }));
}

// ---- clean ----

void CleanPhases::OnExit(IState* to) { IState::OnExit(to); }

// The internal path is passed on only if the state has an internal version; otherwise the build
// gets an empty optional.
NurvoFS::OverlayTask CleanPhases::CleanAndBuild(const std::string& resName, const UpdateState& state) {
    const std::optional<std::string> internal =
        state.HasInternalVersion() ? std::optional<std::string>(NurvoFS::InternalPath()) : std::nullopt;
    const UpdateState::BranchList branches = state.BranchInfoList();
    // Version and branch data are read above this call because it drops the update state they come
    // from.
    UpdateManager::Clean(resName);
    return NurvoFS::CreateResOverLayFileSystemAsync(resName, internal, &branches);
}

// The step finishes when main has nothing pending and every sub-resource task is done. With no
// tasks at all that is the first tick.
void CleanPhases::OnUpdate() {
    if (finished_) return;
    bool allDone = MainDone();
    for (const auto& [name, pending] : subTasks) {
        if (!flow::Done(pending)) {
            allDone = false;
            continue;
        }
        // Completed tasks stay in subTasks and are met again on later ticks, so the name is
        // recorded to handle each one once. Failed builds are recorded too: they are logged once
        // and do not hold up the finish.
        if (!registered_.insert(name).second) continue;
        const auto overlay = flow::ValueOf(pending, "The overlay build of " + name);
        // Two cases count as failure: no value from the task, or a value that is a null overlay.
        if (!overlay || !*overlay)
            Log::LogErrorFormat(flow::kFlowTag, "The overlay of {0} could not be built", name);
        else if (!NurvoFS::TryAddSubResOverlayFS(name, *overlay))
            (*overlay)->Dispose();  // one is registered already; this one would only leak
    }
    if (!allDone) return;
    finished_ = true;
    fsm->SetParmBool("CleanFinish", true);
}

namespace State {

void Clean::OnEnter(IState* from) {
    IState::OnEnter(from);
    UpdateManager::PostEventClean();
    // mainOK starts as true, so without a main state that has an initial local file the step does
    // not wait for main.
    if (const auto main = UpdateManager::GetMainUpdateState(); main && main->HasInitalLocalFile()) {
        mainOK = false;
        mainTask = CleanAndBuild(main->ResName, *main);
    }
    // The names are copied first because CleanAndBuild drops update states, which must not happen
    // while their collection is being walked. Each state is then looked up afresh by name.
    std::vector<std::string> names;
    for (const auto& [name, sub] : UpdateManager::SubUpdateStates()) names.push_back(name);
    for (const std::string& name : names)
        if (const auto sub = UpdateManager::FindState(name); sub && sub->HasInitalLocalFile())
            subTasks[name] = CleanAndBuild(name, *sub);
}

// Polled on each tick until the step finishes. Resetting mainTask after reading it makes the
// installation happen once, and mainOK becomes true even for a failed build, so the clean step
// still ends.
bool Clean::MainDone() {
    if (mainTask.valid() && mainTask.IsCompleted()) {
        mainOK = true;
        const auto overlay = flow::ValueOf(mainTask, "The overlay build of main");
        mainTask = {};
        // A failed build keeps the overlay the content was read through so far.
        if (overlay && *overlay) NurvoFS::SetMainOverlayFS(*overlay);
        else Log::LogError(flow::kFlowTag, "The overlay of main could not be built; the previous one stays");
    }
    return mainOK;
}

}  // namespace State

namespace StateInGame {

// The cast requires that this state is only ever built for an UpdateFSMInGame, whose ResName every
// hook below reads.
MergePatch::MergePatch(FSM* fsm)
    : MergePatchPhases(fsm), updateFSMInGame(static_cast<UpdateFSMInGame*>(fsm)) {}

MergeTasks MergePatch::StartCreate() {
    return UpdateManager::CreateSubMergerAndAddPatch(updateFSMInGame->ResName);
}
MergeTasks MergePatch::StartMerge() { return UpdateManager::MergeSub(updateFSMInGame->ResName); }
void MergePatch::PostMergeBegin() { UpdateManagerInGame::PostEventMergeBegin(updateFSMInGame->ResName); }
void MergePatch::PostMergeing() { UpdateManagerInGame::PostEventMergeing(updateFSMInGame->ResName); }
void MergePatch::PostMergeCreateFail() {
    UpdateManagerInGame::PostEventMergeCreateFail(updateFSMInGame->ResName);
}
void MergePatch::PostMergeFail(Continuation retry) {
    UpdateManagerInGame::PostEventMergeFail(updateFSMInGame->ResName, std::move(retry));
}
std::string MergePatch::Subject() const { return updateFSMInGame->ResName; }

Clean::Clean(FSM* fsm) : CleanPhases(fsm), updateFSMInGame(static_cast<UpdateFSMInGame*>(fsm)) {}

// If no update state exists for the name, subTasks stays empty and the next OnUpdate finishes the
// step.
void Clean::OnEnter(IState* from) {
    IState::OnEnter(from);
    const std::string& name = updateFSMInGame->ResName;
    UpdateManagerInGame::PostEventClean(name);
    if (const auto state = UpdateManager::FindState(name)) subTasks[name] = CleanAndBuild(name, *state);
}

}  // namespace StateInGame

}  // namespace stalwyn
