/*
 * Drives volume downloads through polled phases: a finished download leads to a check, a passed
 * check to clearing, and clearing to the finish parameter. A failed download or check first
 * registers its volumes again and then posts a failure with a retry. OnUpdate makes these moves by
 * testing the batch map of the current phase, which the method that entered the phase has just
 * refilled. The two flows at the end supply the keys, the state lookup and the event posts, and
 * decide on entry whether to start, wait or finish.
 */
#include "patching/flow/DownloadPatchStates.h"

#include "patching/flow/UpdateFSM.h"
#include "patching/update/UpdateManager.h"
#include "patching/update/UpdateManagerInGame.h"

namespace stalwyn {

namespace {

// A refused batch has no list and counts as failed here, although AllDone counts it as complete.
// An empty map passes, so a resume with nothing left to fetch goes on to the check.
bool AllSucceeded(const std::map<std::string, PendingBatch>& batches) {
    for (const auto& [name, batch] : batches) {
        const std::shared_ptr<const DownloadTaskList> list = flow::ListOf(batch);
        if (!list) return false;
        for (const DownloadFileTask& task : *list)
            if (task.status != DownloadFileTaskStatus::Success) return false;
    }
    return true;
}

}  // namespace

// ---- shared phases ----

bool DownloadPatchPhases::NeedsDownload(const UpdateState& state) {
    for (const auto& info : state.GetDownloadPatchList())
        if (info.needDownload()) return true;
    return false;
}

void DownloadPatchPhases::Finish() { fsm->SetParmBool("DownloadPatchFinish", true); }

void DownloadPatchPhases::OnExit(IState* to) { IState::OnExit(to); }

void DownloadPatchPhases::ResumeDownload() {
    status = Status::Download;
    task_download.clear();
    for (const std::string& key : ResourcesToFetch()) {
        // Recorded before the call, so a resource whose download call raises is still covered by
        // the clearing.
        served_.insert(key);
        PendingBatch batch;
        flow::Guarded("Downloading the volumes of " + key,
                      [&] { batch = UpdateManager::DownloadPatchesAsync(key); });
        // A raise leaves the batch empty; storing it anyway keeps the key in the map, where
        // AllSucceeded sees the failure. Without the entry the other resources alone could pass as
        // a complete download.
        task_download[key] = std::move(batch);
    }
    PostBatchStarted();
}

void DownloadPatchPhases::CheckDownload() {
    status = Status::Check;
    PostCheckStarted();
    task_check.clear();
    // A resource whose state is gone gets an empty result, which OnUpdate reads as no value, so
    // the phase moves to Renew and not to Clear.
    for (const auto& [key, batch] : task_download)
        if (const auto state = StateOf(key)) task_check[key] = state->CheckCachedResAsync();
        else task_check[key] = {};
}

void DownloadPatchPhases::ResetDownloadTasks() {
    status = Status::Reset;
    task_reset.clear();
    for (const auto& [key, batch] : task_download) {
        PendingBatch again;
        // Without a state, or after a raise, the stored batch stays empty and counts as done, so
        // it cannot hold up the failure post.
        if (const auto state = StateOf(key))
            flow::Guarded("Registering the failed volumes of " + key, [&, &key = key] {
                again = UpdateManager::ResetDownloadPatchesTasksAsync(key, state->GetDownloadPatchList());
            });
        task_reset[key] = std::move(again);
    }
}

void DownloadPatchPhases::ClearDownloadTasks() {
    status = Status::Clear;
    task_clear.clear();
    // Runs over served_, not task_download: if a and b were sent, b failed and the retry fetched b
    // alone, a is cleared here as well.
    for (const std::string& key : served_) {
        PendingBatch cleared;
        flow::Guarded("Clearing the downloads of " + key,
                      [&] { cleared = UpdateManager::ClearDownloadPatchesTasksAsync(key); });
        task_clear[key] = std::move(cleared);
    }
    served_.clear();
}

void DownloadPatchPhases::RenewDownloadTasks() {
    status = Status::Renew;
    task_renew.clear();
    for (const auto& [key, batch] : task_download) {
        PendingBatch again;
        if (const auto state = StateOf(key))
            flow::Guarded("Registering the damaged volumes of " + key, [&, &key = key] {
                again = UpdateManager::RenewDownloadPatchesTasksAsync(key, state->GetDownloadPatchList());
            });
        task_renew[key] = std::move(again);
    }
}

// The order of the tests lets a phase whose jobs are already done pass in the same tick: Download
// can move on to Reset or Check, and Check to Clear or Renew. With task_download and served_ both
// empty, one call runs from Download through Check and Clear to Finish.
void DownloadPatchPhases::OnUpdate() {
    if (status == Status::Download && flow::AllDone(task_download)) {
        for (const auto& [key, batch] : task_download)
            flow::Guarded("Counting the retries of " + key, [&key = key] { UpdateManager::CalcRetryNums(key); });
        if (AllSucceeded(task_download)) CheckDownload();
        else ResetDownloadTasks();
    }
    if (status == Status::Reset && flow::AllDone(task_reset)) {
        // The status goes to None before the post: a listener that calls the retry at once sets
        // Download, which a later write of None would undo.
        status = Status::None;
        PostBatchFailed(Retry());
    }
    if (status == Status::Check && flow::AllDone(task_check)) {
        bool again = false;
        for (const auto& [key, pending] : task_check) {
            const auto volumes = flow::ValueOf(pending, "The cached-volume check of " + key);
            if (!volumes || !*volumes) {
                again = true;  // a check that could not run verifies nothing
                continue;
            }
            for (const auto& info : **volumes) again = again || info.needDownload();
        }
        if (again) RenewDownloadTasks();
        else ClearDownloadTasks();
    }
    // The outcome of the clearing is not read: a refused clear batch does not keep the state from
    // finishing.
    if (status == Status::Clear && flow::AllDone(task_clear)) {
        status = Status::None;
        Finish();
    }
    if (status == Status::Renew && flow::AllDone(task_renew)) {
        status = Status::None;
        PostCheckFailed(Retry());
    }
}

// ---- main flow ----

namespace State {

void DownloadPatch::OnEnter(IState* from) {
    IState::OnEnter(from);
    if (!ResourcesToFetch().empty()) {
        UpdateManager::PostEvent_HasNewVersion_HasNewVersion(Retry());
        return;
    }
    Finish();
}

std::vector<std::string> DownloadPatch::ResourcesToFetch() const {
    std::vector<std::string> keys;
    if (const auto main = UpdateManager::GetMainUpdateState();
        main && main->HasNewVersion() && NeedsDownload(*main))
        keys.push_back(main->ResName);
    for (const auto& [name, sub] : UpdateManager::SubUpdateStates())
        if (sub->HasInitalLocalFile() && sub->HasNewVersion() && NeedsDownload(*sub)) keys.push_back(name);
    return keys;
}

std::shared_ptr<UpdateState> DownloadPatch::StateOf(const std::string& key) const {
    if (const auto main = UpdateManager::GetMainUpdateState(); main && main->ResName == key) return main;
    return UpdateManager::FindState(key);
}

void DownloadPatch::PostBatchStarted() { UpdateManager::PostEventDownloadPatches(); }
void DownloadPatch::PostBatchFailed(Continuation retry) {
    UpdateManager::PostEventDownloadPatchesFail(std::move(retry));
}
void DownloadPatch::PostCheckStarted() { UpdateManager::PostEventCheckDownloadPatches(); }
void DownloadPatch::PostCheckFailed(Continuation retry) {
    UpdateManager::PostEventCheckDownloadPatchesFail(std::move(retry));
}

}  // namespace State

// ---- in-game flow ----

namespace StateInGame {

// The cast is unchecked, so the machine passed in must be an UpdateFSMInGame.
DownloadPatch::DownloadPatch(FSM* fsm)
    : DownloadPatchPhases(fsm), updateFSMInGame(static_cast<UpdateFSMInGame*>(fsm)) {}

void DownloadPatch::OnEnter(IState* from) {
    IState::OnEnter(from);
    const auto state = StateOf(updateFSMInGame->ResName);
    if (!state) {
        updateFSMInGame->Fail("no update state for " + updateFSMInGame->ResName);
        return;
    }
    // Unlike the main flow, this one does not ask HasNewVersion: a volume marked as needing
    // download is enough.
    if (NeedsDownload(*state)) ResumeDownload();
    else Finish();
}

std::vector<std::string> DownloadPatch::ResourcesToFetch() const {
    const auto state = StateOf(updateFSMInGame->ResName);
    if (state && NeedsDownload(*state)) return {updateFSMInGame->ResName};
    return {};
}

// The key is ignored because the machine serves one resource, the same name that ResourcesToFetch
// returns.
std::shared_ptr<UpdateState> DownloadPatch::StateOf(const std::string&) const {
    return UpdateManager::FindState(updateFSMInGame->ResName);
}

void DownloadPatch::PostBatchStarted() {
    UpdateManagerInGame::PostEventDownloadPatches(updateFSMInGame->ResName);
}
void DownloadPatch::PostBatchFailed(Continuation retry) {
    UpdateManagerInGame::PostEventDownloadPatchesFail(updateFSMInGame->ResName, std::move(retry));
}
void DownloadPatch::PostCheckStarted() {
    UpdateManagerInGame::PostEventCheckDownloadPatches(updateFSMInGame->ResName);
}
void DownloadPatch::PostCheckFailed(Continuation retry) {
    UpdateManagerInGame::PostEventCheckDownloadPatchesFail(updateFSMInGame->ResName, std::move(retry));
}

}  // namespace StateInGame

}  // namespace stalwyn
