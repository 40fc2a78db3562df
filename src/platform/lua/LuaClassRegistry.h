#pragma once
// The classes of one Lua state: for each script-facing class its global table (static members),
// the metatable of its instances (instance members, base link) and the C++ types mapped to it.
//
// Engine objects cross as userdata holding a shared_ptr. A destroyed object stays valid memory; it
// reads as destroyed (IsAlive() false) and its members refuse to run. The same object pushed twice
// gives the same userdata while Lua holds it, so == and table keys work.
#include <lua.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"

namespace stalwyn::lua {

struct LuaClassMeta {
    std::string name;
    int metaRef = LUA_NOREF;   // metatable of instances
    int tableRef = LUA_NOREF;  // the global class table
    const LuaClassMeta* base = nullptr;
};

class LuaClassRegistry {
public:
    /// Slots of the per-class tables, kept as array entries for fast lookups. Instance metatable:
    /// [1] methods, [2] getters, [3] setters, [4] metatable of the base. Metatable of the class
    /// table: [1] static getters, [2] static setters.
    enum Slot { kMethods = 1, kGetters = 2, kSetters = 3, kBase = 4 };
    /// Registry field holding name -> instance metatable of every class.
    static constexpr const char* kClassesField = "stalwyn.classes";

    explicit LuaClassRegistry(lua_State* L);
    ~LuaClassRegistry();
    LuaClassRegistry(const LuaClassRegistry&) = delete;
    LuaClassRegistry& operator=(const LuaClassRegistry&) = delete;

    /// The registry of the state `L` belongs to.
    static LuaClassRegistry& Of(lua_State* L);

    /// The class of that name, created with an empty global table on first use. A dotted name
    /// ("Outer.Inner") is reached as a field of the outer class table.
    LuaClassMeta& Class(std::string_view name);
    const LuaClassMeta* Find(std::string_view name) const;
    void SetBase(LuaClassMeta& cls, std::string_view baseName);
    /// Objects whose dynamic type is `type`, or an unmapped type for which `isInstance` holds, get
    /// the members of `cls` (the most derived mapped class wins).
    void MapType(std::type_index type, LuaClassMeta& cls,
                 bool (*isInstance)(const engine::Object&));
    /// The name scripts know a C++ type by, for error messages.
    std::string NameOf(std::type_index type) const;

    /// Adds a member function; the closure gets "Class.member" as upvalue 1 (for error messages).
    void AddFunction(LuaClassMeta& cls, std::string_view member, lua_CFunction fn, bool isStatic);
    /// Records what the arguments of one overload of a function take (binder::ShapeOf), so the
    /// script surface can be checked against the forms scripts call it with.
    void AddShape(const LuaClassMeta& cls, std::string_view member, std::string shape);
    /// The recorded shapes of "Class.member" (one per overload); empty when none was recorded.
    const std::vector<std::string>& ShapesOf(std::string_view cls, std::string_view member) const;
    /// Adds a property; `set` may be null (read-only). Static getters are called with no
    /// arguments, instance ones with the object; setters also get the new value.
    void AddProperty(LuaClassMeta& cls, std::string_view member, lua_CFunction get,
                     lua_CFunction set, bool isStatic);
    /// Pops the value on top of the stack into the class table under `member`.
    void AddValue(LuaClassMeta& cls, std::string_view member);

    /// Pushes the object onto the stack of `L`, the thread that asked for it: a coroutine's own
    /// stack when the call runs inside one, never the main thread's.
    void PushObject(lua_State* L, const std::shared_ptr<engine::Object>& object);
    /// The object held by the userdata at `index`, or null when that is no engine-object userdata.
    static const std::shared_ptr<engine::Object>* ToObject(lua_State* L, int index);
    /// The class whose members an object gets; null when none fits.
    const LuaClassMeta* ClassOf(const engine::Object& object);

private:
    struct Mapping {
        LuaClassMeta* cls;
        bool (*isInstance)(const engine::Object&);
    };
    LuaClassMeta& Create(const std::string& name);
    void PushClosure(const LuaClassMeta& cls, std::string_view member, lua_CFunction fn);
    static int Depth(const LuaClassMeta* cls);

    lua_State* L_;
    int cacheRef_ = LUA_NOREF;
    std::unordered_map<std::string, std::unique_ptr<LuaClassMeta>> classes_;
    std::unordered_map<std::type_index, Mapping> mapped_;
    std::unordered_map<std::type_index, const LuaClassMeta*> resolved_;
    std::unordered_map<std::string, std::vector<std::string>> shapes_;
};

}  // namespace stalwyn::lua
