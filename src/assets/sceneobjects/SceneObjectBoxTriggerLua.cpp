// Script binding of SceneObjectBoxTrigger; autoSize and padding come through the type registry.
#include "assets/sceneobjects/Bindings.h"
#include "assets/sceneobjects/SceneObjectBoxTrigger.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

void InstallSceneObjectBoxTriggerLua(lua_State* L) {
    lua::LuaClass<SceneObjectBoxTrigger>(L, "SceneObjectBoxTrigger")
        .Base<SceneObjectTriggerBase>()
        .Function<&SceneObjectBoxTrigger::GetSceneObjectBoxTrigger>("GetSceneObjectBoxTrigger");
}

}  // namespace stalwyn
