// Script binding of SceneObjectCapsuleTrigger.
#include "assets/sceneobjects/Bindings.h"
#include "assets/sceneobjects/SceneObjectCapsuleTrigger.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

// Exposes only the factory by name; Register and UnRegister reach scripts through the base class,
// whose own binding declares them, so they are not repeated here.
void InstallSceneObjectCapsuleTriggerLua(lua_State* L) {
    lua::LuaClass<SceneObjectCapsuleTrigger>(L, "SceneObjectCapsuleTrigger")
        .Base<SceneObjectTriggerBase>()
        .Function<&SceneObjectCapsuleTrigger::GetSceneObjectTrigger>("GetSceneObjectTrigger");
}

}  // namespace stalwyn
