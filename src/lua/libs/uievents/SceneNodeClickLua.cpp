// Script binding of the 3-D node click: the two callbacks (function(table), table), the press and
// release positions, and the UI-under-pointer tests.
#include "lua/libs/uievents/SceneNodeClick.h"
#include "lua/libs/uievents/UIEventsLua.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using S = SceneNodeClick;

bool OverAny() { return S::IsPointerOverSceneNode(); }
bool OverCanvas(std::shared_ptr<engine::Node> canvas) { return S::IsPointerOverSceneNode(canvas); }

void Install(lua_State* L) {
    LuaClass<S>(L, "SceneNodeClick")
        .Base<engine::Component>()
        .Field<&S::touchFirst>("touchFirst")
        .Field<&S::touchSecond>("touchSecond")
        .Method<&S::SetLuaCallBack>("SetLuaCallBack")
        .Method<&S::SetGuideLuaCallBack>("SetGuideLuaCallBack")
        .Function<&OverAny, &OverCanvas>("IsPointerOverSceneNode");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallSceneNodeClickLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
