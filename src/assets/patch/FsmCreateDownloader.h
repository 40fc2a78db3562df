#pragma once
// Patch step: works out which files of the package's tags the cache lacks. Nothing missing goes
// straight to the end; otherwise FoundUpdateFiles tells the listener, and the step waits for
// UserBeginDownloadWebFiles.
#include "assets/patch/PatchStep.h"

namespace stalwyn {

class FsmCreateDownloader final : public PatchStep {
public:
    void OnEnter() override;
};

}  // namespace stalwyn
