// Script binding of the Lua host: the helpers, the raisers the scripts may call and the slots
// they may replace. Init, the per-frame raisers and the back-key raiser stay with the host.
#include "lua/LuaManager.h"
#include "lua/RegisterLuaLua.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

// Lua strings are immutable: the transformed bytes come back as a new string.
std::vector<uint8_t> Encode(std::vector<uint8_t> bytes) {
    LuaManager::Encode(bytes);
    return bytes;
}
std::vector<uint8_t> Decode(std::vector<uint8_t> bytes) {
    LuaManager::Decode(bytes);
    return bytes;
}

template <LuaFunction* Slot>
LuaFunction GetSlot() {
    return *Slot;
}
template <LuaFunction* Slot>
void SetSlot(LuaFunction function) {
    *Slot = std::move(function);
}

void Install(lua_State* L) {
    using M = LuaManager;
    LuaClass<M>(L, "LuaManager")
        .Function<&M::LuaGC>("LuaGC")
        .Function<&M::GetLuaFileString>("GetLuaFileString")
        .Function<&M::GetLuaStack>("GetLuaStack")
        .Function<&M::PrintLuaStack>("PrintLuaStack")
        .Function<&Encode>("Encode")
        .Function<&Decode>("Decode")
        .Function<&M::onMouseScroll>("onMouseScroll")
        .Function<&M::onMouseMove>("onMouseMove")
        .Function<&M::onHandleMove>("onHandleMove")
        .Function<&M::onKeyUp>("onKeyUp")
        .Function<&M::onCellphoneShake>("onCellphoneShake")
        .Function<&M::OnApplicationQuit>("OnApplicationQuit")
        .Function<&M::onApplicationFocus>("onApplicationFocus")
        .Function<&M::onApplicationPause>("onApplicationPause")
        .Function<&M::OnScreenOrientation>("OnScreenOrientation")
        .Function<&M::OnGyro>("OnGyro")
        .Property<&GetSlot<&M::_luaOnApplicationQuit>, &SetSlot<&M::_luaOnApplicationQuit>>(
            "_luaOnApplicationQuit")
        .Property<&GetSlot<&M::_luaOnApplicationFocus>, &SetSlot<&M::_luaOnApplicationFocus>>(
            "_luaOnApplicationFocus")
        .Property<&GetSlot<&M::_luaOnApplicationPause>, &SetSlot<&M::_luaOnApplicationPause>>(
            "_luaOnApplicationPause")
        .Property<&GetSlot<&M::_luaOnScreenOrientation>, &SetSlot<&M::_luaOnScreenOrientation>>(
            "_luaOnScreenOrientation")
        .Property<&GetSlot<&M::_luaOnGyro>, &SetSlot<&M::_luaOnGyro>>("_luaOnGyro");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallLuaManagerLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
