// Script binding of SceneObjectClick; its data fields come through the type registry. The UI
// form of the factory takes a UI-toolkit object.
#include "assets/sceneobjects/Bindings.h"
#include "assets/sceneobjects/SceneObjectClick.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn {

void InstallSceneObjectClickLua(lua_State* L) {
    lua::LuaClass<SceneObjectClick>(L, "SceneObjectClick")
        .Base<engine::Component>()
        .Function<&SceneObjectClick::GetSceneObjectClick>("GetSceneObjectClick")
        .Function<&SceneObjectClick::GetObjectClicksInChildren>("GetObjectClicksInChildren")
        .Function<static_cast<std::shared_ptr<SceneObjectClick> (*)(const std::shared_ptr<ui::GObject>&, int)>(
            &SceneObjectClick::Get3DuiClick)>("Get3DuiClick");
}

}  // namespace stalwyn
