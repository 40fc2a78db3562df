// Script binding of the toolkit's timers: Timers.inst:Add(interval, repeat, fn[, self]).
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/display/Stage.h"

namespace stalwyn::ui {

namespace {
// Script timers are keyed by their function and table, so Remove(fn, self) finds them.
Timers::Key KeyOf(lua_State* L, int at) {
    // The pointer is the identity of the function value, so Remove and Exists need the very
    // function that was added; a second closure with the same body gives another key.
    const auto a = reinterpret_cast<uintptr_t>(lua_topointer(L, at));
    const auto b = lua_isnoneornil(L, at + 1) ? 0 : reinterpret_cast<uintptr_t>(lua_topointer(L, at + 1));
    // Setting the lowest bit keeps the key from being 0. With the function at 4096 and no table,
    // 4096 * 31 + 0 is 126976 and the key 126977.
    return static_cast<Timers::Key>(a * 31 + b) | 1;
}

// The argument checks come before the C++ objects are built, since a Lua error may leave by a long
// jump that skips destructors.
int Add(lua_State* L) {
    const float interval = static_cast<float>(luaL_checknumber(L, 1));
    const int repeat = static_cast<int>(luaL_checkinteger(L, 2));
    luaL_checktype(L, 3, LUA_TFUNCTION);
    const Timers::Key key = KeyOf(L, 3);
    lua::LuaFunction fn(lua::LuaRef(L, 3));
    lua::LuaTable self;
    const bool hasSelf = !lua_isnoneornil(L, 4);
    if (hasSelf) self = lua::LuaTable(lua::LuaRef(L, 4));
    // The callback holds its own copies of fn and self, because it runs from a later Update when
    // these locals are gone.
    Stage::inst().timers().Add(interval, repeat, key, [fn, self, hasSelf] {
        if (hasSelf) fn.Call(self); else fn.Call();
    });
    return 0;
}

int Remove(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    // KeyOf reads the table from the slot after the function, so self is argument 2 here but 4 in
    // Add. A timer added with self is not found without it.
    Stage::inst().timers().Remove(KeyOf(L, 1));
    return 0;
}

int Exists(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_pushboolean(L, Stage::inst().timers().Exists(KeyOf(L, 1)));
    return 1;
}
}  // namespace

void InstallTimersLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("Timers");
    registry.AddFunction(cls, "Add", &Add, true);
    registry.AddFunction(cls, "Remove", &Remove, true);
    registry.AddFunction(cls, "Exists", &Exists, true);
}

}  // namespace stalwyn::ui
