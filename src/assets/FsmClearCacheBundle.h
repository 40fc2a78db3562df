#pragma once
// Patch step: deletes cached files the active manifest no longer uses, then ends the patch,
// whether the clearing worked or not.
#include "assets/PatchAttempt.h"
#include "platform/pkg/StateMachine.h"
#include "platform/pkg/StateNode.h"

namespace stalwyn {

class FsmClearCacheBundle final : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override { _machine = &machine; }
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override { _attempt.Cancel(); }

private:
    pkg::StateMachine* _machine = nullptr;
    PatchAttempt _attempt;
};

}  // namespace stalwyn
