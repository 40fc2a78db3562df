// Script binding of the destroy event. Scripts subscribe with a plain function or a (table,
// function) pair.
#include "lua/DestroyEvent.h"
#include "lua/RegisterLuaLua.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

int SubscribeScript(DestroyEvent* event, LuaCallback callback) {
    return event->Subscribe(std::move(callback));
}
void Unsubscribe(DestroyEvent* event, int handle) {
    event->Unsubscribe(handle);
}
void Clear(DestroyEvent* event) {
    event->Clear();
}
bool IsEmpty(DestroyEvent* event) {
    return event->IsEmpty();
}
void FireEvent(DestroyEvent* event, std::string assetPackName, std::string name) {
    event->FireEvent(assetPackName, name);
}

void Install(lua_State* L) {
    LuaSharedClass<DestroyEvent>(L, "DestroyEvent")
        .Constructor<>()
        .Method<&SubscribeScript>("Subscribe")
        .Method<&Unsubscribe>("Unsubscribe")
        .Method<&Clear>("Clear")
        .Method<&IsEmpty>("IsEmpty")
        .Method<&FireEvent>("FireEvent");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallDestroyEventLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
