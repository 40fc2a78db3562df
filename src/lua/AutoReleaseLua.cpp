// Script binding of AutoRelease. Its event is handed out as a view that keeps the component's
// memory alive, so a script holding it past the node's destruction holds no dangling event.
#include "lua/AutoRelease.h"
#include "lua/RegisterLuaLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

int GetDestroyEvent(lua_State* L) {
    const int n = binder::Guard(L, [L] {
        AutoRelease* self = binder::Self<AutoRelease>(L);
        std::shared_ptr<DestroyEvent> event(self->sharedAs<AutoRelease>(), &self->destroyEvent);
        LuaType<std::shared_ptr<DestroyEvent>>::Push(L, event);
        return 1;
    });
    return n < 0 ? lua_error(L) : n;
}

void Install(lua_State* L) {
    LuaClass<AutoRelease> cls(L, "AutoRelease");
    cls.Base<engine::Component>()
        .Method<&AutoRelease::ClearAllEvents>("ClearAllEvents")
        .Field<&AutoRelease::LoadHandler>("LoadHandler")
        .Field<&AutoRelease::assetPackName>("assetPackName")
        .Field<&AutoRelease::strName>("strName")
        .Field<&AutoRelease::canAutoDestroy>("canAutoDestroy")
        .Field<&AutoRelease::bDestroyed>("bDestroyed");
    LuaClassRegistry::Of(L).AddProperty(cls.meta(), "DestroyEvent", &GetDestroyEvent, nullptr,
                                        false);
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallAutoReleaseLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
