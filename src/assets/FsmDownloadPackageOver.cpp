/*
 * Entry does all of this step's work: it reports the milestone, then changes state, and does
 * neither when EnterStep returns false.
 */
#include "assets/FsmDownloadPackageOver.h"

#include "assets/FsmClearCacheBundle.h"
#include "assets/PatchOperation.h"

namespace stalwyn {

void FsmDownloadPackageOver::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "资源文件下载完毕！")) return;
    PatchOperation::Of(*_machine).ReportMilestone(
        TrackingType::UpdateEnd, FirebaseEventEnum::FinishUpdate,
        AdjustEventTokenType::FinishUpdate, "finish_update");
    _machine->ChangeState<FsmClearCacheBundle>();
}

}  // namespace stalwyn
