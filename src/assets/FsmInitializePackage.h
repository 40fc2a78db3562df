#pragma once
// Patch step: sets the package up for its play mode (the first time through the asset-package
// manager, which also makes it the default package), then asks for the version. A failure is
// reported with InitializeFailed and the step waits for the listener's answer.
#include "assets/PatchAttempt.h"
#include "platform/pkg/StateMachine.h"
#include "platform/pkg/StateNode.h"

namespace stalwyn {

class FsmInitializePackage final : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override { _machine = &machine; }
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override { _attempt.Cancel(); }

private:
    static engine::Routine Work(FsmInitializePackage* self);

    pkg::StateMachine* _machine = nullptr;
    PatchAttempt _attempt;
};

}  // namespace stalwyn
