#include "assets/patch/FsmClearCacheBundle.h"

#include "assets/patch/FsmStartGame.h"
#include "assets/patch/PatchOperation.h"
#include "platform/pkg/PackageSystem.h"

namespace stalwyn {

void FsmClearCacheBundle::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "清理未使用的缓存文件！")) return;
    const auto packageName = _machine->GetBlackboard<std::string>("PackageName");
    auto package = pkg::PackageSystem::GetPackage(packageName);
    if (!package) {
        _machine->ChangeState<FsmStartGame>();  // nothing to clear
        return;
    }
    auto live = _attempt.Begin();
    auto operation = package->ClearUnusedCacheFilesAsync();
    _attempt.Hold(operation);
    // Whatever the outcome: a cache that could not be cleared costs space, not correctness.
    operation->AddCompleted([machine = _machine, live](pkg::PackageOperation&) {
        if (*live) machine->ChangeState<FsmStartGame>();
    });
}

}  // namespace stalwyn
