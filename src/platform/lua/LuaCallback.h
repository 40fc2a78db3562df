#pragma once
// The script callback. A script hands a delegate over as one plain function, or, where a library
// also takes the pair form, as a Lua table followed by a function. Raising a plain callback calls
// the function with the event's own values; raising a pair calls it with the table first. Both
// stay referenced until the callback is replaced or dropped.
#include <functional>
#include <utility>

#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {

class LuaCallback {
public:
    LuaCallback() = default;
    /// The plain form: function(values...).
    explicit LuaCallback(LuaFunction function) : function_(std::move(function)) {}
    /// The pair form: function(table, values...).
    LuaCallback(LuaTable table, LuaFunction function)
        : table_(std::move(table)), function_(std::move(function)), withTable_(true) {}

    /// True when there is a function to call.
    bool valid() const { return function_.valid(); }
    explicit operator bool() const { return valid(); }
    const LuaTable& table() const { return table_; }
    const LuaFunction& function() const { return function_; }
    /// True for the pair form.
    bool withTable() const { return withTable_; }

    /// Calls function(table, args...); nothing when empty. Script errors throw LuaException.
    template <class... A>
    void Raise(const A&... args) const {
        lua_State* L = function_.ref().state();
        if (L == nullptr) return;
        const int top = lua_gettop(L);
        lua_pushcfunction(L, TracebackHandler);
        function_.ref().Push(L);
        if (withTable_) table_.ref().Push(L);
        (LuaType<std::remove_cvref_t<A>>::Push(L, args), ...);
        ProtectedCallWithHandler(L, top, (withTable_ ? 1 : 0) + static_cast<int>(sizeof...(A)), 0);
        lua_settop(L, top);
    }

    void reset() {
        table_ = {};
        function_ = {};
        withTable_ = false;
    }

private:
    LuaTable table_;
    LuaFunction function_;
    bool withTable_ = false;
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

/// A delegate argument: one value (a function, or nil for none) or, in the pair form, two (a table,
/// then a function or nil). The binder asks Width how many values the argument takes: a table
/// starts a pair; a nil starts a pair only when the call has a spare argument for it and the next
/// value is a function or nil, so `Set(nil)` clears and `Set(nil, fn)` keeps the pair it was.
template <>
struct LuaType<LuaCallback> {
    static constexpr int Slots = 1;
    static constexpr int MaxSlots = 2;
    static constexpr bool kDelegate = true;
    static int Width(lua_State* L, int i, int spare) {
        if (lua_type(L, i) == LUA_TTABLE) return 2;
        if (lua_isnoneornil(L, i) && spare > 0 &&
            (lua_type(L, i + 1) == LUA_TFUNCTION || lua_type(L, i + 1) == LUA_TNIL))
            return 2;
        return 1;
    }
    static bool Is(lua_State* L, int i, int width) {
        if (width == 2)
            return LuaType<LuaTable>::Is(L, i) && LuaType<LuaFunction>::Is(L, i + 1);
        return LuaType<LuaFunction>::Is(L, i);
    }
    static LuaCallback Check(lua_State* L, int i, int arg, int width) {
        if (width == 2)
            return LuaCallback(LuaType<LuaTable>::Check(L, i, arg),
                               LuaType<LuaFunction>::Check(L, i + 1, arg + 1));
        if (lua_type(L, i) == LUA_TTABLE) detail::ThrowExpected(L, i, arg, "function");
        return LuaCallback(LuaType<LuaFunction>::Check(L, i, arg));
    }
    /// Pushes the function (a pair's table stays with the holder).
    static void Push(lua_State* L, const LuaCallback& v) { LuaType<LuaFunction>::Push(L, v.function()); }
};

}  // namespace stalwyn::lua
