/*
 * Exposes the types and enums of reflect::TypeRegistry to scripts and converts values both ways at
 * call time. Install turns each enum not yet installed into a table of integers and hands each
 * such non-record class to InstallType, which stores closures over the reflected fields and
 * methods. When a script uses a member, its thunk finds the description in upvalue 2, checks the
 * object with SelfObject, converts arguments with CheckValue and pushes results with PushValue.
 * The closures keep raw pointers into the reflected data, so that data must not move after
 * Install.
 */
#include "platform/lua/LuaReflection.h"

#include <new>
#include <vector>

#include "platform/lua/LuaBinder.h"
#include "platform/lua/LuaClassRegistry.h"
#include "platform/lua/LuaValueTypes.h"

namespace stalwyn::lua {

using reflect::Value;
using reflect::ValueKind;

namespace {

constexpr const char* kInstalledField = "stalwyn.reflected";

/// The overloads of one method name, owned by the Lua closure (upvalue 2).
struct Overloads {
    // The set owns this vector but not the descriptions it points to. Their order decides which
    // overload wins.
    std::vector<const reflect::MethodInfo*> methods;
    bool isStatic = false;
    std::string className;

    static int Gc(lua_State* L) {
        // Lua frees the userdata's memory but knows nothing of C++ members, so the destructor has
        // to run here to release the vector and the string.
        static_cast<Overloads*>(lua_touserdata(L, 1))->~Overloads();
        return 0;
    }
};

const char* KindName(ValueKind kind) {
    // Int and Number share the name scripts know, which is why CheckValue needs its own wording
    // for a number that is no integer.
    switch (kind) {
        case ValueKind::Bool:
            return "boolean";
        case ValueKind::Int:
            return "number";
        case ValueKind::Number:
            return "number";
        case ValueKind::String:
            return "string";
        case ValueKind::Bytes:
            return "string";
        case ValueKind::List:
            return "table";
        case ValueKind::Map:
            return "table";
        default:
            return reflect::ToString(kind);
    }
}

// True when the object's class is `className` or derives from it, as the Lua side knows them.
bool ObjectIsA(lua_State* L, const engine::Object& object, const std::string& className) {
    // An empty name accepts every class. When ClassOf finds no class the loop is skipped, so such
    // an object matches no named class.
    if (className.empty()) return true;
    for (const LuaClassMeta* cls = LuaClassRegistry::Of(L).ClassOf(object); cls; cls = cls->base)
        if (cls->name == className) return true;
    return false;
}

// Returns a plain pointer: the userdata at stack index 1 holds the shared_ptr, so that slot must
// stay in place during the call. Argument number 0 marks an error about the object itself. The
// class is tested first, so a destroyed object of the wrong class is reported as the wrong class.
engine::Object* SelfObject(lua_State* L, const std::string& className) {
    const auto* object = LuaClassRegistry::ToObject(L, 1);
    if (object == nullptr || *object == nullptr || !ObjectIsA(L, **object, className))
        throw ArgError{0, className + " expected, got " + detail::TypeNameAt(L, 1)};
    if (!(*object)->IsAlive()) throw ArgError{0, "the " + className + " is destroyed"};
    return object->get();
}

// Counts what the script has to pass: a method with an int and an out string gives 1.
int InputCount(const reflect::MethodInfo& method) {
    int n = 0;
    for (const auto& p : method.params) n += p.isOut ? 0 : 1;
    return n;
}

bool Fits(lua_State* L, const reflect::MethodInfo& method, int first, int nargs) {
    // The count must match exactly, so among overloads a trailing nil has to be written out:
    // F(nil) passes one argument, F() none.
    if (InputCount(method) != nargs) return false;
    int index = first;
    for (const auto& p : method.params) {
        if (p.isOut) continue;
        if (!LuaReflection::FitsValue(L, index++, p.kind, p.typeName)) return false;
    }
    return true;
}

int CallMethod(lua_State* L, const Overloads& set, const reflect::MethodInfo& method, int first) {
    // Checked before the arguments, so a wrong or destroyed object is reported ahead of a bad
    // argument.
    engine::Object* self = set.isStatic ? nullptr : SelfObject(L, set.className);
    std::vector<Value> args;
    args.reserve(method.params.size());
    int index = first;
    for (const auto& p : method.params) {
        if (p.isOut) continue;  // out-values take no argument
        // Errors use the number the script's author counts: in an instance call first is 2, so the
        // value at stack index 3 is argument 2.
        args.push_back(LuaReflection::CheckValue(L, index, index - first + 1, p.kind, p.typeName));
        ++index;
    }
    reflect::ValueList results = method.invoke(self, args);
    // Results are pushed in order and their count is returned, which is how Lua knows how many
    // stack values to hand to the caller.
    for (const auto& v : results) LuaReflection::PushValue(L, v);
    return static_cast<int>(results.size());
}

int MethodThunk(lua_State* L) {
    const int n = binder::Guard(L, [L] {
        const auto& set = *static_cast<const Overloads*>(lua_touserdata(L, lua_upvalueindex(2)));
        const int first = set.isStatic ? 1 : 2;
        // Leaves the object out of the count: obj:F(a, b) has 3 stack values and gives 3 - 2 + 1 =
        // 2; a static F(a, b) gives 2 - 1 + 1 = 2.
        const int nargs = lua_gettop(L) - first + 1;
        // A lone method skips Fits so that CheckValue can name the argument that is wrong. The
        // count is not compared here, so extra arguments are ignored.
        if (set.methods.size() == 1) return CallMethod(L, set, *set.methods.front(), first);
        // The first fit wins: if two overloads each take one object, F(nil) fits both and runs the
        // one registered first.
        for (const auto* method : set.methods)
            if (Fits(L, *method, first, nargs)) return CallMethod(L, set, *method, first);
        throw std::runtime_error("no overload takes these arguments");
    });
    // lua_error does not return and may jump past C++ destructors, so it is raised here, after the
    // lambda's vectors and strings are gone.
    return n < 0 ? lua_error(L) : n;
}

// Works only in closures that Rebind built with the FieldInfo as upvalue 2.
const reflect::FieldInfo& FieldOf(lua_State* L) {
    return *static_cast<const reflect::FieldInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
}

int FieldGet(lua_State* L) {
    const int n = binder::Guard(L, [L] {
        const auto& field = FieldOf(L);
        const auto* cls = static_cast<const char*>(lua_touserdata(L, lua_upvalueindex(3)));
        engine::Object* self = field.isStatic ? nullptr : SelfObject(L, cls);
        LuaReflection::PushValue(L, field.get(self));
        return 1;
    });
    return n < 0 ? lua_error(L) : n;
}

int FieldSet(lua_State* L) {
    const int n = binder::Guard(L, [L] {
        const auto& field = FieldOf(L);
        const auto* cls = static_cast<const char*>(lua_touserdata(L, lua_upvalueindex(3)));
        engine::Object* self = field.isStatic ? nullptr : SelfObject(L, cls);
        // An instance setter finds the object at 1 and the new value at 2, a static one finds the
        // value at 1. Either way the value is reported as argument 1.
        const int index = field.isStatic ? 1 : 2;
        field.set(self, LuaReflection::CheckValue(L, index, 1, field.kind, field.typeName));
        return 0;
    });
    return n < 0 ? lua_error(L) : n;
}

// Replaces the plain closure AddFunction/AddProperty pushed by one with extra upvalues: simpler
// than a second registration API, and it runs once per member at start-up.
void Rebind(lua_State* L, const LuaClassMeta& cls, const std::string& member, bool isStatic,
            int slot, lua_CFunction fn, int extraUpvalues) {
    // Stack: the extra upvalues.
    const int top = lua_gettop(L) - extraUpvalues;
    // Walks to the table that takes the member. A static method (slot 0) goes into the class table
    // itself, a static getter into slot 1 of that table's metatable, an instance setter into slot
    // 3 of the instance metatable. Each step removes the table it came from, so the target ends on
    // top.
    lua_rawgeti(L, LUA_REGISTRYINDEX, isStatic ? cls.tableRef : cls.metaRef);
    if (isStatic && slot != 0) {
        lua_getmetatable(L, -1);
        lua_remove(L, -2);
    }
    if (slot != 0) {
        lua_rawgeti(L, -1, slot);
        lua_remove(L, -2);
    }
    const int holder = lua_gettop(L);
    lua_pushstring(L, member.c_str());
    // The "Class.member" text becomes upvalue 1, so the caller's extras start at upvalue 2, where
    // the thunks read them.
    lua_pushstring(L, (cls.name + "." + member).c_str());
    for (int i = 1; i <= extraUpvalues; ++i) lua_pushvalue(L, top + i);
    lua_pushcclosure(L, fn, 1 + extraUpvalues);
    // A raw write stores the closure directly, without running a __newindex of the target.
    lua_rawset(L, holder);
    // Also drops the caller's extra upvalues, so they must be pushed again before each Rebind, as
    // is done for getter and setter.
    lua_settop(L, top);
}

void InstallType(lua_State* L, const reflect::TypeInfo& info) {
    auto& registry = LuaClassRegistry::Of(L);
    LuaClassMeta& cls = registry.Class(info.name);
    if (!info.baseName.empty()) registry.SetBase(cls, info.baseName);
    // A type given as void has no C++ class to map.
    if (info.type != typeid(void)) registry.MapType(info.type, cls, nullptr);
    // The class name must outlive the closures: the TypeInfo lives as long as the process.
    auto* className = const_cast<char*>(info.name.c_str());

    for (const auto& field : info.fields) {
        // The closures made here lack upvalues 2 and 3, which FieldGet and FieldSet read, so the
        // Rebind calls must follow before a script touches the member.
        registry.AddProperty(cls, field.name, FieldGet, field.readOnly ? nullptr : FieldSet,
                             field.isStatic);
        const int getSlot = field.isStatic ? 1 : LuaClassRegistry::kGetters;
        const int setSlot = field.isStatic ? 2 : LuaClassRegistry::kSetters;
        lua_pushlightuserdata(L, const_cast<reflect::FieldInfo*>(&field));
        lua_pushlightuserdata(L, className);
        Rebind(L, cls, field.name, field.isStatic, getSlot, FieldGet, 2);
        if (!field.readOnly) {
            lua_pushlightuserdata(L, const_cast<reflect::FieldInfo*>(&field));
            lua_pushlightuserdata(L, className);
            Rebind(L, cls, field.name, field.isStatic, setSlot, FieldSet, 2);
        }
    }

    // Overload sets: methods of one name and staticness, in registration order.
    std::vector<std::pair<std::pair<std::string, bool>, std::vector<const reflect::MethodInfo*>>>
        groups;
    for (const auto& method : info.methods) {
        // Static and instance methods of one name live in different tables and so form separate
        // groups: F(int), static F() and F(string) give one set with F(int) and F(string) and
        // another with F().
        auto key = std::pair{method.name, method.isStatic};
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) {
            groups.push_back({key, {}});
            it = std::prev(groups.end());
        }
        it->second.push_back(&method);
    }
    for (auto& [key, methods] : groups) {
        const auto& [name, isStatic] = key;
        auto* set = new (lua_newuserdatauv(L, sizeof(Overloads), 0))
            Overloads{std::move(methods), isStatic, info.name};
        (void)set;
        // The metatable is attached after construction, so the collector cannot run Gc on an
        // unbuilt object. The userdata is then on top of the stack as the single extra upvalue for
        // Rebind.
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, Overloads::Gc);
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, -2);
        Rebind(L, cls, name, isStatic, isStatic ? 0 : LuaClassRegistry::kMethods, MethodThunk, 1);
    }
}

}  // namespace

void LuaReflection::Install(lua_State* L) {
    auto& types = reflect::TypeRegistry::Get();
    // The table of installed names stays in the Lua registry between calls, so calling Install
    // again adds just the types that are new. lua_getfield pushes a value even when the field is
    // missing, hence the pop.
    if (lua_getfield(L, LUA_REGISTRYINDEX, kInstalledField) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kInstalledField);
    }
    const int installed = lua_gettop(L);
    auto& registry = LuaClassRegistry::Of(L);
    for (const auto& info : types.enums()) {
        // The prefix keeps an enum and a class of the same name apart.
        const std::string key = "enum:" + info->name;
        if (lua_getfield(L, installed, key.c_str()) != LUA_TNIL) {
            lua_pop(L, 1);
            continue;
        }
        lua_pop(L, 1);
        LuaClassMeta& cls = registry.Class(info->name);
        for (const auto& [name, value] : info->values) {
            lua_pushinteger(L, value);
            registry.AddValue(cls, name);
        }
        // Marked last, so an enum whose values were not all added stays unmarked.
        lua_pushboolean(L, 1);
        lua_setfield(L, installed, key.c_str());
    }
    for (const auto& info : types.types()) {
        if (info->isRecord) continue;  // records cross as plain tables
        const std::string key = "class:" + info->name;
        if (lua_getfield(L, installed, key.c_str()) != LUA_TNIL) {
            lua_pop(L, 1);
            continue;
        }
        lua_pop(L, 1);
        InstallType(L, *info);
        lua_pushboolean(L, 1);
        lua_setfield(L, installed, key.c_str());
    }
    lua_pop(L, 1);
}

void LuaReflection::PushValue(lua_State* L, const Value& value) {
    // The list and map branches rely on the recursive call leaving exactly one value on the stack;
    // otherwise their relative indices would miss the table.
    std::visit(
        [L](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                lua_pushnil(L);
            } else if constexpr (std::is_same_v<V, bool>) {
                lua_pushboolean(L, v);
            } else if constexpr (std::is_same_v<V, int64_t>) {
                lua_pushinteger(L, v);
            } else if constexpr (std::is_same_v<V, double>) {
                lua_pushnumber(L, v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                lua_pushlstring(L, v.data(), v.size());
            } else if constexpr (std::is_same_v<V, reflect::Bytes>) {
                LuaType<reflect::Bytes>::Push(L, v);
            } else if constexpr (std::is_same_v<V, std::shared_ptr<engine::Object>>) {
                LuaClassRegistry::Of(L).PushObject(L, v);
            } else if constexpr (std::is_same_v<V, std::shared_ptr<reflect::ValueList>>) {
                // A null list becomes an empty table, not nil, so scripts can loop over the result
                // without a test.
                lua_createtable(L, v ? static_cast<int>(v->size()) : 0, 0);
                if (v) {
                    lua_Integer k = 0;
                    for (const auto& item : *v) {
                        PushValue(L, item);
                        // Keys start at 1 as Lua expects. A nil item leaves a gap at its index.
                        lua_rawseti(L, -2, ++k);
                    }
                }
            } else if constexpr (std::is_same_v<V, std::shared_ptr<reflect::ValueMap>>) {
                lua_createtable(L, 0, v ? static_cast<int>(v->size()) : 0);
                if (v) {
                    for (const auto& [key, item] : *v) {
                        lua_pushlstring(L, key.data(), key.size());
                        PushValue(L, item);
                        lua_rawset(L, -3);
                    }
                }
            } else {
                LuaValueTypes::Push(L, v);
            }
        },
        value.storage());
}

bool LuaReflection::FitsValue(lua_State* L, int index, ValueKind kind,
                              const std::string& typeName) {
    switch (kind) {
        case ValueKind::Nil:
            return true;
        case ValueKind::Bool:
            return LuaType<bool>::Is(L, index);
        case ValueKind::Int:
            return LuaType<int64_t>::Is(L, index);
        case ValueKind::Number:
            return LuaType<double>::Is(L, index);
        case ValueKind::String:
        case ValueKind::Bytes:
            // lua_isstring would accept numbers too; with the exact type, 5 does not fit a string
            // overload.
            return lua_type(L, index) == LUA_TSTRING;
        case ValueKind::Vector2:
            return LuaType<Vector2>::Is(L, index);
        case ValueKind::Vector3:
            return LuaType<Vector3>::Is(L, index);
        case ValueKind::Vector4:
            return LuaType<Vector4>::Is(L, index);
        case ValueKind::Color:
            return LuaType<Color>::Is(L, index);
        case ValueKind::Quaternion:
            return LuaType<Quaternion>::Is(L, index);
        case ValueKind::Rect:
            return LuaType<Rect>::Is(L, index);
        case ValueKind::Ray:
            return LuaType<Ray>::Is(L, index);
        case ValueKind::Object: {
            // Nil fits an object parameter of any class, and ToAnyValue then turns it into an
            // empty Value.
            if (lua_isnoneornil(L, index)) return true;
            const auto* object = LuaClassRegistry::ToObject(L, index);
            return object && *object && ObjectIsA(L, **object, typeName);
        }
        case ValueKind::List:
        case ValueKind::Map:
            // The contents are not looked at, so a List overload and a Map overload both fit any
            // table.
            return lua_type(L, index) == LUA_TTABLE;
    }
    return false;
}

Value LuaReflection::CheckValue(lua_State* L, int index, int arg, ValueKind kind,
                                const std::string& typeName) {
    // Uses the same test as overload selection, so a method picked by Fits does not fail here.
    if (!FitsValue(L, index, kind, typeName)) {
        // For 1.5 the general message would ask for a number and report a number, so this case is
        // worded separately.
        if (kind == ValueKind::Int && lua_type(L, index) == LUA_TNUMBER)
            throw ArgError{arg, "number has no integer representation"};
        std::string expected =
            kind == ValueKind::Object && !typeName.empty() ? typeName : KindName(kind);
        detail::ThrowExpected(L, index, arg, expected);
    }
    switch (kind) {
        // Int and Number follow the declared kind, not the Lua subtype: 3.0 for an Int becomes the
        // integer 3, and 3 for a Number becomes a double. ToAnyValue would keep the subtype
        // instead.
        case ValueKind::Int:
            return Value(static_cast<int64_t>(lua_tointeger(L, index)));
        case ValueKind::Number:
            return Value(static_cast<double>(lua_tonumber(L, index)));
        // ToAnyValue reads a Lua string as text, so Bytes needs its own conversion.
        case ValueKind::Bytes:
            return Value(LuaType<reflect::Bytes>::Check(L, index, arg));
        case ValueKind::List: {
            // ToAnyValue reads {} as an empty map because it has no array entries; a List
            // parameter must still get a list.
            Value any = ToAnyValue(L, index);
            if (any.kind() == ValueKind::List) return any;
            return Value(reflect::ValueList{});  // an empty table
        }
        case ValueKind::Map: {
            Value any = ToAnyValue(L, index);
            if (any.kind() == ValueKind::Map) return any;
            // A table with array entries, such as {1, 2}, arrives as a list and is refused.
            if (any.kind() == ValueKind::List)
                detail::ThrowExpected(L, index, arg, "table with string keys");
            return Value(reflect::ValueMap{});
        }
        default:
            return ToAnyValue(L, index);
    }
}

Value LuaReflection::ToAnyValue(lua_State* L, int index) {
    // Made absolute because the pushes below would shift a relative index, and the recursive calls
    // pass -1.
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return Value(static_cast<bool>(lua_toboolean(L, index)));
        case LUA_TNUMBER:
            if (lua_isinteger(L, index))
                return Value(static_cast<int64_t>(lua_tointeger(L, index)));
            return Value(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING:
            return Value(LuaType<std::string>::Check(L, index, 0));
        case LUA_TUSERDATA:
            // Userdata that holds no engine object becomes an empty Value.
            if (const auto* object = LuaClassRegistry::ToObject(L, index)) return Value(*object);
            return Value();
        case LUA_TTABLE: {
            // Tested before the list and map cases, since these value types are tables too and
            // would otherwise lose their kind.
            if (const char* kind = LuaValueTypes::KindOf(L, index)) {
                const std::string_view k = kind;
                if (k == "Vector2") return Value(LuaType<Vector2>::Check(L, index, 0));
                if (k == "Vector3") return Value(LuaType<Vector3>::Check(L, index, 0));
                if (k == "Vector4") return Value(LuaType<Vector4>::Check(L, index, 0));
                if (k == "Color") return Value(LuaType<Color>::Check(L, index, 0));
                if (k == "Quaternion") return Value(LuaType<Quaternion>::Check(L, index, 0));
                if (k == "Rect") return Value(LuaType<Rect>::Check(L, index, 0));
                if (k == "Ray") return Value(LuaType<Ray>::Check(L, index, 0));
            }
            // Any array entry makes the table a list, and its string keys are then dropped: {1, x
            // = 2} gives a list holding 1.
            const lua_Unsigned n = lua_rawlen(L, index);
            if (n > 0) {
                reflect::ValueList list;
                list.reserve(n);
                for (lua_Unsigned i = 1; i <= n; ++i) {
                    lua_rawgeti(L, index, static_cast<lua_Integer>(i));
                    list.push_back(ToAnyValue(L, -1));
                    lua_pop(L, 1);
                }
                return Value(std::move(list));
            }
            reflect::ValueMap map;
            lua_pushnil(L);
            while (lua_next(L, index) != 0) {
                // The key type is tested first because lua_tostring would turn a number key into a
                // string in place and upset lua_next. Keys that are not strings are skipped.
                if (lua_type(L, -2) == LUA_TSTRING)
                    map.emplace(lua_tostring(L, -2), ToAnyValue(L, -1));
                // Pops the value but leaves the key, which lua_next needs to go on.
                lua_pop(L, 1);
            }
            return Value(std::move(map));
        }
        // Nil, an absent argument, functions and threads end here as an empty Value.
        default:
            return Value();
    }
}

}  // namespace stalwyn::lua
