#pragma once
// First start-up state: starts the performance monitor and the analytics SDK.
#include "startup/entry/StartupState.h"

namespace stalwyn {

class InitSdkState final : public StartupState {
protected:
    void OnEnter() override;
};

}  // namespace stalwyn
