/*
 * Initializes the package in a routine that OnEnter starts under a new attempt. The routine reads
 * its inputs from the blackboard, gets the package, builds the parameters for the play mode and
 * waits for the operation. Success changes to the version request. A failure is noted on the patch
 * first and then sent to the listener, whose answer may enter this step again.
 */
#include "assets/patch/FsmInitializePackage.h"

#include <optional>

#include "assets/package/AssetPackageManager.h"
#include "assets/patch/FsmRequestPackageVersion.h"
#include "assets/patch/PatchEventDefine.h"
#include "assets/patch/PatchOperation.h"
#include "core/log/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/pkg/InitializeParameters.h"
#include "platform/pkg/PackageSystem.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "FsmInitializePackage";

// Gives an empty string when there is no asset-package manager, so Host mode still builds its
// parameters, only with empty addresses.
std::string HostServerUrl(const std::string& packageName, const std::string& version) {
    AssetPackageManager* manager = AssetPackageManager::Instance();
    if (manager == nullptr) return {};
    return manager->GetHostServerURL(packageName, version);
}

}  // namespace

void FsmInitializePackage::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "初始化资源包！")) return;
    // Run tests the token that Begin makes; without a live one it stops the routine right after
    // starting it and returns false.
    _attempt.Begin();
    _attempt.Run(Work(this), kTag);
}

engine::Routine FsmInitializePackage::Work(FsmInitializePackage* self) {
    pkg::StateMachine& machine = *self->_machine;
    PatchOperation& patch = PatchOperation::Of(machine);
    const auto playMode = machine.GetBlackboard<pkg::PlayMode>("PlayMode");
    const auto packageName = machine.GetBlackboard<std::string>("PackageName");
    const auto bundleVersion = machine.GetBlackboard<std::string>("BundleVersion");

    // Only the first call creates the package; a retry finds the one it made.
    std::shared_ptr<pkg::Package> package;
    if (AssetPackageManager* manager = AssetPackageManager::Instance())
        package = manager->InitSetDefaultPackage(packageName, static_cast<int>(playMode));
    if (!package) package = pkg::PackageSystem::GetPackage(packageName);

    // Each case that breaks out of the switch has filled this and the default returns, so it holds
    // a value where it is dereferenced.
    std::optional<pkg::InitializeParameters> parameters;
    switch (playMode) {
        case pkg::PlayMode::EditorSimulate:
            parameters =
                pkg::InitializeParameters::EditorSimulate(PatchOperation::editorSourceFolder());
            break;
        case pkg::PlayMode::Offline:
            parameters = pkg::InitializeParameters::Offline();
            break;
        case pkg::PlayMode::Host: {
            const std::string main = HostServerUrl(packageName, bundleVersion);
            const std::string fallback = HostServerUrl(packageName, bundleVersion);
            patch.ReportMilestone(AssetMilestone::CdnInitPackage);
            Log::LogInfo("FsmRequestPackageVersion", "host server url is " + main);
            parameters = pkg::InitializeParameters::Host(
                std::make_shared<pkg::RemoteServices>(main, fallback));
            break;
        }
        case pkg::PlayMode::Web: {
            // A web build is served together with its built-in files.
            const std::string url =
                engine::Application::streamingAssetsPath() + "/packages/" + packageName;
            parameters =
                pkg::InitializeParameters::Web(std::make_shared<pkg::RemoteServices>(url, url));
            break;
        }
        // Ends the routine without a failure event, so the step stays current and the listener is
        // not asked for a retry.
        default:
            Log::LogError(kTag, "play mode " + std::to_string(static_cast<int>(playMode)) +
                                    " has no initialization; the patch stops here");
            co_return;
    }

    bool succeeded = false;
    std::string error;
    if (!package) {
        // A failure must not be answered inside the step's own entry, where an at-once retry
        // would enter the step again before this one has returned.
        co_await engine::NextFrame{};
        error = "package " + packageName + " does not exist";
    } else {
        auto operation = package->InitializeAsync(*parameters);
        // Held before the wait, since a cancel during the wait can only abort an operation the
        // attempt knows.
        self->_attempt.Hold(operation);
        co_await operation->Task();
        succeeded = operation->status() == pkg::OperationStatus::Succeed;
        error = operation->error();
    }

    if (succeeded) {
        engine::Console::Log("初始化资源包成功");
        // The change cancels the attempt whose routine is still running here, so nothing but the
        // return may follow.
        machine.ChangeState<FsmRequestPackageVersion>();
        co_return;
    }
    // A failure that repeats on every retry is reported and logged once.
    if (patch.NoteFailure(error)) {
        patch.ReportMilestone(AssetMilestone::CdnInitFailed);
        engine::Console::LogWarning(error);
    }
    // Sent for repeated failures too, because the step waits for the answer. It comes last because
    // a listener may enter the step again inside the send, and after NoteFailure because the frame
    // noted there decides whether that retry counts as automatic.
    PatchEventDefine::InitializeFailed::SendEventMessage();
}

}  // namespace stalwyn
