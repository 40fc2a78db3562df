#pragma once
// Patch step: deletes cached files the active manifest no longer uses, then ends the patch,
// whether the clearing worked or not.
#include "assets/patch/PatchStep.h"

namespace stalwyn {

class FsmClearCacheBundle final : public PatchStep {
public:
    void OnEnter() override;
};

}  // namespace stalwyn
