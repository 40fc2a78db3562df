#pragma once
// Patch step: makes the manifest of the requested version the package's active one, then waits
// for the listener: UserReadyToDownload moves on, a failure (PackageManifestUpdateFailed) waits
// for a retry.
#include "assets/PatchAttempt.h"
#include "platform/pkg/StateMachine.h"
#include "platform/pkg/StateNode.h"

namespace stalwyn {

class FsmUpdatePackageManifest final : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override { _machine = &machine; }
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override { _attempt.Cancel(); }

private:
    static engine::Routine Work(FsmUpdatePackageManifest* self);

    pkg::StateMachine* _machine = nullptr;
    PatchAttempt _attempt;
};

}  // namespace stalwyn
