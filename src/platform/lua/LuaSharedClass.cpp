/*
 * Lets Lua hold C++ objects through userdata that own a shared_ptr to them. CreateSharedMeta has
 * to run for a class in a state before PushShared can wrap its objects, because the metatable is
 * found in the Lua registry under the address of the class's SharedClassInfo. Member access from a
 * script goes through the __index and __newindex closures, which search the class tables, while
 * C++ gets its pointer back through ToShared.
 */
#include "platform/lua/LuaSharedClass.h"

#include <new>
#include <stdexcept>

#include "platform/lua/ScriptSandbox.h"

namespace stalwyn::lua::detail {

namespace {

// Marks the metatables of shared userdata; its address is the key. The cache of userdata by
// object address sits under the second key.
const char kSharedMarker = 0;
const char kSharedCache = 0;

// `object` must point to exactly the class that `info` describes, since CastTo hands it to that
// class's toBase as an untyped pointer.
struct SharedBox {
    std::shared_ptr<void> owner;
    void* object;
    const SharedClassInfo* info;
};

// Gives null for a value whose metatable lacks the marker, so foreign userdata is not read as a
// SharedBox. The stack ends as it began.
SharedBox* BoxAt(lua_State* L, int index) {
    void* p = lua_touserdata(L, index);
    if (p == nullptr || !lua_getmetatable(L, index)) return nullptr;
    lua_rawgetp(L, -1, &kSharedMarker);
    const bool ours = lua_toboolean(L, -1);
    lua_pop(L, 2);
    return ours ? static_cast<SharedBox*>(p) : nullptr;
}

// The pointer is converted at each step because a base may lie at an offset inside the object:
// with a base 16 bytes in, 0x1000 comes back as 0x1010.
void* CastTo(const SharedBox& box, const SharedClassInfo& want) {
    void* p = box.object;
    for (const SharedClassInfo* info = box.info; info != nullptr; info = info->base) {
        if (info == &want) return p;
        if (info->toBase == nullptr) break;
        p = info->toBase(p);
    }
    return nullptr;
}

// Lua frees the userdata's memory but runs no C++ destructor, so the shared_ptr is released here.
int SharedGc(lua_State* L) {
    if (auto* box = BoxAt(L, 1)) box->~SharedBox();
    return 0;
}

int SharedToString(lua_State* L) {
    const SharedBox* box = BoxAt(L, 1);
    lua_pushfstring(L, "%s: %p", box ? box->info->name.c_str() : "?", box ? box->object : nullptr);
    return 1;
}

// Looks `key` (index 2) up in slot `slot` of the class meta at upvalue 1 and its bases; leaves the
// hit or nil on top.
void FindMember(lua_State* L, int slot) {
    lua_pushvalue(L, lua_upvalueindex(1));
    for (;;) {
        lua_rawgeti(L, -1, slot);
        lua_pushvalue(L, 2);
        if (lua_rawget(L, -2) != LUA_TNIL) {
            // The stack holds class table, slot table, value; the value replaces the class table
            // and the slot table is popped, leaving one result.
            lua_replace(L, -3);
            lua_pop(L, 1);
            return;
        }
        lua_pop(L, 2);
        if (lua_rawgeti(L, -1, LuaClassRegistry::kBase) != LUA_TTABLE) {
            lua_remove(L, -2);
            return;
        }
        lua_remove(L, -2);
    }
}

// Methods are searched through the whole base chain before getters, so a base's method hides a
// derived class's property of the same name. An unknown key reads as nil.
int SharedIndex(lua_State* L) {
    FindMember(L, LuaClassRegistry::kMethods);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    FindMember(L, LuaClassRegistry::kGetters);
    if (lua_isnil(L, -1)) return 1;
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

int SharedNewIndex(lua_State* L) {
    FindMember(L, LuaClassRegistry::kSetters);
    if (!lua_isnil(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    lua_pop(L, 1);
    const SharedBox* box = BoxAt(L, 1);
    const char* cls = box ? box->info->name.c_str() : "?";
    const char* key = lua_tostring(L, 2);
    FindMember(L, LuaClassRegistry::kGetters);
    if (!lua_isnil(L, -1))
        return luaL_error(L, "property '%s.%s' is read-only", cls, key ? key : "?");
    return luaL_error(L, "'%s' has no property '%s'", cls, key ? key : "?");
}

}  // namespace

void* ToShared(lua_State* L, int index, const SharedClassInfo& want) {
    const SharedBox* box = BoxAt(L, index);
    return box ? CastTo(*box, want) : nullptr;
}

const std::shared_ptr<void>& SharedOwner(lua_State* L, int index) {
    return BoxAt(L, index)->owner;
}

std::string SharedTypeName(lua_State* L, int index) {
    if (const SharedBox* box = BoxAt(L, index)) return box->info->name;
    return TypeNameAt(L, index);
}

void CreateSharedMeta(lua_State* L, const SharedClassInfo& info, const LuaClassMeta& cls) {
    lua_createtable(L, 0, 6);
    const int meta = lua_gettop(L);
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, meta, "__name");
    lua_pushboolean(L, 1);
    lua_rawsetp(L, meta, &kSharedMarker);
    // Lua marks a userdata for finalization when its metatable is set, so __gc must be in place
    // before PushShared attaches this table.
    lua_pushcfunction(L, SharedGc);
    lua_setfield(L, meta, "__gc");
    lua_pushcfunction(L, SharedToString);
    lua_setfield(L, meta, "__tostring");
    // The closure holds the class table itself, so members registered after this call are found
    // too.
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metaRef);
    lua_pushcclosure(L, SharedIndex, 1);
    lua_setfield(L, meta, "__index");
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metaRef);
    lua_pushcclosure(L, SharedNewIndex, 1);
    lua_setfield(L, meta, "__newindex");
    GuardMetatable(L, meta);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &info);
}

void PushShared(lua_State* L, std::shared_ptr<void> owner, void* object,
                const SharedClassInfo& info) {
    // The cache is weak, so it never keeps an object alive; a hit is reused only when it holds
    // the object as this class or one derived from it.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kSharedCache) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kSharedCache);
    }
    const int cache = lua_gettop(L);
    if (lua_rawgetp(L, cache, object) == LUA_TUSERDATA) {
        const SharedBox* box = BoxAt(L, -1);
        // An object cached as a derived class is reused when pushed as a base at the same address.
        // Cached as the base and pushed as the derived class, CastTo gives null, and the new
        // userdata replaces the entry.
        if (box && box->object == object && CastTo(*box, info) == object) {
            lua_remove(L, cache);
            return;
        }
    }
    lua_pop(L, 1);
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &info) != LUA_TTABLE) {
        lua_settop(L, cache - 1);
        throw std::logic_error("no Lua class is registered for " +
                               (info.name.empty() ? std::string("this type") : info.name));
    }
    new (lua_newuserdatauv(L, sizeof(SharedBox), 0)) SharedBox{std::move(owner), object, &info};
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, cache, object);
    lua_remove(L, cache);
    // Charged last, when the new userdata is complete and held by the stack, so a collection step
    // cannot take it.
    ChargeNativeObject(L);
}

void ChargeNativeObject(lua_State* L) { lua_gc(L, LUA_GCSTEP, kNativeObjectKb); }

}  // namespace stalwyn::lua::detail
