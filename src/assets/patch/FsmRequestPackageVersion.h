#pragma once
// Patch step: asks the content host for the package's newest version. A failure is reported
// with PackageVersionRequestFailed and the step waits for the listener's answer.
#include "assets/patch/PatchStep.h"

namespace stalwyn {

class FsmRequestPackageVersion final : public PatchStep {
public:
    void OnEnter() override;

private:
    static engine::Routine Work(FsmRequestPackageVersion* self);
};

}  // namespace stalwyn
