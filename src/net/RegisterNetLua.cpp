#include "net/RegisterNetLua.h"

#include "core/RegisterCoreLua.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterNetLua() {
    // ProtocolBuffer extends the core byte buffer's class, so the core installers go first.
    RegisterCoreLua();
    for (lua::LuaState::Installer installer :
         {&InstallProtocolBufferLua, &InstallLuaBufferLua, &InstallOfflineInfoLua,
          &InstallClientLua, &InstallNetManagerLua, &InstallProtocolBufferStaticFunctionsLua,
          &InstallNetManagerHttpLua, &InstallHttpClientComponentLua, &InstallHttpFileUtilLua,
          &InstallHttpReportUtilsLua, &InstallHttpImageUtilsLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
