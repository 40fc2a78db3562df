#include "patching/update/UpdateManagerInGame.h"

#include "patching/update/UpdateManager.h"

namespace stalwyn {

namespace {

struct State {
    std::map<std::string, UpdateManagerInGame::Continuation> nextStep;
    std::map<std::string, UpdateManagerGameStep> updateManagerStates;
};

State& S() {
    static State state;
    return state;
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
    S().nextStep.erase(found);
    if (retry) retry();
}

UpdateManagerGameStep UpdateManagerInGame::StepOf(const std::string& resName) {
    const auto found = S().updateManagerStates.find(resName);
    return found == S().updateManagerStates.end() ? UpdateManagerGameStep::None : found->second;
}

void UpdateManagerInGame::Release() {
    S().nextStep.clear();
    S().updateManagerStates.clear();
    for (UpdateManagerInGameEvent* event :
         {&EventDownloadPatches, &EventDownloadPatchesFail, &EventCheckDownloadPatches,
          &EventCheckDownloadPatchesFail, &EventMergeBegin, &EventMergeIng, &EventMergeCreateFail,
          &EventMergeFail, &EventClean})
        event->Clear();
}

void UpdateManagerInGame::Post(const std::string& resName, UpdateManagerGameStep step,
                               UpdateManagerInGameEvent& event, Continuation retry) {
    S().updateManagerStates[resName] = step;
    if (retry) S().nextStep[resName] = std::move(retry);
    event.FireEvent(resName);
}

using Step = UpdateManagerGameStep;

void UpdateManagerInGame::PostEventDownloadPatches(const std::string& r) {
    Post(r, Step::DownloadPatches, EventDownloadPatches, nullptr);
}
void UpdateManagerInGame::PostEventDownloadPatchesFail(const std::string& r, Continuation retry) {
    Post(r, Step::DownloadPatchesFail, EventDownloadPatchesFail, std::move(retry));
}
void UpdateManagerInGame::PostEventCheckDownloadPatches(const std::string& r) {
    Post(r, Step::CheckDownloadPatches, EventCheckDownloadPatches, nullptr);
}
void UpdateManagerInGame::PostEventCheckDownloadPatchesFail(const std::string& r, Continuation retry) {
    Post(r, Step::CheckDownloadPatchesError, EventCheckDownloadPatchesFail, std::move(retry));
}
void UpdateManagerInGame::PostEventMergeBegin(const std::string& r) {
    Post(r, Step::MergeBegin, EventMergeBegin, nullptr);
}
void UpdateManagerInGame::PostEventMergeing(const std::string& r) {
    Post(r, Step::Merge, EventMergeIng, nullptr);
}
void UpdateManagerInGame::PostEventMergeCreateFail(const std::string& r) {
    Post(r, Step::MergeCreateFail, EventMergeCreateFail, nullptr);
}
void UpdateManagerInGame::PostEventMergeFail(const std::string& r, Continuation retry) {
    Post(r, Step::MergeFail, EventMergeFail, std::move(retry));
}
void UpdateManagerInGame::PostEventClean(const std::string& r) {
    Post(r, Step::Clean, EventClean, nullptr);
}

}  // namespace stalwyn
