// Script binding of SceneObjectTriggerBase; its data fields come through the type registry.
#include "assets/RangeTrigger.h"
#include "assets/RegisterSceneObjectLua.h"
#include "assets/SceneObjectTriggerBase.h"
#include "assets/SceneObjectTypes.h"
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
