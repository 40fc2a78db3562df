#pragma once
// The script callback: a (table, function) pair a script hands over as two arguments. Raising it
// calls the function with the table first, then the event's own values. Both stay referenced until
// the callback is replaced or dropped.
#include <functional>
#include <utility>

#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {

class LuaCallback {
public:
    LuaCallback() = default;
    LuaCallback(LuaTable table, LuaFunction function)
        : table_(std::move(table)), function_(std::move(function)) {}

    /// True when there is a function to call.
    bool valid() const { return function_.valid(); }
    explicit operator bool() const { return valid(); }
    const LuaTable& table() const { return table_; }
    const LuaFunction& function() const { return function_; }

    /// Calls function(table, args...); nothing when empty. Script errors throw LuaException.
    template <class... A>
    void Raise(const A&... args) const {
        lua_State* L = function_.ref().state();
        if (L == nullptr) return;
        const int top = lua_gettop(L);
        lua_pushcfunction(L, TracebackHandler);
        function_.ref().Push(L);
        table_.ref().Push(L);
        (LuaType<std::remove_cvref_t<A>>::Push(L, args), ...);
        ProtectedCallWithHandler(L, top, 1 + static_cast<int>(sizeof...(A)), 0);
        lua_settop(L, top);
    }

    void reset() {
        table_ = {};
        function_ = {};
    }

private:
    LuaTable table_;
    LuaFunction function_;
};

namespace detail {

template <class Slot>
struct CallbackSlot;
template <class... A>
struct CallbackSlot<std::function<void(A...)>> {
    static std::function<void(A...)> From(LuaCallback callback) {
        if (!callback) return nullptr;
        return [callback = std::move(callback)](A... args) { callback.Raise(args...); };
    }
};

}  // namespace detail

/// The pair as the std::function slot a Lua-free class keeps (`Slot` is std::function<void(A...)>):
/// calling the slot raises the pair with the slot's arguments. An empty pair gives an empty slot,
/// so a script that hands over nil clears the slot.
template <class Slot>
Slot ToFunction(LuaCallback callback) {
    return detail::CallbackSlot<Slot>::From(std::move(callback));
}

/// Takes two arguments: the table (or nil) and the function (or nil).
template <>
struct LuaType<LuaCallback> {
    static constexpr int Slots = 2;
    static bool Is(lua_State* L, int i) {
        return LuaType<LuaTable>::Is(L, i) && LuaType<LuaFunction>::Is(L, i + 1);
    }
    static LuaCallback Check(lua_State* L, int i, int arg) {
        return LuaCallback(LuaType<LuaTable>::Check(L, i, arg),
                           LuaType<LuaFunction>::Check(L, i + 1, arg + 1));
    }
    static void Push(lua_State* L, const LuaCallback& v) {
        LuaType<LuaTable>::Push(L, v.table());
        LuaType<LuaFunction>::Push(L, v.function());
    }
};

}  // namespace stalwyn::lua
