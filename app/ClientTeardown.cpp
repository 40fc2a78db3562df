#include "ClientTeardown.h"

#include "assets/patch/PatchOperation.h"
#include "core/log/Log.h"
#include "core/runtime/MemoryManager.h"
#include "net/NetManager.h"
#include "platform/engine/BackgroundWork.h"
#include "platform/device/Console.h"
#include "platform/engine/Engine.h"
#include "platform/device/PlayerPrefs.h"
#include "startup/SolarEngineSdk.h"
#include "startup/entry/CheckInState.h"
#include "startup/entry/InitGameState.h"
#include "startup/entry/UpdateDialog.h"

namespace stalwyn {

void TearDownClient(std::shared_ptr<engine::Node>& host, std::shared_ptr<StartGame>& entry,
                    std::unique_ptr<ClientContext>& context) {
    engine::BackgroundWork::Enable(false);
    NetManager::OnDestroy();
    MemoryManager::SetRoutineHost(nullptr);
    PatchOperation::SetRoutineHost(nullptr);
    if (host) engine::Object::DestroyImmediate(host);
    entry.reset();
    host.reset();
    StartGame::ResetHooks();
    CheckInState::SetRequestFactory(nullptr);
    InitGameState::SetScriptStarter(nullptr);
    UpdateDialog::SetViewFactory(nullptr);
    SolarEngineSdk::SetPlatformSdk(nullptr);
    engine::PlayerPrefs::Save();
    // The modules shut down in reverse need order, releasing what their facades hold: the UI
    // layer's package references, handles and cached images while the package system is there
    // (the asset module destroys it after), the Lua environment, fonts and their engine fonts, the
    // stage and the UI packages, the layered file system; the core module closes the log files
    // last. Then the engine drops every scene, node and routine while everything they might reach
    // still exists.
    context.reset();
    engine::Engine::Reset();
    // Lines logged while the scenes went (a fresh start of the loggers) are written too.
    Log::Shutdown();
    engine::Console::SetEchoToStderr(true);
}

}  // namespace stalwyn
