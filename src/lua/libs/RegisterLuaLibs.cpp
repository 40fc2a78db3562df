#include "lua/libs/RegisterLuaLibs.h"

#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterLuaLibs() {
    for (lua::LuaState::Installer installer :
         {&InstallLocalConfigManagerLua, &InstallDFAAlgorithmLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
