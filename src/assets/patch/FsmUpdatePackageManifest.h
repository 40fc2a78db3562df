#pragma once
// Patch step: makes the manifest of the requested version the package's active one, then waits
// for the listener: UserReadyToDownload moves on, a failure (PackageManifestUpdateFailed) waits
// for a retry.
#include "assets/patch/PatchStep.h"

namespace stalwyn {

class FsmUpdatePackageManifest final : public PatchStep {
public:
    void OnEnter() override;

private:
    static engine::Routine Work(FsmUpdatePackageManifest* self);
};

}  // namespace stalwyn
