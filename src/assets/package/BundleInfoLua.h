/*
 * Converts a queue entry between C++ and Lua by copying its two strings, so later changes to the
 * table do not reach the struct, nor the other way round.
 */
#pragma once
// A pre-loader queue entry for the scripts: a table {AssetsName = ..., AssetPackPath = ...}; a
// missing member reads as "".
#include "assets/package/BundleInfo.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::lua {

template <>
struct LuaType<BundleInfo> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static BundleInfo Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        // An absolute index keeps naming the table while field values are pushed above it.
        i = lua_absindex(L, i);
        BundleInfo info;
        for (auto [field, out] : {std::pair{"AssetsName", &info.AssetsName},
                                  std::pair{"AssetPackPath", &info.AssetPackPath}}) {
            lua_getfield(L, i, field);
            if (!lua_isnil(L, -1)) {
                // The type is tested strictly because lua_tostring would also accept a number:
                // AssetsName = 5 is an error here, not "5".
                if (lua_type(L, -1) != LUA_TSTRING) {
                    // The field value is popped first, so the stack is balanced when the error
                    // leaves.
                    lua_pop(L, 1);
                    throw ArgError{arg, std::string("'") + field + "' must be a string"};
                }
                *out = lua_tostring(L, -1);
            }
            lua_pop(L, 1);
        }
        return info;
    }
    static void Push(lua_State* L, const BundleInfo& v) {
        lua_createtable(L, 0, 2);
        lua_pushlstring(L, v.AssetsName.data(), v.AssetsName.size());
        lua_setfield(L, -2, "AssetsName");
        lua_pushlstring(L, v.AssetPackPath.data(), v.AssetPackPath.size());
        lua_setfield(L, -2, "AssetPackPath");
    }
};

}  // namespace stalwyn::lua
