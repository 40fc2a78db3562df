/*
 * Runs in-game updates of sub-resources, one flow per resource name, and reports their steps to
 * listeners. CreateUpdateInGame builds a flow through the installed factory, and Update ticks it
 * until it has terminated. The PostEvent calls all go through Post, which records the step and any
 * retry before firing the event; NextStep later runs that retry. All of this lives in one State
 * object reached through S(), which makes a new one on the first use after Shutdown, so the
 * factory must then be installed again before a flow can start.
 */
#include "patching/update/UpdateManagerInGame.h"

#include "core/log/Log.h"
#include "patching/update/UpdateManager.h"

namespace stalwyn {

namespace {

/// Everything the in-game side holds, in one object: made at the module's Init (or on first
/// use), dropped by its Shutdown.
struct State {
    UpdateManagerInGameEvent downloadPatches, downloadPatchesFail, checkDownloadPatches,
        checkDownloadPatchesFail, mergeBegin, mergeIng, mergeCreateFail, mergeFail, clean;
    // At most one retry per resource: a newer one replaces it, and NextStep takes it out.
    std::map<std::string, UpdateManagerInGame::Continuation> nextStep;
    // Entries outlive their flow: the last step stays readable until Release.
    std::map<std::string, UpdateManagerGameStep> updateManagerStates;
    // Owns the flows. A terminated flow keeps its name occupied until the next Update, and
    // CreateUpdateInGame refuses that name meanwhile.
    std::map<std::string, std::unique_ptr<FSM>> downloadDic;
    // Scratch list of Update, emptied at the start of each pass.
    std::vector<std::string> clearList;
    UpdateManagerInGame::FlowFactory factory;
};

constexpr const char* kTag = "UpdateManagerInGame";

// Returned by reference so that S can fill the pointer and Shutdown can reset it; null before
// first use and after Shutdown.
std::shared_ptr<State>& Slot() {
    static std::shared_ptr<State> state;
    return state;
}

State& S() {
    auto& state = Slot();
    if (!state) state = std::make_shared<State>();
    return *state;
}

}  // namespace

void UpdateManagerInGame::GetDownloadPatchesProgress(const std::string& resName, int64_t& completed,
                                                     int64_t& total) {
    UpdateManager::GetDownloadProgress(resName, completed, total);
}

void UpdateManagerInGame::GetMergeProgress(const std::string& resName, int64_t& files, int64_t& total) {
    files = 0;
    total = 0;
    if (const auto state = UpdateManager::FindState(resName)) state->GetMergeProgress(files, total);
}

void UpdateManagerInGame::NextStep(const std::string& resName) {
    auto found = S().nextStep.find(resName);
    if (found == S().nextStep.end()) return;
    Continuation retry = std::move(found->second);
    // Erased before the call, so a retry that fails again and posts a new continuation for the
    // same resource does not have it wiped here.
    S().nextStep.erase(found);
    if (retry) retry();
}

UpdateManagerGameStep UpdateManagerInGame::StepOf(const std::string& resName) {
    const auto found = S().updateManagerStates.find(resName);
    return found == S().updateManagerStates.end() ? UpdateManagerGameStep::None : found->second;
}

UpdateManagerInGameEvent& UpdateManagerInGame::EventDownloadPatches() { return S().downloadPatches; }
UpdateManagerInGameEvent& UpdateManagerInGame::EventDownloadPatchesFail() {
    return S().downloadPatchesFail;
}
UpdateManagerInGameEvent& UpdateManagerInGame::EventCheckDownloadPatches() {
    return S().checkDownloadPatches;
}
UpdateManagerInGameEvent& UpdateManagerInGame::EventCheckDownloadPatchesFail() {
    return S().checkDownloadPatchesFail;
}
UpdateManagerInGameEvent& UpdateManagerInGame::EventMergeBegin() { return S().mergeBegin; }
UpdateManagerInGameEvent& UpdateManagerInGame::EventMergeIng() { return S().mergeIng; }
UpdateManagerInGameEvent& UpdateManagerInGame::EventMergeCreateFail() { return S().mergeCreateFail; }
UpdateManagerInGameEvent& UpdateManagerInGame::EventMergeFail() { return S().mergeFail; }
UpdateManagerInGameEvent& UpdateManagerInGame::EventClean() { return S().clean; }

std::shared_ptr<UpdateManagerInGameEvent> UpdateManagerInGame::Share(
    UpdateManagerInGameEvent& (*event)()) {
    // Must run before Slot() is read: the accessor goes through S(), which makes the state if
    // there is none.
    UpdateManagerInGameEvent& chosen = event();
    // Aliasing constructor: the handle points at the event but shares ownership of the whole
    // State.
    return std::shared_ptr<UpdateManagerInGameEvent>(Slot(), &chosen);
}

void UpdateManagerInGame::Release() {
    State& s = S();
    // Flows go first, so a step or retry posted while one is being destroyed is cleared by the
    // lines below.
    s.downloadDic.clear();
    s.nextStep.clear();
    s.updateManagerStates.clear();
    for (UpdateManagerInGameEvent* event :
         {&s.downloadPatches, &s.downloadPatchesFail, &s.checkDownloadPatches,
          &s.checkDownloadPatchesFail, &s.mergeBegin, &s.mergeIng, &s.mergeCreateFail,
          &s.mergeFail, &s.clean})
        event->Clear();
}

void UpdateManagerInGame::Init() { S(); }

void UpdateManagerInGame::Shutdown() {
    // Tests Slot() directly, since S() would make a state only to drop it.
    if (!Slot()) return;
    // Resetting the slot alone would leave listeners subscribed wherever a shared event handle
    // keeps the state alive.
    Release();
    Slot().reset();
}

void UpdateManagerInGame::Post(const std::string& resName, UpdateManagerGameStep step,
                               UpdateManagerInGameEvent& event, Continuation retry) {
    // Step and retry are stored before the event fires, so a listener may call StepOf or NextStep
    // from its callback and get the new values.
    S().updateManagerStates[resName] = step;
    // A post without a retry leaves an earlier one in place: after a DownloadPatchesFail with a
    // retry, MergeBegin changes the step but NextStep would still run that retry.
    if (retry) S().nextStep[resName] = std::move(retry);
    event.FireEvent(resName);
}

using Step = UpdateManagerGameStep;

void UpdateManagerInGame::PostEventDownloadPatches(const std::string& r) {
    Post(r, Step::DownloadPatches, EventDownloadPatches(), nullptr);
}
void UpdateManagerInGame::PostEventDownloadPatchesFail(const std::string& r, Continuation retry) {
    Post(r, Step::DownloadPatchesFail, EventDownloadPatchesFail(), std::move(retry));
}
void UpdateManagerInGame::PostEventCheckDownloadPatches(const std::string& r) {
    Post(r, Step::CheckDownloadPatches, EventCheckDownloadPatches(), nullptr);
}
void UpdateManagerInGame::PostEventCheckDownloadPatchesFail(const std::string& r, Continuation retry) {
    Post(r, Step::CheckDownloadPatchesError, EventCheckDownloadPatchesFail(), std::move(retry));
}
void UpdateManagerInGame::PostEventMergeBegin(const std::string& r) {
    Post(r, Step::MergeBegin, EventMergeBegin(), nullptr);
}
void UpdateManagerInGame::PostEventMergeing(const std::string& r) {
    Post(r, Step::Merge, EventMergeIng(), nullptr);
}
// Takes no retry, unlike the other failure posts.
void UpdateManagerInGame::PostEventMergeCreateFail(const std::string& r) {
    Post(r, Step::MergeCreateFail, EventMergeCreateFail(), nullptr);
}
void UpdateManagerInGame::PostEventMergeFail(const std::string& r, Continuation retry) {
    Post(r, Step::MergeFail, EventMergeFail(), std::move(retry));
}
void UpdateManagerInGame::PostEventClean(const std::string& r) {
    Post(r, Step::Clean, EventClean(), nullptr);
}

}  // namespace stalwyn

namespace stalwyn {

void UpdateManagerInGame::SetInGameFlowFactory(FlowFactory factory) { S().factory = std::move(factory); }

bool UpdateManagerInGame::CreateUpdateInGame(const std::string& resName) {
    State& s = S();
    const std::shared_ptr<UpdateState> state = UpdateManager::FindState(resName);
    // The main resource has an update state too, so finding one is not enough to accept the name.
    const bool isSub = state && state != UpdateManager::GetMainUpdateState();
    if (!isSub || state->HasInitalLocalFile()) {
        Log::LogWarningFormat(kTag, "no res name {0} or has been initial", resName);
        return false;
    }
    if (s.downloadDic.count(resName)) {
        Log::LogErrorFormat(kTag, "{0} create inGame downloading failed!", resName);
        return false;
    }
    if (!s.factory) {
        Log::LogErrorFormat(kTag, "{0}: no in-game update flow is installed", resName);
        return false;
    }
    std::unique_ptr<FSM> flow = s.factory(resName);
    if (!flow || !flow->CheckFSM()) return false;
    s.downloadDic.emplace(resName, std::move(flow));
    // Written only once the flow is accepted, so a refused start leaves the resource's version
    // untouched.
    state->WriteInitalVersion();
    return true;
}

void UpdateManagerInGame::Update() {
    State& s = S();
    s.clearList.clear();
    for (auto& [name, flow] : s.downloadDic) {
        // Termination is tested before the tick: a flow that ends during frame 10 is still
        // returned by FlowOf until frame 11 drops it. Erasing waits until after the loop, because
        // removing the current entry would invalidate the iterator. A tick must not reach Release
        // or Shutdown, which would empty the map being walked.
        if (flow->Terminated()) s.clearList.push_back(name);
        else flow->Update();
    }
    for (const std::string& name : s.clearList) s.downloadDic.erase(name);
}

// The pointer is borrowed; it dangles once Update drops the flow or Release runs, so don't keep it
// across frames.
FSM* UpdateManagerInGame::FlowOf(const std::string& resName) {
    const auto found = S().downloadDic.find(resName);
    return found == S().downloadDic.end() ? nullptr : found->second.get();
}

}  // namespace stalwyn
