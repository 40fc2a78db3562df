#pragma once
// Patch step: runs the downloader the previous step made, reporting progress and the file that
// failed. Leaving the step (a retry included) cancels the download.
#include "assets/PatchAttempt.h"
#include "platform/pkg/StateMachine.h"
#include "platform/pkg/StateNode.h"

namespace stalwyn {

class FsmDownloadPackageFiles final : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override { _machine = &machine; }
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override { _attempt.Cancel(); }

private:
    static engine::Routine Work(FsmDownloadPackageFiles* self, PatchAttempt::Live live);

    pkg::StateMachine* _machine = nullptr;
    PatchAttempt _attempt;
};

}  // namespace stalwyn
