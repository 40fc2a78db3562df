// Script binding of SceneObjectClick; its data fields come through the type registry. The UI
// form of the factory takes a UI-toolkit object and waits for the toolkit's binding.
#include "assets/sceneobjects/Bindings.h"
#include "assets/sceneobjects/SceneObjectClick.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

void InstallSceneObjectClickLua(lua_State* L) {
    lua::LuaClass<SceneObjectClick>(L, "SceneObjectClick")
        .Base<engine::Component>()
        .Function<&SceneObjectClick::GetSceneObjectClick>("GetSceneObjectClick")
        .Function<&SceneObjectClick::GetObjectClicksInChildren>("GetObjectClicksInChildren");
}

}  // namespace stalwyn
