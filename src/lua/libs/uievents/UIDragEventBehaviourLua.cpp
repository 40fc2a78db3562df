// Script binding of the drag listener: Get(node), the three setters in the plain form
// (function(eventData)) and the script form (function(table, eventData), table), RemoveAllEvents.
#include "lua/libs/uievents/UIDragEventBehaviour.h"
#include "lua/libs/uievents/UIEventsLua.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

using B = UIDragEventBehaviour;

using Plain = void (B::*)(PointerEvent);
using Script = void (B::*)(LuaFunction, LuaTable);
std::shared_ptr<B> Get(std::shared_ptr<engine::Node> node) { return B::Get(node); }

void Install(lua_State* L) {
    LuaClass<B>(L, "UIDragEventBehaviour")
        .Base<engine::Component>()
        .Function<&Get>("Get")
        .Method<static_cast<Plain>(&B::SetBeginDrag), static_cast<Script>(&B::SetBeginDrag)>("SetBeginDrag")
        .Method<static_cast<Plain>(&B::SetDrag), static_cast<Script>(&B::SetDrag)>("SetDrag")
        .Method<static_cast<Plain>(&B::SetEndDrag), static_cast<Script>(&B::SetEndDrag)>("SetEndDrag")
        .Method<&B::RemoveAllEvents>("RemoveAllEvents");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallUIDragEventBehaviourLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
