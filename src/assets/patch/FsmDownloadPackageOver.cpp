/*
 * Reports the finish-update milestone and goes straight on to clearing the cache, unless the
 * listener's answer to the tip already moved the patch elsewhere.
 */
#include "assets/patch/FsmDownloadPackageOver.h"

#include "assets/patch/FsmClearCacheBundle.h"
#include "assets/patch/PatchOperation.h"

namespace stalwyn {

void FsmDownloadPackageOver::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "资源文件下载完毕！")) return;
    PatchOperation::Of(*_machine).ReportMilestone(
        AssetMilestone::FinishUpdate);
    _machine->ChangeState<FsmClearCacheBundle>();
}

}  // namespace stalwyn
