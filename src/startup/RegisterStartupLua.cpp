/*
 * Runs the network registration first, then passes six more installers one by one to
 * LuaState::AddBinding, so the network bindings are added ahead of these.
 */
#include "startup/RegisterStartupLua.h"

#include "net/RegisterNetLua.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterStartupLua() {
    RegisterNetLua();
    for (lua::LuaState::Installer installer :
         {&InstallEnginePingLua, &InstallProtoDebugCliLua, &InstallCheckInConfigLua,
          &InstallSolarEngineSdkLua, &InstallAdjustSdkLua, &InstallFireBaseSdkLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
