/*
 * Asks for the package version in a routine and passes the answer to the manifest step through the
 * blackboard. The routine starts inside OnEnter and runs there up to its first wait, so the
 * version-check milestone goes out during entry. A failed request and a missing package share one
 * failure path, which notes the error before telling the listener.
 */
#include "assets/patch/FsmRequestPackageVersion.h"

#include "assets/patch/FsmUpdatePackageManifest.h"
#include "assets/patch/PatchEventDefine.h"
#include "assets/patch/PatchOperation.h"
#include "platform/device/Console.h"
#include "platform/pkg/PackageSystem.h"

namespace stalwyn {

void FsmRequestPackageVersion::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "请求资源版本 !")) return;
    _attempt.Begin();
    _attempt.Run(Work(this), "FsmRequestPackageVersion");
}

engine::Routine FsmRequestPackageVersion::Work(FsmRequestPackageVersion* self) {
    pkg::StateMachine& machine = *self->_machine;
    PatchOperation& patch = PatchOperation::Of(machine);
    patch.ReportMilestone(AssetMilestone::VersionCheck);
    const auto packageName = machine.GetBlackboard<std::string>("PackageName");

    std::string version;
    std::string error;
    bool succeeded = false;
    if (auto package = pkg::PackageSystem::GetPackage(packageName)) {
        auto operation = package->RequestPackageVersionAsync(true, 60);
        self->_attempt.Hold(operation);
        co_await operation->Task();
        succeeded = operation->status() == pkg::OperationStatus::Succeed;
        version = operation->packageVersion();
        error = operation->error();
    } else {
        co_await engine::NextFrame{};  // never answer a failure inside the step's own entry
        error = "package " + packageName + " does not exist";
    }

    if (succeeded) {
        engine::Console::Log("Request package version : " + version);
        // Stored before the step change, because the manifest step looks the version up at the
        // start of its routine and treats a missing one as a failure.
        machine.SetBlackboardValue("PackageVersion", version);
        machine.ChangeState<FsmUpdatePackageManifest>();
        co_return;
    }
    // A failure that repeats on every retry is reported and logged once.
    if (patch.NoteFailure(error)) {
        patch.ReportMilestone(AssetMilestone::UpdateFailed);
        engine::Console::LogWarning(error);
    }
    // Last in the routine: the listener may answer inside this send, which cancels this attempt
    // and starts the next.
    PatchEventDefine::PackageVersionRequestFailed::SendEventMessage();
}

}  // namespace stalwyn
