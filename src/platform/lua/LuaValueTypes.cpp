/*
 * Carries small engine values between C++ and Lua as tables with named fields. Install gives each
 * type a class table and a metatable kept in the registry; Push builds a table and attaches that
 * metatable, and To checks it before copying fields out. Metatable identity is what tells the
 * types apart, so KindOf and Fits compare it and not the fields. A plain table without a metatable
 * is also accepted by To when its fields fit, which lets scripts write literals.
 */
#include "platform/lua/LuaValueTypes.h"

#include <array>
#include <cstring>

#include "platform/lua/LuaClassRegistry.h"

namespace stalwyn::lua {

namespace {

constexpr const char* kVector2 = "Vector2";
constexpr const char* kVector3 = "Vector3";
constexpr const char* kVector4 = "Vector4";
constexpr const char* kColor = "Color";
constexpr const char* kQuaternion = "Quaternion";
constexpr const char* kRect = "Rect";
constexpr const char* kRay = "Ray";
constexpr const char* kRaycastHit = "RaycastHit";
// KindOf recognises only the names listed here, and the constructor array in Install takes its
// size from this list, so a new type has to be added in both places.
constexpr std::array kAll = {kVector2,    kVector3, kVector4, kColor,
                             kQuaternion, kRect,    kRay,     kRaycastHit};

// Value metatables live in the registry under this prefix plus the type name.
std::string MetaName(const char* type) {
    return std::string("stalwyn.value.") + type;
}

// Pushes nil if Install has not run yet; a value pushed at that point would end up without a
// metatable, so Install must come first.
void PushMeta(lua_State* L, const char* type) {
    lua_getfield(L, LUA_REGISTRYINDEX, MetaName(type).c_str());
}

// Pushes a table of `n` float fields with the value metatable of `type`.
template <size_t N>
void PushFloats(lua_State* L, const char* type, const std::array<const char*, N>& names,
                const std::array<float, N>& values) {
    lua_createtable(L, 0, static_cast<int>(N));
    for (size_t i = 0; i < N; ++i) {
        lua_pushnumber(L, values[i]);
        lua_setfield(L, -2, names[i]);
    }
    PushMeta(L, type);
    lua_setmetatable(L, -2);
}

// True when the table at `index` has the metatable of `type`, or no metatable at all.
bool Fits(lua_State* L, int index, const char* type) {
    if (lua_type(L, index) != LUA_TTABLE) return false;
    // A table without a metatable passes for every type here; its fields decide later. Nothing was
    // pushed in this case, so there is nothing to pop.
    if (!lua_getmetatable(L, index)) return true;
    PushMeta(L, type);
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

// Reads N named number fields. A nil field at position optionalFrom or later keeps the default the
// caller put in values; a nil before it, or a non-number anywhere, fails. On failure values may be
// partly overwritten, so callers copy it out only after success.
template <size_t N>
bool ToFloats(lua_State* L, int index, const char* type, const std::array<const char*, N>& names,
              std::array<float, N>& values, size_t optionalFrom = N) {
    if (!Fits(L, index, type)) return false;
    // The loop pushes a key before it reads the table, so a relative index such as -1 would then
    // point at the key.
    index = lua_absindex(L, index);
    for (size_t i = 0; i < N; ++i) {
        lua_pushstring(L, names[i]);
        // A raw read looks only at the table's own fields, so a missing one is not filled in from
        // the class table behind __index. The returned type is exact as well: the string "1" is
        // refused.
        const int t = lua_rawget(L, index);
        if (t == LUA_TNUMBER) {
            values[i] = static_cast<float>(lua_tonumber(L, -1));
        } else if (t != LUA_TNIL || i < optionalFrom) {
            lua_pop(L, 1);
            return false;
        }
        lua_pop(L, 1);
    }
    return true;
}

constexpr std::array<const char*, 2> kXY = {"x", "y"};
constexpr std::array<const char*, 3> kXYZ = {"x", "y", "z"};
constexpr std::array<const char*, 4> kXYZW = {"x", "y", "z", "w"};
constexpr std::array<const char*, 4> kRGBA = {"r", "g", "b", "a"};
constexpr std::array<const char*, 4> kRectFields = {"x", "y", "width", "height"};

// Only nil or a missing argument gives the fallback. Other values that cannot be converted raise a
// Lua error, while a numeric string such as "2" is accepted as 2.
float Opt(lua_State* L, int index, float fallback) {
    return static_cast<float>(luaL_optnumber(L, index, fallback));
}

int NewVector2(lua_State* L) {
    LuaValueTypes::Push(L, Vector2(Opt(L, 1, 0), Opt(L, 2, 0)));
    return 1;
}
int NewVector3(lua_State* L) {
    LuaValueTypes::Push(L, Vector3(Opt(L, 1, 0), Opt(L, 2, 0), Opt(L, 3, 0)));
    return 1;
}
int NewVector4(lua_State* L) {
    LuaValueTypes::Push(L, Vector4(Opt(L, 1, 0), Opt(L, 2, 0), Opt(L, 3, 0), Opt(L, 4, 0)));
    return 1;
}
int NewColor(lua_State* L) {
    // Alpha falls back to 1, the others to 0: New(1, 0.5) gives r=1, g=0.5, b=0, a=1.
    LuaValueTypes::Push(L, Color{Opt(L, 1, 0), Opt(L, 2, 0), Opt(L, 3, 0), Opt(L, 4, 1)});
    return 1;
}
int NewQuaternion(lua_State* L) {
    // The C++ constructor takes w first, while scripts pass x, y, z, w: New(1, 2, 3, 4) becomes
    // Quaternion(4, 1, 2, 3).
    LuaValueTypes::Push(L, Quaternion(Opt(L, 4, 0), Opt(L, 1, 0), Opt(L, 2, 0), Opt(L, 3, 0)));
    return 1;
}
int NewRect(lua_State* L) {
    LuaValueTypes::Push(L, Rect{Opt(L, 1, 0), Opt(L, 2, 0), Opt(L, 3, 0), Opt(L, 4, 0)});
    return 1;
}
int NewRay(lua_State* L) {
    Ray ray;
    // An omitted origin or direction keeps what a default Ray holds. luaL_error does not return,
    // so a bad argument never reaches the Push below.
    if (!lua_isnoneornil(L, 1) && !LuaValueTypes::To(L, 1, ray.origin))
        return luaL_error(L, "bad argument #1 to 'Ray.New' (Vector3 expected, got %s)",
                          luaL_typename(L, 1));
    if (!lua_isnoneornil(L, 2) && !LuaValueTypes::To(L, 2, ray.direction))
        return luaL_error(L, "bad argument #2 to 'Ray.New' (Vector3 expected, got %s)",
                          luaL_typename(L, 2));
    LuaValueTypes::Push(L, ray);
    return 1;
}

}  // namespace

void LuaValueTypes::Install(lua_State* L) {
    auto& classes = LuaClassRegistry::Of(L);
    const std::array<std::pair<const char*, lua_CFunction>, kAll.size()> constructors = {{
        {kVector2, NewVector2},
        {kVector3, NewVector3},
        {kVector4, NewVector4},
        {kColor, NewColor},
        {kQuaternion, NewQuaternion},
        {kRect, NewRect},
        {kRay, NewRay},
        {kRaycastHit, nullptr},
    }};
    for (const auto& [type, make] : constructors) {
        LuaClassMeta& cls = classes.Class(type);
        if (make) classes.AddFunction(cls, "New", make, true);
        lua_newtable(L);
        lua_pushstring(L, type);
        lua_setfield(L, -2, "__name");
        // Keys a value lacks are looked up in the class table, which is how functions of the class
        // can be called on the value.
        lua_rawgeti(L, LUA_REGISTRYINDEX, cls.tableRef);
        lua_setfield(L, -2, "__index");
        // Stores the metatable under the name PushMeta looks up and pops it, leaving the stack
        // level for the next type.
        lua_setfield(L, LUA_REGISTRYINDEX, MetaName(type).c_str());
    }
}

void LuaValueTypes::Push(lua_State* L, const Vector2& v) {
    PushFloats(L, kVector2, kXY, {v.x, v.y});
}
void LuaValueTypes::Push(lua_State* L, const Vector3& v) {
    PushFloats(L, kVector3, kXYZ, {v.x, v.y, v.z});
}
void LuaValueTypes::Push(lua_State* L, const Vector4& v) {
    PushFloats(L, kVector4, kXYZW, {v.x, v.y, v.z, v.w});
}
void LuaValueTypes::Push(lua_State* L, const Color& v) {
    PushFloats(L, kColor, kRGBA, {v.r, v.g, v.b, v.a});
}
void LuaValueTypes::Push(lua_State* L, const Quaternion& v) {
    PushFloats(L, kQuaternion, kXYZW, {v.x, v.y, v.z, v.w});
}
void LuaValueTypes::Push(lua_State* L, const Rect& v) {
    PushFloats(L, kRect, kRectFields, {v.x, v.y, v.width, v.height});
}
void LuaValueTypes::Push(lua_State* L, const Ray& v) {
    lua_createtable(L, 0, 2);
    // Calls the Vector3 overload, so the nested table has its own metatable and can be used as a
    // vector by itself.
    Push(L, v.origin);
    lua_setfield(L, -2, "origin");
    Push(L, v.direction);
    lua_setfield(L, -2, "direction");
    PushMeta(L, kRay);
    lua_setmetatable(L, -2);
}
void LuaValueTypes::Push(lua_State* L, const engine::RaycastHit& v) {
    lua_createtable(L, 0, 4);
    Push(L, v.point);
    lua_setfield(L, -2, "point");
    Push(L, v.normal);
    lua_setfield(L, -2, "normal");
    lua_pushnumber(L, v.distance);
    lua_setfield(L, -2, "distance");
    LuaClassRegistry::Of(L).PushObject(L, v.collider);
    lua_setfield(L, -2, "collider");
    PushMeta(L, kRaycastHit);
    lua_setmetatable(L, -2);
}

// Extra fields are not looked at, so the plain table {x=1, y=2, z=3} reads as a Vector2 as well as
// a Vector3; overloads that differ only in such types cannot be told apart by a plain table.
bool LuaValueTypes::To(lua_State* L, int index, Vector2& out) {
    std::array<float, 2> f{};
    if (!ToFloats(L, index, kVector2, kXY, f)) return false;
    out = Vector2(f[0], f[1]);
    return true;
}
bool LuaValueTypes::To(lua_State* L, int index, Vector3& out) {
    std::array<float, 3> f{};
    if (!ToFloats(L, index, kVector3, kXYZ, f)) return false;
    out = Vector3(f[0], f[1], f[2]);
    return true;
}
bool LuaValueTypes::To(lua_State* L, int index, Vector4& out) {
    std::array<float, 4> f{};
    if (!ToFloats(L, index, kVector4, kXYZW, f)) return false;
    out = Vector4(f[0], f[1], f[2], f[3]);
    return true;
}
bool LuaValueTypes::To(lua_State* L, int index, Color& out) {
    std::array<float, 4> f{0, 0, 0, 1};
    // With 3 as the first optional position, {r=1, g=0.5, b=0} finds nil at position 3 and keeps
    // a=1, while a table without b fails at position 2.
    if (!ToFloats(L, index, kColor, kRGBA, f, 3)) return false;  // alpha may be left out
    out = Color{f[0], f[1], f[2], f[3]};
    return true;
}
bool LuaValueTypes::To(lua_State* L, int index, Quaternion& out) {
    std::array<float, 4> f{};
    if (!ToFloats(L, index, kQuaternion, kXYZW, f)) return false;
    // f follows the field order x, y, z, w, so w is f[3] and goes first.
    out = Quaternion(f[3], f[0], f[1], f[2]);
    return true;
}
bool LuaValueTypes::To(lua_State* L, int index, Rect& out) {
    std::array<float, 4> f{};
    if (!ToFloats(L, index, kRect, kRectFields, f)) return false;
    out = Rect{f[0], f[1], f[2], f[3]};
    return true;
}
bool LuaValueTypes::To(lua_State* L, int index, Ray& out) {
    if (!Fits(L, index, kRay)) return false;
    index = lua_absindex(L, index);
    Ray ray;
    lua_getfield(L, index, "origin");
    lua_getfield(L, index, "direction");
    // Origin lies at -2 and direction at -1. A missing one is nil, which To refuses, so a ray
    // table needs both parts.
    const bool ok = To(L, -2, ray.origin) && To(L, -1, ray.direction);
    lua_pop(L, 2);
    // out is written only on success, so a caller's value survives a failed read.
    if (ok) out = ray;
    return ok;
}
bool LuaValueTypes::To(lua_State* L, int index, engine::RaycastHit& out) {
    if (!Fits(L, index, kRaycastHit)) return false;
    index = lua_absindex(L, index);
    engine::RaycastHit hit;
    lua_pushliteral(L, "point");
    lua_rawget(L, index);
    lua_pushliteral(L, "normal");
    lua_rawget(L, index);
    lua_pushliteral(L, "distance");
    lua_rawget(L, index);
    lua_pushliteral(L, "collider");
    lua_rawget(L, index);
    // After the four reads, point is at -4, normal at -3, distance at -2 and collider at -1. The
    // nested To calls leave the stack level, so these positions hold until the pop.
    bool ok = To(L, -4, hit.point) && To(L, -3, hit.normal) && lua_type(L, -2) == LUA_TNUMBER;
    if (ok) {
        hit.distance = static_cast<float>(lua_tonumber(L, -2));
        // A nil collider is allowed and leaves the default in place; anything else must be an
        // engine object that is a Component, or the whole hit is refused.
        if (!lua_isnil(L, -1)) {
            const auto* object = LuaClassRegistry::ToObject(L, -1);
            hit.collider = object ? std::dynamic_pointer_cast<engine::Component>(*object) : nullptr;
            ok = hit.collider != nullptr;
        }
    }
    lua_pop(L, 4);
    if (ok) out = hit;
    return ok;
}

// Null for non-tables, tables without a metatable and tables with a foreign one; TypeNameAt then
// falls back to Lua's type name. The result points to a constant, so the caller does not free it.
const char* LuaValueTypes::KindOf(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return nullptr;
    const char* kind = nullptr;
    for (const char* type : kAll) {
        PushMeta(L, type);
        const bool same = lua_rawequal(L, -1, -2);
        lua_pop(L, 1);
        if (same) {
            kind = type;
            break;
        }
    }
    // Removes the value's own metatable, which stayed below each compared one during the search.
    lua_pop(L, 1);
    return kind;
}

}  // namespace stalwyn::lua
