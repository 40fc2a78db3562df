/*
 * Lets C++ read and write text-keyed fields of a Lua table through a LuaRef, converting values
 * with LuaType. Each access pushes the table, works on it raw, so metamethods do not run, and
 * leaves the stack as it found it.
 */
#pragma once
// A Lua table held from C++.
#include <string>

#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::lua {

class LuaTable {
public:
    LuaTable() = default;
    explicit LuaTable(LuaRef ref) : ref_(std::move(ref)) {}
    /// A new empty table in the state `L`.
    static LuaTable Create(lua_State* L) {
        lua_newtable(L);
        LuaTable table(LuaRef(L, -1));
        lua_pop(L, 1);
        return table;
    }

    bool valid() const { return ref_.valid(); }
    explicit operator bool() const { return valid(); }
    const LuaRef& ref() const { return ref_; }

    /// The field `key` as a T; empty when missing, of another type, or the table is empty.
    template <class T>
    std::optional<T> Get(const std::string& key) const {
        lua_State* L = ref_.state();
        if (L == nullptr) return std::nullopt;
        ref_.Push(L);
        lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, -2);
        std::optional<T> out;
        // The nil test comes first because some types accept nil in Is: without it, a missing key
        // read as a LuaTable would give a filled optional instead of an empty one.
        if (!lua_isnil(L, -1) && LuaType<T>::Is(L, -1)) out = LuaType<T>::Check(L, -1, 0);
        lua_pop(L, 2);
        return out;
    }
    template <class T>
    void Set(const std::string& key, const T& value) const {
        lua_State* L = ref_.state();
        // Without a state behind the reference the write is silently dropped.
        if (L == nullptr) return;
        ref_.Push(L);
        lua_pushlstring(L, key.data(), key.size());
        LuaType<T>::Push(L, value);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }

private:
    LuaRef ref_;
};

template <>
struct LuaType<LuaTable> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) {
        // nil and a missing argument pass too, so a callee must test valid() when it needs a
        // table.
        return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TTABLE;
    }
    static LuaTable Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        return LuaTable(LuaRef(L, i));
    }
    static void Push(lua_State* L, const LuaTable& v) { v.ref().Push(L); }
};

}  // namespace stalwyn::lua
