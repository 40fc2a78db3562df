#pragma once
// Patch step: asks the content host for the package's newest version. A failure is reported
// with PackageVersionRequestFailed and the step waits for the listener's answer.
#include "assets/PatchAttempt.h"
#include "platform/pkg/StateMachine.h"
#include "platform/pkg/StateNode.h"

namespace stalwyn {

class FsmRequestPackageVersion final : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override { _machine = &machine; }
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override { _attempt.Cancel(); }

private:
    static engine::Routine Work(FsmRequestPackageVersion* self);

    pkg::StateMachine* _machine = nullptr;
    PatchAttempt _attempt;
};

}  // namespace stalwyn
