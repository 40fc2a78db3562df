// Script binding of listener objects: obj.onClick:Add(fn[, self]).
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/events/EventListener.h"

namespace stalwyn::ui {

namespace {
std::string Type(EventListener* l) { return l->type(); }
}

void InstallEventListenerLua(lua_State* L) {
    lua::LuaSharedClass<EventListener>(L, "EventListener").Property<&Type>("type");
    lua_support::AddListenerMembers(L);
}

}  // namespace stalwyn::ui
