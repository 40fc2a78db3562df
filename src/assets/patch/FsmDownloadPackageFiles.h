#pragma once
// Patch step: runs the downloader the previous step made, reporting progress and the file that
// failed. Leaving the step (a retry included) cancels the download.
#include "assets/patch/PatchStep.h"

namespace stalwyn {

class FsmDownloadPackageFiles final : public PatchStep {
public:
    void OnEnter() override;

private:
    static engine::Routine Work(FsmDownloadPackageFiles* self, PatchAttempt::Live live);
};

}  // namespace stalwyn
