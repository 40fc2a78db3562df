/*
 * OnEnter starts Work as a coroutine run by _attempt, which OnExit cancels. Work awaits the
 * version request, then either passes the version on through the blackboard and changes state, or
 * reports the failure and ends without changing state.
 */
#include "assets/FsmRequestPackageVersion.h"

#include "assets/FsmUpdatePackageManifest.h"
#include "assets/PatchEventDefine.h"
#include "assets/PatchOperation.h"
#include "platform/engine/Console.h"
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
    patch.ReportMilestone(TrackingType::Version, FirebaseEventEnum::VersionCheck,
                          AdjustEventTokenType::VersionCheck, "version_check");
    const auto packageName = machine.GetBlackboard<std::string>("PackageName");

    std::string version;
    std::string error;
    bool succeeded = false;
    if (auto package = pkg::PackageSystem::GetPackage(packageName)) {
        auto operation = package->RequestPackageVersionAsync(true, 60);
        // Handed to the attempt before the wait below, during which the step may be left.
        self->_attempt.Hold(operation);
        co_await operation->Task();
        succeeded = operation->status() == pkg::OperationStatus::Succeed;
        // The operation goes out of scope with this branch, so its results are copied out.
        version = operation->packageVersion();
        error = operation->error();
    } else {
        co_await engine::NextFrame{};  // never answer a failure inside the step's own entry
        error = "package " + packageName + " does not exist";
    }

    if (succeeded) {
        engine::Console::Log("Request package version : " + version);
        // Stored before the change of state, so the next step can read it on entry.
        machine.SetBlackboardValue("PackageVersion", version);
        machine.ChangeState<FsmUpdatePackageManifest>();
        // Without this return a success would run on into the failure report.
        co_return;
    }
    patch.ReportMilestone(TrackingType::UpdateFailed, FirebaseEventEnum::UpdateFailed,
                          AdjustEventTokenType::UpdateFailed, "update_failed");
    engine::Console::LogWarning(error);
    // Noted before the event goes out, so a listener acting on it finds the failure already noted.
    patch.NoteFailure();
    PatchEventDefine::PackageVersionRequestFailed::SendEventMessage();
}

}  // namespace stalwyn
