/*
 * Words the type errors raised while reading Lua arguments: engine objects are named by their
 * metatable's __name, value tables by their kind, and other values by Lua's own type name.
 */
#include "platform/lua/LuaStack.h"

namespace stalwyn::lua::detail {

std::string TypeNameAt(lua_State* L, int index) {
    if (lua_isnone(L, index)) return "no value";
    if (LuaClassRegistry::ToObject(L, index) != nullptr) {
        lua_getmetatable(L, index);
        lua_getfield(L, -1, "__name");
        // Copied before the pop, because the characters belong to Lua.
        std::string name = lua_tostring(L, -1);
        lua_pop(L, 2);
        return name;
    }
    if (const char* kind = LuaValueTypes::KindOf(L, index)) return kind;
    return luaL_typename(L, index);
}

void ThrowExpected(lua_State* L, int index, int arg, std::string_view expected) {
    throw ArgError{arg, std::string(expected) + " expected, got " + TypeNameAt(L, index)};
}

}  // namespace stalwyn::lua::detail
