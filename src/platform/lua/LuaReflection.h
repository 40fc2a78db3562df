#pragma once
// The reflection path: every class and enum of the type registry becomes reachable from Lua under
// its registered name, with its fields as properties and its methods as functions, so a class
// described once for content loading needs no separate Lua binding.
#include <lua.hpp>

#include <string>

#include "platform/lua/LuaStack.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/Value.h"

namespace stalwyn::lua {

class LuaReflection {
public:
    /// Installs the registry's classes and enums that are not installed yet.
    static void Install(lua_State* L);

    static void PushValue(lua_State* L, const reflect::Value& value);
    /// Reads the Lua value at `index` as a value of `kind` (Nil: any kind); for objects `typeName`
    /// is the class expected ("" = any). Throws ArgError for `arg` when it does not fit.
    static reflect::Value CheckValue(lua_State* L, int index, int arg, reflect::ValueKind kind,
                                     const std::string& typeName);
    static bool FitsValue(lua_State* L, int index, reflect::ValueKind kind,
                          const std::string& typeName);
    /// Any Lua value as the closest Value (functions and foreign userdata read as nil).
    static reflect::Value ToAnyValue(lua_State* L, int index);
};

template <>
struct LuaType<reflect::Value> {
    static constexpr int Slots = 1;
    static bool Is(lua_State*, int) { return true; }
    static reflect::Value Check(lua_State* L, int i, int) {
        return LuaReflection::ToAnyValue(L, i);
    }
    static void Push(lua_State* L, const reflect::Value& v) { LuaReflection::PushValue(L, v); }
};

}  // namespace stalwyn::lua
