/*
 * Registers the scene component types first, then adds the installers of the two scene managers to
 * the Lua states' bindings.
 */
#include "assets/RegisterSceneLua.h"

#include "assets/SceneTypes.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterSceneLua() {
    RegisterSceneTypes();
    for (lua::LuaState::Installer installer :
         {&InstallGameSceneManagerLua, &InstallTemplateSceneManagerLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
