#pragma once
// Compile-time binding of C++ functions to lua_CFunctions.
//
// Parameters are read from Lua by LuaType; non-const lvalue references are out-values, which the
// function fills and which come back after the result, in parameter order. Errors (a bad argument,
// a C++ exception) become Lua errors naming the member ("bad argument #2 to 'Class.Member'
// (number expected, got string)"); they are raised only after every C++ object of the call has
// been destroyed, since a Lua error unwinds by longjmp.
#include <lua.hpp>

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaVarargs.h"

namespace stalwyn::lua::binder {

template <class... P>
struct TypeList {};

template <class F>
struct FnTraits;
template <class R, class... P>
struct FnTraits<R (*)(P...)> {
    using Ret = R;
    using Params = TypeList<P...>;
    using Class = void;
    static constexpr size_t Arity = sizeof...(P);
};
template <class R, class... P>
struct FnTraits<R (*)(P...) noexcept> : FnTraits<R (*)(P...)> {};
template <class R, class C, class... P>
struct FnTraits<R (C::*)(P...)> {
    using Ret = R;
    using Params = TypeList<P...>;
    using Class = C;
    static constexpr size_t Arity = sizeof...(P);
};
template <class R, class C, class... P>
struct FnTraits<R (C::*)(P...) const> : FnTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct FnTraits<R (C::*)(P...) noexcept> : FnTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct FnTraits<R (C::*)(P...) const noexcept> : FnTraits<R (C::*)(P...)> {};

template <class P>
constexpr bool kIsOut =
    std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <class P>
using Bare = std::remove_cvref_t<P>;

template <class P>
constexpr int SlotsOf() {
    if constexpr (kIsOut<P>)
        return 0;
    else
        return LuaType<Bare<P>>::Slots;
}

/// A parameter whose number of Lua values depends on the arguments (a delegate that also takes
/// the pair form): LuaType gives Width(L, index, spare), Is(L, index, width) and
/// Check(L, index, arg, width).
template <class P>
concept WideParam = !kIsOut<P> && requires(lua_State* L) { LuaType<Bare<P>>::Width(L, 1, 0); };

template <class P>
constexpr int MaxSlotsOf() {
    if constexpr (WideParam<P>)
        return LuaType<Bare<P>>::MaxSlots;
    else
        return SlotsOf<P>();
}

template <class... P>
constexpr int TotalSlots(TypeList<P...>) {
    return (0 + ... + SlotsOf<P>());
}

/// A parameter that takes the rest of the arguments (LuaVarargs).
template <class P>
concept RestParam = requires { LuaType<Bare<P>>::kRest; };

template <class... P>
constexpr bool TakesRest(TypeList<P...>) {
    return (false || ... || RestParam<P>);
}

/// Stack offset of each parameter from the first one when every parameter takes its fewest values.
template <class... P>
constexpr std::array<int, sizeof...(P) + 1> Offsets() {
    std::array<int, sizeof...(P) + 1> out{};
    constexpr std::array<int, sizeof...(P) + 1> slots{SlotsOf<P>()..., 0};
    for (size_t i = 0; i < sizeof...(P); ++i) out[i + 1] = out[i] + slots[i];
    return out;
}

template <class P>
int WidthAt(lua_State* L, int index, int spare) {
    if constexpr (WideParam<P>)
        return LuaType<Bare<P>>::Width(L, index, spare);
    else
        return SlotsOf<P>();
}

/// Stack offset of each parameter from the first one for this call: wide parameters take their
/// extra values from left to right while the call has arguments beyond the fewest it needs.
template <class... P>
std::array<int, sizeof...(P) + 1> OffsetsAt([[maybe_unused]] lua_State* L,
                                            [[maybe_unused]] int first) {
    if constexpr (!(false || ... || WideParam<P>)) {
        return Offsets<P...>();
    } else {
        std::array<int, sizeof...(P) + 1> out{};
        constexpr std::array<int, sizeof...(P) + 1> slots{SlotsOf<P>()..., 0};
        using WidthFn = int (*)(lua_State*, int, int);
        constexpr std::array<WidthFn, sizeof...(P)> widths{&WidthAt<P>...};
        int spare = TakesRest(TypeList<P...>{})
                        ? 0
                        : lua_gettop(L) - first + 1 - TotalSlots(TypeList<P...>{});
        for (size_t i = 0; i < sizeof...(P); ++i) {
            const int width = widths[i](L, first + out[i], spare);
            spare -= width - slots[i];
            out[i + 1] = out[i] + width;
        }
        return out;
    }
}

template <class P>
Bare<P> Fetch(lua_State* L, int index, int arg, [[maybe_unused]] int width) {
    if constexpr (kIsOut<P>)
        return Bare<P>{};
    else if constexpr (WideParam<P>)
        return LuaType<Bare<P>>::Check(L, index, arg, width);
    else
        return LuaType<Bare<P>>::Check(L, index, arg);
}

template <class P>
bool Fits(lua_State* L, int index, [[maybe_unused]] int width) {
    if constexpr (kIsOut<P>)
        return true;
    else if constexpr (WideParam<P>)
        return LuaType<Bare<P>>::Is(L, index, width);
    else
        return LuaType<Bare<P>>::Is(L, index);
}

template <class P>
void PushOut(lua_State* L, const Bare<P>& value, int& count) {
    if constexpr (kIsOut<P>) {
        LuaType<Bare<P>>::Push(L, value);
        count += LuaType<Bare<P>>::Slots;
    }
}

/// What each Lua argument of a function takes, as one character per parameter in the plain form
/// (out-values left out): 'f' a function (a delegate), '*' the rest of the arguments, '.' anything
/// else. Kept with the registered member so the surface can be checked against what scripts pass.
template <class P>
constexpr char ShapeChar() {
    if constexpr (RestParam<P>)
        return '*';
    else if constexpr (requires { LuaType<Bare<P>>::kDelegate; })
        return 'f';
    else
        return '.';
}

template <class... P>
std::string ShapeOf(TypeList<P...>, size_t skip = 0) {
    std::string out;
    size_t i = 0;
    ((kIsOut<P> || i++ < skip ? void() : out.push_back(ShapeChar<P>())), ...);
    return out;
}

/// Pops self (stack index 1) as C; throws for nil, foreign values and destroyed objects.
template <class C>
C* Self(lua_State* L) {
    const auto* object = LuaClassRegistry::ToObject(L, 1);
    C* self = object ? dynamic_cast<C*>(object->get()) : nullptr;
    if (self == nullptr)
        throw ArgError{0, LuaClassRegistry::Of(L).NameOf(typeid(C)) + " expected, got " +
                              detail::TypeNameAt(L, 1)};
    if (!self->IsAlive())
        throw ArgError{0, "the " + LuaClassRegistry::Of(L).NameOf(typeid(C)) + " is destroyed"};
    return self;
}

/// Calls `Fn` with its parameters read from stack index `first` on; returns the result count.
template <auto Fn, class... P, size_t... I>
int InvokeWith(lua_State* L, [[maybe_unused]] int first, [[maybe_unused]] int argShift,
               TypeList<P...>, std::index_sequence<I...>) {
    using Tr = FnTraits<decltype(Fn)>;
    using R = typename Tr::Ret;
    [[maybe_unused]] const auto offsets = OffsetsAt<P...>(L, first);
    using C = typename Tr::Class;
    // Self first, so obj.Method(x) (a dot for a colon) is reported as a bad self.
    // A capture by default: a static function does not use the state here.
    [[maybe_unused]] auto self = [&] {
        if constexpr (std::is_void_v<C>)
            return nullptr;
        else
            return Self<C>(L);
    }();
    [[maybe_unused]] std::tuple<Bare<P>...> args{
        Fetch<P>(L, first + offsets[I], first + offsets[I] - argShift,
                 offsets[I + 1] - offsets[I])...};
    auto call = [&]() -> decltype(auto) {
        if constexpr (std::is_void_v<C>) {
            return Fn(static_cast<P&&>(std::get<I>(args))...);
        } else {
            return (self->*Fn)(static_cast<P&&>(std::get<I>(args))...);
        }
    };
    int count = 0;
    if constexpr (std::is_void_v<R>) {
        call();
    } else {
        LuaType<Bare<R>>::Push(L, call());
        count = LuaType<Bare<R>>::Slots;
    }
    (PushOut<P>(L, std::get<I>(args), count), ...);
    return count;
}

template <auto Fn>
constexpr bool kIsMethod = !std::is_void_v<typename FnTraits<decltype(Fn)>::Class>;

template <class T, class List>
constexpr bool kFirstIsSelf = false;
template <class T, class First, class... P>
constexpr bool kFirstIsSelf<T, TypeList<First, P...>> = std::is_same_v<First, T*>;

/// A free function standing as a method of T: it takes the object first, as a T*.
template <auto Fn, class T>
constexpr bool kTakesSelf =
    !kIsMethod<Fn> && kFirstIsSelf<T, typename FnTraits<decltype(Fn)>::Params>;

template <auto Fn>
int Invoke(lua_State* L) {
    using Tr = FnTraits<decltype(Fn)>;
    constexpr int first = kIsMethod<Fn> ? 2 : 1;
    return InvokeWith<Fn>(L, first, kIsMethod<Fn> ? 1 : 0, typename Tr::Params{},
                          std::make_index_sequence<Tr::Arity>{});
}

template <auto Fn, class... P>
bool Matches(lua_State* L, int nargs, TypeList<P...>) {
    constexpr int fewest = TotalSlots(TypeList<P...>{});
    constexpr int most = (0 + ... + MaxSlotsOf<P>());
    if (TakesRest(TypeList<P...>{}) ? nargs < fewest : nargs < fewest || nargs > most)
        return false;
    [[maybe_unused]] constexpr int first = kIsMethod<Fn> ? 2 : 1;
    [[maybe_unused]] const auto offsets = OffsetsAt<P...>(L, first);
    if (!TakesRest(TypeList<P...>{}) && offsets[sizeof...(P)] != nargs) return false;
    [[maybe_unused]] size_t i = 0;
    return ((++i, Fits<P>(L, first + offsets[i - 1], offsets[i] - offsets[i - 1])) && ...);
}

/// Pushes the error text for the member named by upvalue 1.
void PushError(lua_State* L, const ArgError& error);
void PushError(lua_State* L, const char* what);

/// Runs `body` and turns every exception into an error message on the stack (returns -1).
template <class Body>
int Guard(lua_State* L, Body&& body) noexcept {
    try {
        return body();
    } catch (const ArgError& e) {
        PushError(L, e);
    } catch (const std::exception& e) {
        PushError(L, e.what());
    } catch (...) {
        PushError(L, "unknown C++ exception");
    }
    return -1;
}

template <auto Fn>
int Thunk(lua_State* L) {
    const int n = Guard(L, [L] { return Invoke<Fn>(L); });
    return n < 0 ? lua_error(L) : n;
}

/// Picks the first overload whose parameter count and kinds fit the arguments.
template <auto... Fns>
int OverloadThunk(lua_State* L) {
    int n = -2;
    auto tryOne = [&]<auto Fn>() {
        if (n != -2) return;
        using Tr = FnTraits<decltype(Fn)>;
        const int nargs = lua_gettop(L) - (kIsMethod<Fn> ? 1 : 0);
        if (Matches<Fn>(L, nargs, typename Tr::Params{}))
            n = Guard(L, [L] { return Invoke<Fn>(L); });
    };
    (tryOne.template operator()<Fns>(), ...);
    if (n == -2) {
        PushError(L, "no overload takes these arguments");
        n = -1;
    }
    return n < 0 ? lua_error(L) : n;
}

template <auto... Fns>
constexpr lua_CFunction ThunkFor() {
    if constexpr (sizeof...(Fns) == 1)
        return &Thunk<Fns...>;
    else
        return &OverloadThunk<Fns...>;
}

// --- data members and variables ----------------------------------------------------------------

template <class M>
struct MemberTraits;
template <class T, class C>
struct MemberTraits<T C::*> {
    using Type = T;
    using Class = C;
};

template <auto Member>
int FieldGet(lua_State* L) {
    using Tr = MemberTraits<decltype(Member)>;
    const int n = Guard(L, [L] {
        LuaType<Bare<typename Tr::Type>>::Push(L, Self<typename Tr::Class>(L)->*Member);
        return 1;
    });
    return n < 0 ? lua_error(L) : n;
}

template <auto Member>
int FieldSet(lua_State* L) {
    using Tr = MemberTraits<decltype(Member)>;
    const int n = Guard(L, [L] {
        Self<typename Tr::Class>(L)->*Member = LuaType<Bare<typename Tr::Type>>::Check(L, 2, 1);
        return 0;
    });
    return n < 0 ? lua_error(L) : n;
}

template <auto Variable>
int VariableGet(lua_State* L) {
    const int n = Guard(L, [L] {
        LuaType<Bare<decltype(*Variable)>>::Push(L, *Variable);
        return 1;
    });
    return n < 0 ? lua_error(L) : n;
}

template <auto Variable>
int VariableSet(lua_State* L) {
    const int n = Guard(L, [L] {
        *Variable = LuaType<Bare<decltype(*Variable)>>::Check(L, 1, 1);
        return 0;
    });
    return n < 0 ? lua_error(L) : n;
}

}  // namespace stalwyn::lua::binder
