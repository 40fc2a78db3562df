#pragma once
// A Lua function held from C++, and typed callbacks (std::function) made from Lua functions.
#include <functional>
#include <string>

#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/ProtectedCall.h"

namespace stalwyn::lua {

class LuaFunction {
public:
    LuaFunction() = default;
    explicit LuaFunction(LuaRef ref) : ref_(std::move(ref)) {}

    bool valid() const { return ref_.valid(); }
    explicit operator bool() const { return valid(); }
    const LuaRef& ref() const { return ref_; }

    /// Calls the function. A script error throws LuaException with the traceback; a result that is
    /// not an R throws LuaException too. Does nothing (returns R{}) when empty or the state closed.
    template <class R = void, class... A>
    R Call(const A&... args) const {
        lua_State* L = ref_.state();
        if (L == nullptr) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        const int top = lua_gettop(L);
        lua_pushcfunction(L, TracebackHandler);
        ref_.Push(L);
        (LuaType<std::remove_cvref_t<A>>::Push(L, args), ...);
        ProtectedCallWithHandler(L, top, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1);
        if constexpr (std::is_void_v<R>) {
            lua_settop(L, top);
        } else {
            if (!LuaType<R>::Is(L, -1)) {
                std::string got = detail::TypeNameAt(L, -1);
                lua_settop(L, top);
                throw LuaException("bad result of a script callback (got " + got + ")", {});
            }
            R result = LuaType<R>::Check(L, -1, 0);
            lua_settop(L, top);
            return result;
        }
    }

private:
    LuaRef ref_;
};

namespace detail {
/// The callable inside a std::function made from a Lua function; lets the function go back to
/// Lua as itself.
template <class R, class... A>
struct LuaFunctionInvoker {
    LuaFunction function;
    R operator()(A... args) const { return function.template Call<R>(args...); }
};

/// A C++ std::function pushed to Lua: a userdata that owns it, called through a closure.
template <class R, class... A>
struct CppFunctionBox {
    std::function<R(A...)> fn;

    static int Gc(lua_State* L) {
        static_cast<CppFunctionBox*>(lua_touserdata(L, 1))->~CppFunctionBox();
        return 0;
    }
    template <size_t... I>
    static int CallImpl(lua_State* L, std::index_sequence<I...>) {
        auto* box = static_cast<CppFunctionBox*>(lua_touserdata(L, lua_upvalueindex(1)));
        std::tuple<std::remove_cvref_t<A>...> args{
            LuaType<std::remove_cvref_t<A>>::Check(L, I + 1, I + 1)...};
        if constexpr (std::is_void_v<R>) {
            box->fn(std::get<I>(args)...);
            return 0;
        } else {
            LuaType<std::remove_cvref_t<R>>::Push(L, box->fn(std::get<I>(args)...));
            return 1;
        }
    }
    static int Body(lua_State* L) noexcept {
        try {
            return CallImpl(L, std::index_sequence_for<A...>{});
        } catch (const ArgError& e) {
            lua_pushfstring(L, "bad argument #%d to callback (%s)", e.arg, e.message.c_str());
        } catch (const std::exception& e) {
            lua_pushstring(L, e.what());
        } catch (...) {
            lua_pushliteral(L, "unknown C++ exception");
        }
        return -1;
    }
    static int Call(lua_State* L) {
        const int n = Body(L);
        return n < 0 ? lua_error(L) : n;
    }
};
}  // namespace detail

template <>
struct LuaType<LuaFunction> {
    static constexpr int Slots = 1;
    static constexpr bool kDelegate = true;
    static bool Is(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TFUNCTION;
    }
    static LuaFunction Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "function");
        return LuaFunction(LuaRef(L, i));
    }
    static void Push(lua_State* L, const LuaFunction& v) { v.ref().Push(L); }
};

/// Typed callbacks: a Lua function (or nil for an empty one). Raising it runs the script function;
/// a script error surfaces as LuaException in the raiser.
template <class R, class... A>
struct LuaType<std::function<R(A...)>> {
    using Fn = std::function<R(A...)>;
    using Invoker = detail::LuaFunctionInvoker<R, A...>;
    using Box = detail::CppFunctionBox<R, A...>;
    static constexpr int Slots = 1;
    static constexpr bool kDelegate = true;
    static bool Is(lua_State* L, int i) { return LuaType<LuaFunction>::Is(L, i); }
    static Fn Check(lua_State* L, int i, int arg) {
        LuaFunction function = LuaType<LuaFunction>::Check(L, i, arg);
        if (!function) return nullptr;
        return Invoker{std::move(function)};
    }
    static void Push(lua_State* L, const Fn& v) {
        if (!v) {
            lua_pushnil(L);
        } else if (const auto* invoker = v.template target<Invoker>()) {
            invoker->function.ref().Push(L);
        } else {
            new (lua_newuserdatauv(L, sizeof(Box), 0)) Box{v};
            lua_createtable(L, 0, 1);
            lua_pushcfunction(L, &Box::Gc);
            lua_setfield(L, -2, "__gc");
            lua_setmetatable(L, -2);
            lua_pushcclosure(L, &Box::Call, 1);
        }
    }
};

}  // namespace stalwyn::lua
