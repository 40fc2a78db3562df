#include "startup/entry/InitGameState.h"

#include <string>

#include "core/log/Log.h"
#include "lua/LuaManager.h"
#include "net/NetManager.h"
#include "platform/device/Console.h"
#include "startup/AdjustSdk.h"
#include "startup/FireBaseSdk.h"
#include "startup/StartGameCallBack.h"
#include "startup/UwaGpmSdk.h"

namespace stalwyn {

namespace {
std::function<void()>& TheScriptStarter() {
    static std::function<void()> starter;
    return starter;
}
}  // namespace

void InitGameState::SetScriptStarter(std::function<void()> starter) { TheScriptStarter() = std::move(starter); }

void InitGameState::OnEnter() {
    const int32_t page = StartGameCallBack::CallBackPage();
    engine::Console::Log("StartGameCallBack.CallBackPage : " + std::to_string(page));
    // Only the known pages start the game (a negative page reads as a large one); any other
    // finishes the sequence without the network manager and the scripts.
    if (static_cast<uint32_t>(page) > static_cast<uint32_t>(GameStartPageEnum::SelectSever)) {
        _isFinish = true;
        return;
    }
    NetManager::Init();
    Log::LogInfo("GameStart", "LuaManager==========1");
    try {
        if (TheScriptStarter())
            TheScriptStarter()();
        else
            LuaManager::Init();
    } catch (const std::exception& e) {
        // The scripts could not start: the console reports it, the start-up still finishes.
        engine::Console::LogException(e);
    }
    Log::LogInfo("GameStart", "LuaManager==========2");
    // The UI toolkit's default loader serves in place of a widget loader in this build.
    _isFinish = true;
}

void InitGameState::Exit() {
    UwaGpmSdk::Instance()->EndIgnore();
    AdjustSdk::Instance();
    FireBaseSdk::Instance();
}

}  // namespace stalwyn
