/*
 * Gives the start-up states a common entry step, which announces the state's name before its own
 * work begins, and runs their routines on the living entry component.
 */
#include "startup/entry/StartupState.h"

#include "core/log/Log.h"
#include "startup/entry/StartGame.h"

namespace stalwyn {

void StartupState::Enter() {
    StartGame::NotifyStateEntered(Name());
    OnEnter();
}

bool StartupState::StartRoutine(engine::Routine routine) const {
    StartGame* host = StartGame::instance();
    if (!host) {
        Log::LogError(Name(), "no entry component to run on");
        return false;
    }
    return host->StartCoroutine(std::move(routine)).valid();
}

}  // namespace stalwyn
