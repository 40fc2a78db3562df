#include "assets/RegisterSceneObjectLua.h"

#include "assets/SceneObjectTypes.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterSceneObjectLua() {
    RegisterSceneObjectTypes();
    // The base first: the other classes name it as their base.
    for (lua::LuaState::Installer installer :
         {&InstallSceneObjectTriggerBaseLua, &InstallSceneObjectBoxTriggerLua,
          &InstallSceneObjectCapsuleTriggerLua, &InstallSceneObjectClickLua,
          &InstallRangeTriggerLua, &InstallDungeonInteractableObjectLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
