#pragma once
// Base of the patch steps: each keeps its state machine and the attempt of the work it waits
// for. Leaving a step, also to enter it again for a retry, ends that attempt.
#include "assets/patch/PatchAttempt.h"
#include "platform/pkg/operations/StateMachine.h"
#include "platform/pkg/operations/StateNode.h"

namespace stalwyn {

class PatchStep : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override { _machine = &machine; }
    void OnUpdate() override {}
    void OnExit() override { _attempt.Cancel(); }

protected:
    pkg::StateMachine* _machine = nullptr;
    PatchAttempt _attempt;
};

}  // namespace stalwyn
