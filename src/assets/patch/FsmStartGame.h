#pragma once
// Patch step: the end. Entering it finishes the patch operation that owns the machine.
#include "assets/patch/PatchStep.h"

namespace stalwyn {

class PatchOperation;

class FsmStartGame final : public PatchStep {
public:
    void OnCreate(pkg::StateMachine& machine) override;
    void OnEnter() override;

private:
    PatchOperation* _owner = nullptr;
};

}  // namespace stalwyn
