// Script binding of SceneObjectTriggerBase; its data fields come through the type registry.
#include "assets/sceneobjects/Bindings.h"
#include "assets/sceneobjects/RangeTrigger.h"
#include "assets/sceneobjects/SceneObjectTriggerBase.h"
#include "assets/sceneobjects/SceneObjectTypes.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaReflection.h"

namespace stalwyn {

void InstallSceneObjectTriggerBaseLua(lua_State* L) {
    // A state created before the types were registered has not seen their fields yet.
    RegisterSceneObjectTypes();
    lua::LuaReflection::Install(L);
    lua::LuaClass<SceneObjectTriggerBase>(L, "SceneObjectTriggerBase")
        .Base<engine::Component>()
        .Method<&SceneObjectTriggerBase::Register>("Register")
        .Method<&SceneObjectTriggerBase::UnRegister>("UnRegister");
}

}  // namespace stalwyn
