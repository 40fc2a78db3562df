// Script binding of the pointer listener: Get(node), the three setters in the plain form
// (function(eventData)) and the script form (function(table, eventData), table), RemoveAllEvents.
#include "lua/libs/uievents/UIPointEventBehaviour.h"
#include "lua/libs/uievents/UIEventsLua.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

using B = UIPointEventBehaviour;

using Plain = void (B::*)(PointerEvent);
using Script = void (B::*)(LuaFunction, LuaTable);
std::shared_ptr<B> Get(std::shared_ptr<engine::Node> node) { return B::Get(node); }

void Install(lua_State* L) {
    LuaClass<B>(L, "UIPointEventBehaviour")
        .Base<engine::Component>()
        .Function<&Get>("Get")
        .Method<static_cast<Plain>(&B::SetPointerClick), static_cast<Script>(&B::SetPointerClick)>("SetPointerClick")
        .Method<static_cast<Plain>(&B::SetPointerDown), static_cast<Script>(&B::SetPointerDown)>("SetPointerDown")
        .Method<static_cast<Plain>(&B::SetPointerUp), static_cast<Script>(&B::SetPointerUp)>("SetPointerUp")
        .Method<&B::RemoveAllEvents>("RemoveAllEvents");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallUIPointEventBehaviourLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
