#pragma once
// The rest of a call's arguments, as a binder parameter: a function whose last parameter is
// LuaVarargs takes any number of trailing values (none included), the way a Lua function with
// "..." does. It is a view of the stack of the running call, valid until the call returns; read
// the values with Get<T>(i) (which checks them like any parameter) or by stack index.
#include <lua.hpp>

#include <algorithm>

#include "platform/lua/LuaStack.h"

namespace stalwyn::lua {

class LuaVarargs {
public:
    LuaVarargs() = default;
    LuaVarargs(lua_State* L, int first, int count) : L_(L), first_(first), count_(count) {}

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    lua_State* state() const { return L_; }
    /// Stack index of value `i` (0-based).
    int index(int i) const { return first_ + i; }
    /// Value `i` as T; a value that does not fit is the caller's argument error.
    template <class T>
    T Get(int i) const {
        return LuaType<T>::Check(L_, index(i), index(i));
    }

private:
    lua_State* L_ = nullptr;
    int first_ = 0;
    int count_ = 0;
};

template <>
struct LuaType<LuaVarargs> {
    /// Takes no fixed slot: every value from its position to the top of the stack.
    static constexpr int Slots = 0;
    static constexpr bool kRest = true;
    static bool Is(lua_State*, int) { return true; }
    static LuaVarargs Check(lua_State* L, int i, int) {
        return LuaVarargs(L, i, std::max(0, lua_gettop(L) - i + 1));
    }
    static void Push(lua_State* L, const LuaVarargs& v) {
        for (int i = 0; i < v.size(); ++i) lua_pushvalue(L, v.index(i));
    }
};

}  // namespace stalwyn::lua
