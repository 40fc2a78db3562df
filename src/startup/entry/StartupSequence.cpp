/*
 * Sets the default order of the start-up states, used when no custom sequence builder is
 * installed.
 */
#include "startup/entry/CheckInState.h"
#include "startup/entry/HandleResourceState.h"
#include "startup/entry/InitApplicationState.h"
#include "startup/entry/InitGameState.h"
#include "startup/entry/InitSdkState.h"
#include "startup/entry/PrivacyState.h"
#include "startup/entry/QualityCfgPreloadState.h"
#include "startup/entry/ShaderWarmUpState.h"
#include "startup/entry/StartGame.h"

namespace stalwyn {

// PrivacyState has to stay ahead of ShaderWarmUpState, which shows its progress on the update
// dialog, because it loads the UI packages the start-up screens need.
void StartGame::AddStartupStates(SimpleFsm& fsm) {
    fsm.AddState(std::make_shared<InitSdkState>());
    fsm.AddState(std::make_shared<CheckInState>());
    fsm.AddState(std::make_shared<QualityCfgPreloadState>());
    fsm.AddState(std::make_shared<InitApplicationState>());
    fsm.AddState(std::make_shared<PrivacyState>());
    fsm.AddState(std::make_shared<HandleResourceState>());
    fsm.AddState(std::make_shared<ShaderWarmUpState>());
    fsm.AddState(std::make_shared<InitGameState>());
}

}  // namespace stalwyn
