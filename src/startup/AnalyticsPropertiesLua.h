/*
 * Converts analytics properties between Lua tables and the map type of the analytics SDK. Check
 * walks a table with lua_next and copies each pair into a new map, leaving the stack at the height
 * it found. Push goes the other way and leaves one new table on top.
 */
#pragma once
// Analytics event maps cross from the scripts as tables of string keys to booleans, numbers or
// texts; nil is the missing map.
#include <string>

#include "platform/lua/LuaStack.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace stalwyn::lua {

template <>
struct LuaType<sdk::AnalyticsProperties> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static sdk::AnalyticsProperties Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        // Pushing the nil key below would shift a relative index such as -1, so it is made
        // absolute first.
        i = lua_absindex(L, i);
        sdk::AnalyticsProperties out;
        lua_pushnil(L);
        while (lua_next(L, i) != 0) {
            // Tested before lua_tostring, which turns a number key into a string in place and
            // would confuse the next lua_next call.
            if (lua_type(L, -2) != LUA_TSTRING) {
                lua_pop(L, 2);
                throw ArgError{arg, "analytics keys are strings"};
            }
            const std::string key = lua_tostring(L, -2);
            switch (lua_type(L, -1)) {
                case LUA_TBOOLEAN:
                    out[key] = static_cast<bool>(lua_toboolean(L, -1));
                    break;
                case LUA_TNUMBER:
                    // Keeps Lua's integer subtype: 3 is stored as an integer, 3.0 as a double.
                    if (lua_isinteger(L, -1))
                        out[key] = static_cast<int64_t>(lua_tointeger(L, -1));
                    else
                        out[key] = static_cast<double>(lua_tonumber(L, -1));
                    break;
                case LUA_TSTRING: {
                    size_t n = 0;
                    const char* s = lua_tolstring(L, -1, &n);
                    out[key] = std::string(s, n);
                    break;
                }
                default:
                    lua_pop(L, 2);
                    throw ArgError{arg, "analytics values are booleans, numbers or strings"};
            }
            // Drops the value but leaves the key, from which lua_next continues.
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const sdk::AnalyticsProperties& v) {
        lua_createtable(L, 0, static_cast<int>(v.size()));
        for (const auto& [key, value] : v) {
            // The integer test comes before the general number test, which is true for integers
            // too and would push them as floats.
            if (value.is_boolean())
                lua_pushboolean(L, value.get<bool>());
            else if (value.is_number_integer())
                lua_pushinteger(L, static_cast<lua_Integer>(value.get<int64_t>()));
            else if (value.is_number())
                lua_pushnumber(L, value.get<double>());
            else if (value.is_string())
                lua_pushstring(L, value.get_ref<const std::string&>().c_str());
            else
                lua_pushstring(L, value.dump().c_str());
            lua_setfield(L, -2, key.c_str());
        }
    }
};

}  // namespace stalwyn::lua
