/*
 * Updates the package manifest to the version that the request step left on the blackboard. The
 * work runs as a routine under the step's attempt, so leaving the step aborts the update. Neither
 * outcome changes the state here: success and failure each send a message, and the listener's
 * answer moves the patch.
 */
#include "assets/patch/FsmUpdatePackageManifest.h"

#include "assets/patch/PatchEventDefine.h"
#include "assets/patch/PatchOperation.h"
#include "platform/device/Console.h"
#include "platform/pkg/PackageSystem.h"

namespace stalwyn {

void FsmUpdatePackageManifest::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "更新资源清单！")) return;
    _attempt.Begin();
    _attempt.Run(Work(this), "FsmUpdatePackageManifest");
}

engine::Routine FsmUpdatePackageManifest::Work(FsmUpdatePackageManifest* self) {
    pkg::StateMachine& machine = *self->_machine;
    PatchOperation& patch = PatchOperation::Of(machine);
    const auto packageName = machine.GetBlackboard<std::string>("PackageName");
    // Null when no version request has succeeded yet, which is handled as a failure below. The
    // request step stores a std::string, and the any_cast must name exactly that type or it
    // throws.
    const std::any* version = machine.GetBlackboardValue("PackageVersion");
    auto package = pkg::PackageSystem::GetPackage(packageName);

    std::string error;
    bool succeeded = false;
    if (package && version != nullptr) {
        auto operation =
            package->UpdatePackageManifestAsync(std::any_cast<std::string>(*version), 60);
        self->_attempt.Hold(operation);
        co_await operation->Task();
        succeeded = operation->status() == pkg::OperationStatus::Succeed;
        error = operation->error();
    } else {
        co_await engine::NextFrame{};  // never answer a failure inside the step's own entry
        // When both the package and the version are missing, the text names the package.
        error = package ? "no package version was requested for " + packageName
                        : "package " + packageName + " does not exist";
    }

    if (succeeded) {
        // The step stays current until the listener says the download may begin.
        PatchEventDefine::UpdatePackageManifestSuccess::SendEventMessage(packageName);
        co_return;
    }
    // A failure that repeats on every retry is reported and logged once.
    if (patch.NoteFailure(error)) {
        patch.ReportMilestone(AssetMilestone::UpdateFailed);
        engine::Console::LogWarning(error);
    }
    PatchEventDefine::PackageManifestUpdateFailed::SendEventMessage();
}

}  // namespace stalwyn
