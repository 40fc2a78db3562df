#pragma once
// Patch step: the download is complete; on to clearing the cache.
#include "assets/patch/PatchStep.h"

namespace stalwyn {

class FsmDownloadPackageOver final : public PatchStep {
public:
    void OnEnter() override;
};

}  // namespace stalwyn
