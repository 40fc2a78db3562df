#pragma once
// Marshalling between C++ values and the Lua stack.
//
// LuaType<T> tells, for one C++ type: how many Lua values it takes (Slots), whether the values at
// an index fit (Is, used to pick overloads), how to read them (Check, throwing ArgError) and how
// to push a value. Numbers, integers (with range checks), booleans, strings, optional values
// (nil <-> empty), byte arrays (Lua strings), enumerations (integers), vectors (array tables),
// engine value types and engine objects are covered here; Lua tables, functions and callbacks in
// their own headers.
#include <lua.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <deque>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/RaycastHit.h"
#include "platform/lua/LuaClassRegistry.h"
#include "platform/lua/LuaValueTypes.h"

namespace stalwyn::lua {

/// A value at a Lua argument that does not fit; the binder turns it into
/// "bad argument #N to 'Class.Member' (<message>)".
struct ArgError {
    int arg;
    std::string message;
};

template <class T, class Enable = void>
struct LuaType;

namespace detail {

/// "number" / "no value" / the class name of an object userdata / the kind of a value table.
std::string TypeNameAt(lua_State* L, int index);
[[noreturn]] void ThrowExpected(lua_State* L, int index, int arg, std::string_view expected);

template <class T>
concept ObjectType = std::is_base_of_v<engine::Object, T>;

template <class T>
concept ValueType = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion> ||
    std::is_same_v<T, Rect> || std::is_same_v<T, Ray> || std::is_same_v<T, engine::RaycastHit>;

template <class T>
constexpr const char* ValueTypeName() {
    if constexpr (std::is_same_v<T, Vector2>) return "Vector2";
    if constexpr (std::is_same_v<T, Vector3>) return "Vector3";
    if constexpr (std::is_same_v<T, Vector4>) return "Vector4";
    if constexpr (std::is_same_v<T, Color>) return "Color";
    if constexpr (std::is_same_v<T, Quaternion>) return "Quaternion";
    if constexpr (std::is_same_v<T, Rect>) return "Rect";
    if constexpr (std::is_same_v<T, Ray>) return "Ray";
    if constexpr (std::is_same_v<T, engine::RaycastHit>) return "RaycastHit";
    return "value";
}

/// The object of class T at `index`: null for nil; throws ArgError for anything else.
template <class T>
std::shared_ptr<T> CheckObject(lua_State* L, int index, int arg) {
    if (lua_isnoneornil(L, index)) return nullptr;
    if (const auto* object = LuaClassRegistry::ToObject(L, index)) {
        if constexpr (std::is_same_v<T, engine::Object>) {
            return *object;
        } else {
            if (auto cast = std::dynamic_pointer_cast<T>(*object)) return cast;
        }
    }
    ThrowExpected(L, index, arg, LuaClassRegistry::Of(L).NameOf(typeid(T)));
}

template <class T>
bool IsObject(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return true;
    const auto* object = LuaClassRegistry::ToObject(L, index);
    return object &&
           (std::is_same_v<T, engine::Object> || dynamic_cast<T*>(object->get()) != nullptr);
}

}  // namespace detail

template <>
struct LuaType<bool> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "boolean");
        return lua_toboolean(L, i);
    }
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

template <class T>
struct LuaType<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr int Slots = 1;
    static bool Fits(lua_State* L, int i, lua_Integer& out) {
        if (lua_type(L, i) != LUA_TNUMBER) return false;
        int isInt = 0;
        out = lua_tointegerx(L, i, &isInt);
        if (!isInt) return false;
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(lua_Integer)) {
            return out >= 0;
        } else {
            return out >= static_cast<lua_Integer>(std::numeric_limits<T>::min()) &&
                   out <= static_cast<lua_Integer>(std::numeric_limits<T>::max());
        }
    }
    static bool Is(lua_State* L, int i) {
        lua_Integer v;
        return Fits(L, i, v);
    }
    static T Check(lua_State* L, int i, int arg) {
        lua_Integer v = 0;
        if (lua_type(L, i) != LUA_TNUMBER) detail::ThrowExpected(L, i, arg, "number");
        if (!Fits(L, i, v)) throw ArgError{arg, "number has no integer representation"};
        return static_cast<T>(v);
    }
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

template <class T>
struct LuaType<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "number");
        return static_cast<T>(lua_tonumber(L, i));
    }
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

template <class T>
struct LuaType<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Int = LuaType<std::underlying_type_t<T>>;
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return Int::Is(L, i); }
    static T Check(lua_State* L, int i, int arg) { return static_cast<T>(Int::Check(L, i, arg)); }
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

template <>
struct LuaType<std::string> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "string");
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return std::string(s, n);
    }
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};

/// Points into the Lua string, which stays on the stack for the whole call.
template <>
struct LuaType<std::string_view> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string_view Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "string");
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return std::string_view(s, n);
    }
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct LuaType<const char*> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static const char* Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "string");
        return lua_tostring(L, i);
    }
    static void Push(lua_State* L, const char* v) {
        if (v)
            lua_pushstring(L, v);
        else
            lua_pushnil(L);
    }
};

/// Byte arrays are Lua strings (which hold any bytes).
template <>
struct LuaType<std::vector<uint8_t>> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::vector<uint8_t> Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "string");
        size_t n = 0;
        const auto* s = reinterpret_cast<const uint8_t*>(lua_tolstring(L, i, &n));
        return std::vector<uint8_t>(s, s + n);
    }
    static void Push(lua_State* L, const std::vector<uint8_t>& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
};

/// nil (or a missing argument) is the empty optional, and the empty optional pushes nil.
template <class T>
struct LuaType<std::optional<T>> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || LuaType<T>::Is(L, i); }
    static std::optional<T> Check(lua_State* L, int i, int arg) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return LuaType<T>::Check(L, i, arg);
    }
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v)
            LuaType<T>::Push(L, *v);
        else
            lua_pushnil(L);
    }
};

/// Array tables, 1-based and without holes.
template <class T>
struct LuaType<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t>>> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static std::vector<T> Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        i = lua_absindex(L, i);
        const lua_Unsigned n = lua_rawlen(L, i);
        std::vector<T> out;
        out.reserve(n);
        for (lua_Unsigned k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, static_cast<lua_Integer>(k));
            try {
                out.push_back(LuaType<T>::Check(L, -1, arg));
            } catch (ArgError& e) {
                lua_pop(L, 1);
                e.message += " at index " + std::to_string(k);
                throw;
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        lua_Integer k = 0;
        for (const auto& item : v) {
            LuaType<T>::Push(L, item);
            lua_rawseti(L, -2, ++k);
        }
    }
};

/// First-in-first-out queues cross as array tables, front first.
template <class T>
struct LuaType<std::deque<T>> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return LuaType<std::vector<T>>::Is(L, i); }
    static std::deque<T> Check(lua_State* L, int i, int arg) {
        auto items = LuaType<std::vector<T>>::Check(L, i, arg);
        return std::deque<T>(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }
    static void Push(lua_State* L, const std::deque<T>& v) {
        LuaType<std::vector<T>>::Push(L, std::vector<T>(v.begin(), v.end()));
    }
};

/// Maps from text cross as tables with text keys. A script gets a copy; writing the whole
/// table back replaces the map.
template <class V>
struct LuaType<std::map<std::string, V>> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static std::map<std::string, V> Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        i = lua_absindex(L, i);
        std::map<std::string, V> out;
        lua_pushnil(L);
        while (lua_next(L, i) != 0) {
            if (lua_type(L, -2) != LUA_TSTRING) {
                lua_pop(L, 2);
                throw ArgError{arg, "table with text keys expected"};
            }
            std::string key = lua_tostring(L, -2);
            try {
                out.insert_or_assign(key, LuaType<V>::Check(L, -1, arg));
            } catch (ArgError& e) {
                lua_pop(L, 2);
                e.message += " at key '" + key + "'";
                throw;
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const std::map<std::string, V>& v) {
        lua_createtable(L, 0, static_cast<int>(v.size()));
        for (const auto& [key, item] : v) {
            lua_pushlstring(L, key.data(), key.size());
            LuaType<V>::Push(L, item);
            lua_rawset(L, -3);
        }
    }
};

template <detail::ValueType T>
struct LuaType<T> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) {
        T v;
        return LuaValueTypes::To(L, i, v);
    }
    static T Check(lua_State* L, int i, int arg) {
        T v;
        if (!LuaValueTypes::To(L, i, v))
            detail::ThrowExpected(L, i, arg, detail::ValueTypeName<T>());
        return v;
    }
    static void Push(lua_State* L, const T& v) { LuaValueTypes::Push(L, v); }
};

/// Engine objects: userdata holding a shared_ptr; nil is null. A destroyed object still arrives
/// (IsAlive() false) so the callee can answer "null or destroyed" as it documents.
template <detail::ObjectType T>
struct LuaType<std::shared_ptr<T>> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return detail::IsObject<T>(L, i); }
    static std::shared_ptr<T> Check(lua_State* L, int i, int arg) {
        return detail::CheckObject<T>(L, i, arg);
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& v) {
        LuaClassRegistry::Of(L).PushObject(L, std::static_pointer_cast<engine::Object>(
            std::const_pointer_cast<std::remove_const_t<T>>(v)));
    }
};

/// A raw pointer is valid for the call: the userdata on the stack keeps the object.
template <detail::ObjectType T>
struct LuaType<T*> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return detail::IsObject<std::remove_const_t<T>>(L, i); }
    static T* Check(lua_State* L, int i, int arg) {
        return detail::CheckObject<std::remove_const_t<T>>(L, i, arg).get();
    }
    static void Push(lua_State* L, T* v) {
        if (v == nullptr) {
            lua_pushnil(L);
            return;
        }
        auto* object = const_cast<engine::Object*>(static_cast<const engine::Object*>(v));
        LuaClassRegistry::Of(L).PushObject(L, object->shared_from_this());
    }
};

}  // namespace stalwyn::lua
