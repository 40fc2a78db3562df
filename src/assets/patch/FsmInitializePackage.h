#pragma once
// Patch step: sets the package up for its play mode (the first time through the asset-package
// manager, which also makes it the default package), then asks for the version. A failure is
// reported with InitializeFailed and the step waits for the listener's answer.
#include "assets/patch/PatchStep.h"

namespace stalwyn {

class FsmInitializePackage final : public PatchStep {
public:
    void OnEnter() override;

private:
    static engine::Routine Work(FsmInitializePackage* self);
};

}  // namespace stalwyn
