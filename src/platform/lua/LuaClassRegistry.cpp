/*
 * Keeps the script-facing classes of one Lua state and turns engine objects into userdata. A class
 * has two Lua tables: an instance metatable holding methods, getters, setters and a link to its
 * base, and a class table whose own metatable serves static properties. Registration fills them
 * with raw writes; at run time the index functions look members up there and call the bound
 * getters and setters. PushObject picks the class from an object's dynamic type and reuses the
 * userdata cached under its instance id, and ToObject leads back to the C++ object.
 */
#include "platform/lua/LuaClassRegistry.h"

#include <new>

#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ScriptSandbox.h"
#include "platform/reflect/TypeRegistry.h"

namespace stalwyn::lua {

namespace {

// Marks the metatables of engine-object userdata; its address is the key.
const char kObjectMarker = 0;

// The memory of one userdata. The shared_ptr gives Lua a share in the ownership, so an object a
// script still holds stays in memory after it is destroyed in the engine, and IsAlive tells that
// state.
struct ObjectBox {
    std::shared_ptr<engine::Object> object;
};

ObjectBox* Box(lua_State* L, int index) {
    return static_cast<ObjectBox*>(lua_touserdata(L, index));
}

int ObjectGc(lua_State* L) {
    // Lua frees the block without running C++ destructors, so the share is given up here by hand.
    if (auto* box = Box(L, 1)) box->~ObjectBox();
    return 0;
}

int ObjectToString(lua_State* L) {
    const auto* object = LuaClassRegistry::ToObject(L, 1);
    lua_getfield(L, lua_upvalueindex(1), "__name");
    const char* cls = lua_tostring(L, -1);
    if (object == nullptr || *object == nullptr)
        lua_pushfstring(L, "%s: null", cls);
    else if (!(*object)->IsAlive())
        lua_pushfstring(L, "%s: destroyed", cls);
    else
        lua_pushfstring(L, "%s: %s", cls, (*object)->name().c_str());
    return 1;
}

// Walks the class and its bases for `key` in slot `slot`; leaves the hit (or nil) on top.
void FindInChain(lua_State* L, int metaIndex, int keyIndex, int slot) {
    // The copy on top is the class being searched, and each pass replaces it with its base. The
    // key index must be absolute, because the pushes below would shift a relative one.
    lua_pushvalue(L, metaIndex);
    for (;;) {
        lua_rawgeti(L, -1, slot);
        lua_pushvalue(L, keyIndex);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) {
            // The stack holds class, slot table, hit. The hit overwrites the class and the slot
            // table is popped, so exactly one value is left, as on a miss.
            lua_replace(L, -3);
            lua_pop(L, 1);
            return;
        }
        lua_pop(L, 2);
        if (lua_rawgeti(L, -1, LuaClassRegistry::kBase) != LUA_TTABLE) {
            lua_remove(L, -2);
            return;  // nil on top
        }
        lua_remove(L, -2);
    }
}

int InstanceIndex(lua_State* L) {
    FindInChain(L, lua_upvalueindex(1), 2, LuaClassRegistry::kMethods);
    // The whole chain is searched for methods before any getter, so a base's method hides a
    // derived class's property of the same name.
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    FindInChain(L, lua_upvalueindex(1), 2, LuaClassRegistry::kGetters);
    // An unknown name reads as nil and raises nothing, unlike a write to one.
    if (lua_isnil(L, -1)) return 1;
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

int InstanceNewIndex(lua_State* L) {
    FindInChain(L, lua_upvalueindex(1), 2, LuaClassRegistry::kSetters);
    if (!lua_isnil(L, -1)) {
        // The bound setters expect the object at index 1 and the new value at index 2.
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    lua_pop(L, 1);
    lua_getfield(L, lua_upvalueindex(1), "__name");
    const char* cls = lua_tostring(L, -1);
    const char* key = lua_tostring(L, 2);
    // A getter without a setter means a read-only property; without either, the name is unknown.
    // The lookup only chooses the message.
    FindInChain(L, lua_upvalueindex(1), 2, LuaClassRegistry::kGetters);
    if (!lua_isnil(L, -1))
        return luaL_error(L, "property '%s.%s' is read-only", cls, key ? key : "?");
    return luaL_error(L, "'%s' has no property '%s'", cls, key ? key : "?");
}

// Lua calls this only for keys the class table itself lacks, so a function or constant there hides
// a static property of the same name. Bases are not searched: static properties are not inherited.
int StaticIndex(lua_State* L) {
    lua_rawgeti(L, lua_upvalueindex(1), 1);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) == LUA_TNIL) return 1;
    lua_call(L, 0, 1);
    return 1;
}

int StaticNewIndex(lua_State* L) {
    lua_rawgeti(L, lua_upvalueindex(1), 2);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL) {
        lua_pushvalue(L, 3);
        lua_call(L, 1, 0);
        return 0;
    }
    lua_rawgeti(L, lua_upvalueindex(1), 1);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL) {
        lua_getfield(L, lua_upvalueindex(1), "__name");
        return luaL_error(L, "property '%s.%s' is read-only", lua_tostring(L, -1),
                          lua_tostring(L, 2));
    }
    // Scripts may keep their own fields on library tables.
    lua_settop(L, 3);
    // The write is raw because a plain one would re-enter this function. While the key stays in
    // the table, Lua reads and writes it without calling either index function.
    lua_rawset(L, 1);
    return 0;
}

}  // namespace

// Of finds the registry through the state's extra space. Lua copies the main thread's extra space
// into new coroutines, so when L is the main thread, Of works from them too.
LuaClassRegistry::LuaClassRegistry(lua_State* L) : L_(L) {
    *static_cast<LuaClassRegistry**>(lua_getextraspace(L)) = this;
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kClassesField);
    // Userdata by instance id; weak values, so the cache never keeps an object alive.
    lua_newtable(L);
    // Lua clears weak values before running their finalizers, so the cache cannot hand out a box
    // whose shared_ptr is already destroyed.
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    cacheRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaClassRegistry::~LuaClassRegistry() = default;

LuaClassRegistry& LuaClassRegistry::Of(lua_State* L) {
    return **static_cast<LuaClassRegistry**>(lua_getextraspace(L));
}

// Creates a missing class, so a base or outer class may be named before its own registration,
// which then fills the same entry. References stay valid as the map grows, because it holds
// pointers.
LuaClassMeta& LuaClassRegistry::Class(std::string_view name) {
    auto it = classes_.find(std::string(name));
    if (it != classes_.end()) return *it->second;
    return Create(std::string(name));
}

const LuaClassMeta* LuaClassRegistry::Find(std::string_view name) const {
    auto it = classes_.find(std::string(name));
    return it == classes_.end() ? nullptr : it->second.get();
}

LuaClassMeta& LuaClassRegistry::Create(const std::string& name) {
    lua_State* L = L_;
    const int top = lua_gettop(L);
    auto cls = std::make_unique<LuaClassMeta>();
    cls->name = name;

    // Instance metatable.
    lua_createtable(L, 4, 8);
    const int meta = lua_gettop(L);
    for (int slot : {kMethods, kGetters, kSetters}) {
        lua_newtable(L);
        lua_rawseti(L, meta, slot);
    }
    lua_pushstring(L, name.c_str());
    lua_setfield(L, meta, "__name");
    lua_pushboolean(L, 1);
    // ToObject knows engine userdata by this entry. The key is an address, so no script string can
    // collide with it.
    lua_rawsetp(L, meta, &kObjectMarker);
    lua_pushcfunction(L, ObjectGc);
    // This has to be set before a userdata gets the metatable: Lua marks a value for finalization
    // only if __gc is present at that moment.
    lua_setfield(L, meta, "__gc");
    lua_pushvalue(L, meta);
    lua_pushcclosure(L, InstanceIndex, 1);
    lua_setfield(L, meta, "__index");
    lua_pushvalue(L, meta);
    lua_pushcclosure(L, InstanceNewIndex, 1);
    lua_setfield(L, meta, "__newindex");
    lua_pushvalue(L, meta);
    lua_pushcclosure(L, ObjectToString, 1);
    lua_setfield(L, meta, "__tostring");
    GuardMetatable(L, meta);
    lua_getfield(L, LUA_REGISTRYINDEX, kClassesField);
    lua_pushvalue(L, meta);
    lua_setfield(L, -2, name.c_str());
    lua_pop(L, 1);
    cls->metaRef = luaL_ref(L, LUA_REGISTRYINDEX);

    // Class table and its metatable of static properties.
    lua_newtable(L);
    const int table = lua_gettop(L);
    lua_createtable(L, 2, 3);
    const int smeta = lua_gettop(L);
    lua_newtable(L);
    lua_rawseti(L, smeta, 1);
    lua_newtable(L);
    lua_rawseti(L, smeta, 2);
    lua_pushstring(L, name.c_str());
    lua_setfield(L, smeta, "__name");
    lua_pushvalue(L, smeta);
    lua_pushcclosure(L, StaticIndex, 1);
    lua_setfield(L, smeta, "__index");
    lua_pushvalue(L, smeta);
    lua_pushcclosure(L, StaticNewIndex, 1);
    lua_setfield(L, smeta, "__newindex");
    GuardMetatable(L, smeta);
    lua_setmetatable(L, table);

    const auto dot = name.rfind('.');
    if (dot == std::string::npos) {
        lua_pushvalue(L, table);
        lua_setglobal(L, name.c_str());
    } else {
        // This can recurse: "A.B.C" asks for "A.B", which asks for "A". The nested Create restores
        // the stack height, so the index in table still holds afterwards.
        const LuaClassMeta& outer = Class(name.substr(0, dot));
        lua_rawgeti(L, LUA_REGISTRYINDEX, outer.tableRef);
        lua_pushstring(L, name.c_str() + dot + 1);
        lua_pushvalue(L, table);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    cls->tableRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_settop(L, top);

    // Taken before the move below empties cls.
    auto& ref = *cls;
    classes_.emplace(name, std::move(cls));
    return ref;
}

void LuaClassRegistry::SetBase(LuaClassMeta& cls, std::string_view baseName) {
    LuaClassMeta& base = Class(baseName);
    if (&base == &cls) return;
    for (const LuaClassMeta* b = &base; b; b = b->base)
        if (b == &cls) return;  // a cycle would make member lookups spin
    // The link is kept twice, as a pointer for Depth and the cycle check and in the kBase slot for
    // FindInChain, so both must change together.
    cls.base = &base;
    lua_rawgeti(L_, LUA_REGISTRYINDEX, cls.metaRef);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, base.metaRef);
    lua_rawseti(L_, -2, kBase);
    lua_pop(L_, 1);
    // Depths may have changed, so a cached class may no longer be the deepest match.
    resolved_.clear();
}

void LuaClassRegistry::MapType(std::type_index type, LuaClassMeta& cls,
                               bool (*isInstance)(const engine::Object&)) {
    mapped_.insert_or_assign(type, Mapping{&cls, isInstance});
    resolved_.clear();
}

std::string LuaClassRegistry::NameOf(std::type_index type) const {
    if (auto it = mapped_.find(type); it != mapped_.end()) return it->second.cls->name;
    if (const auto* info = reflect::TypeRegistry::Get().Find(type)) return info->name;
    return "object";
}

void LuaClassRegistry::PushClosure(const LuaClassMeta& cls, std::string_view member,
                                   lua_CFunction fn) {
    std::string qualified = cls.name;
    qualified += '.';
    qualified += member;
    // The qualified name becomes upvalue 1, which the binder reads for messages such as "bad
    // argument #2 to 'PlayerPrefs.GetInt'".
    lua_pushlstring(L_, qualified.data(), qualified.size());
    lua_pushcclosure(L_, fn, 1);
}

void LuaClassRegistry::AddFunction(LuaClassMeta& cls, std::string_view member, lua_CFunction fn,
                                   bool isStatic) {
    if (isStatic) {
        lua_rawgeti(L_, LUA_REGISTRYINDEX, cls.tableRef);
    } else {
        lua_rawgeti(L_, LUA_REGISTRYINDEX, cls.metaRef);
        lua_rawgeti(L_, -1, kMethods);
        // Drops the metatable, so both branches leave just the table to write into.
        lua_remove(L_, -2);
    }
    lua_pushlstring(L_, member.data(), member.size());
    PushClosure(cls, member, fn);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
}

void LuaClassRegistry::AddShape(const LuaClassMeta& cls, std::string_view member,
                                std::string shape) {
    // Overloads share the key and append one shape each, in the order they were registered.
    shapes_[cls.name + "." + std::string(member)].push_back(std::move(shape));
}

const std::vector<std::string>& LuaClassRegistry::ShapesOf(std::string_view cls,
                                                           std::string_view member) const {
    static const std::vector<std::string> kNone;
    const auto it = shapes_.find(std::string(cls) + "." + std::string(member));
    return it == shapes_.end() ? kNone : it->second;
}

void LuaClassRegistry::AddProperty(LuaClassMeta& cls, std::string_view member, lua_CFunction get,
                                   lua_CFunction set, bool isStatic) {
    if (isStatic) {
        lua_rawgeti(L_, LUA_REGISTRYINDEX, cls.tableRef);
        // The static slots sit in the class table's metatable, where StaticIndex and
        // StaticNewIndex look for them.
        lua_getmetatable(L_, -1);
        lua_remove(L_, -2);
    } else {
        lua_rawgeti(L_, LUA_REGISTRYINDEX, cls.metaRef);
    }
    const int holder = lua_gettop(L_);
    const int getSlot = isStatic ? 1 : kGetters;
    const int setSlot = isStatic ? 2 : kSetters;
    // Both slots are written even without a setter: the nil erases one left by an earlier
    // registration, so a property can become read-only.
    for (auto [slot, fn] : {std::pair{getSlot, get}, std::pair{setSlot, set}}) {
        lua_rawgeti(L_, holder, slot);
        lua_pushlstring(L_, member.data(), member.size());
        if (fn)
            PushClosure(cls, member, fn);
        else
            lua_pushnil(L_);
        lua_rawset(L_, -3);
        lua_pop(L_, 1);
    }
    lua_pop(L_, 1);
}

void LuaClassRegistry::AddValue(LuaClassMeta& cls, std::string_view member) {
    // Takes the value from the top of the registry's stack and pops it.
    lua_rawgeti(L_, LUA_REGISTRYINDEX, cls.tableRef);
    lua_insert(L_, -2);
    lua_pushlstring(L_, member.data(), member.size());
    lua_insert(L_, -2);  // table, key, value
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
}

// A root class has depth 1 and null has 0, so any matching class beats none.
int LuaClassRegistry::Depth(const LuaClassMeta* cls) {
    int depth = 0;
    for (; cls; cls = cls->base) ++depth;
    return depth;
}

const LuaClassMeta* LuaClassRegistry::ClassOf(const engine::Object& object) {
    const std::type_index type = typeid(object);
    if (auto it = resolved_.find(type); it != resolved_.end()) return it->second;
    const LuaClassMeta* best = nullptr;
    if (auto it = mapped_.find(type); it != mapped_.end()) {
        best = it->second.cls;
    } else {
        // An unmapped type starts from the type registry's class, and a mapped ancestor replaces
        // it only when strictly deeper. With Object at 1, Component at 2 and Spinner at 3, an
        // unmapped subclass of Spinner gets Spinner.
        if (const auto* info = reflect::TypeRegistry::Get().TypeOf(object)) best = Find(info->name);
        for (const auto& [_, mapping] : mapped_)
            if (mapping.isInstance && mapping.isInstance(object) &&
                Depth(mapping.cls) > Depth(best))
                best = mapping.cls;
    }
    resolved_.emplace(type, best);
    return best;
}

void LuaClassRegistry::PushObject(lua_State* L, const std::shared_ptr<engine::Object>& object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, cacheRef_);
    const lua_Integer id = object->GetInstanceID();
    // One userdata serves an object for as long as Lua holds it, so scripts can compare objects
    // with == and use them as table keys.
    if (lua_rawgeti(L, -1, id) == LUA_TUSERDATA) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    new (lua_newuserdatauv(L, sizeof(ObjectBox), 0)) ObjectBox{object};
    const LuaClassMeta* cls = ClassOf(*object);
    if (cls == nullptr) cls = &Class("Object");
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metaRef);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    // The stack is cache, userdata, copy: the copy goes into the cache, and removing the cache
    // leaves the userdata as the result.
    lua_rawseti(L, -3, id);
    lua_remove(L, -2);
    // A cache hit has returned earlier, so a charge is made only for a new box.
    detail::ChargeNativeObject(L);
}

// Accepts any Lua value and gives null for one that is not an engine object. The pointer leads
// into the userdata, so it is good only while that userdata is kept reachable, for example on the
// stack.
const std::shared_ptr<engine::Object>* LuaClassRegistry::ToObject(lua_State* L, int index) {
    void* p = lua_touserdata(L, index);
    if (p == nullptr || !lua_getmetatable(L, index)) return nullptr;
    lua_rawgetp(L, -1, &kObjectMarker);
    const bool ours = lua_toboolean(L, -1);
    lua_pop(L, 2);
    return ours ? &static_cast<ObjectBox*>(p)->object : nullptr;
}

}  // namespace stalwyn::lua
