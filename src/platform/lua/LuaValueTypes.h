#pragma once
// Engine value types as scripts see them: plain tables with a per-type metatable (Vector3 is
// {x=, y=, z=}), copied each time they cross. A table without metatable that has the fields is
// taken as well, so scripts may write {x = 1, y = 2, z = 3}.
#include <lua.hpp>

#include "platform/math/MathTypes.h"
#include "platform/engine/RaycastHit.h"

namespace stalwyn::lua {

class LuaValueTypes {
public:
    /// Global tables Vector2, Vector3, Vector4, Color, Quaternion, Rect, Ray (each with New) and
    /// RaycastHit, and the metatables of their values.
    static void Install(lua_State* L);

    static void Push(lua_State* L, const Vector2& v);
    static void Push(lua_State* L, const Vector3& v);
    static void Push(lua_State* L, const Vector4& v);
    static void Push(lua_State* L, const Color& v);
    static void Push(lua_State* L, const Quaternion& v);
    static void Push(lua_State* L, const Rect& v);
    static void Push(lua_State* L, const Ray& v);
    static void Push(lua_State* L, const engine::RaycastHit& v);

    /// Reads the value at `index` into `out`; false (out untouched) when it is not one.
    static bool To(lua_State* L, int index, Vector2& out);
    static bool To(lua_State* L, int index, Vector3& out);
    static bool To(lua_State* L, int index, Vector4& out);
    static bool To(lua_State* L, int index, Color& out);
    static bool To(lua_State* L, int index, Quaternion& out);
    static bool To(lua_State* L, int index, Rect& out);
    static bool To(lua_State* L, int index, Ray& out);
    static bool To(lua_State* L, int index, engine::RaycastHit& out);

    /// The kind name scripts know the value type by ("Vector3", ...), or null for other tables.
    static const char* KindOf(lua_State* L, int index);
};

}  // namespace stalwyn::lua
