/*
 * Adds the object pool manager and scene node type installers, in that order, to the Lua states'
 * bindings.
 */
#include "assets/RegisterObjectPoolLua.h"

#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterObjectPoolLua() {
    for (lua::LuaState::Installer installer :
         {&InstallObjectPoolManagerLua, &InstallSceneNodeTypeLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
