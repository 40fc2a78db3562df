#pragma once
// Last start-up state: starts the network manager and the script engine, which from then on
// drive the game. A start page outside the known ones is taken as Default, with a warning.
#include <functional>

#include "startup/entry/StartupState.h"

namespace stalwyn {

class InitGameState final : public StartupState {
public:
    /// Starts the scripts; the default is LuaManager::Init ("luamain"), script mode runs its file.
    static void SetScriptStarter(std::function<void()> starter);

    void Exit() override;

protected:
    void OnEnter() override;
};

}  // namespace stalwyn
