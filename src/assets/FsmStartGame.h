#pragma once
// Patch step: the end. Entering it finishes the patch operation that owns the machine.
#include "platform/pkg/StateMachine.h"
#include "platform/pkg/StateNode.h"

namespace stalwyn {

class PatchOperation;

class FsmStartGame final : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override;
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override {}

private:
    pkg::StateMachine* _machine = nullptr;
    PatchOperation* _owner = nullptr;
};

}  // namespace stalwyn
