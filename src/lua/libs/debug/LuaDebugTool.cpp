/*
 * Breaks a reflected value into named members with type and display text, for an inspector on the
 * script side. SearchDataInfo picks the rule by kind: list items, map entries, bytes, vector
 * components or the registered fields of an object. Each rule fills an ordered member map whose
 * entries hold the raw value beside its text. getUserDataInfo then keeps only the texts, and
 * getValue looks up one raw value by its shown name. Only one level is opened per call, so a
 * nested value is explored by passing it back in.
 */
#include "lua/libs/debug/LuaDebugTool.h"

#include <charconv>
#include <stdexcept>

#include "platform/reflect/TypeRegistry.h"

namespace stalwyn {
namespace {

using reflect::Value;
using reflect::ValueKind;

// Writes the shortest text that reads back as the same double, without trailing zeros: 2.0 becomes
// "2". A float is widened first, so 0.1f shows as 0.10000000149011612.
std::string Number(double d) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return ec == std::errc{} ? std::string(buffer, end) : std::to_string(d);
}

void Describe(MemberMap& map, const std::string& name, const Value& v) {
    // Names must be unique because getValue finds members by name. The map is a sequence that
    // keeps insertion order, so the check is a linear scan for each added member.
    for (const auto& [existing, info] : map)
        if (existing == name)
            throw std::logic_error("LuaDebugTool: two members are named " + name);
    const std::string type = LuaDebugTool::TypeNameOf(v);
    map.emplace_back(name, SearchValueInfo{v, name,
                                           LuaValueInfo{name, type, LuaDebugTool::TextOf(v),
                                                        LuaDebugTool::checkIsValue(type)}});
}

/// A member that is null or cannot be read: key "" for properties, the name for fields.
void DescribeNull(MemberMap& map, const std::string& name, bool property) {
    for (const auto& [existing, info] : map)
        if (existing == name)
            throw std::logic_error("LuaDebugTool: two members are named " + name);
    // The capitalised "Null" marks an unreadable or null member and is the text getValue compares
    // with; nil list items use lower-case "null". The false flag is set directly, without asking
    // checkIsValue.
    map.emplace_back(name, SearchValueInfo{Value(), property ? std::string() : name,
                                           LuaValueInfo{name, " ", "Null", false}});
}

std::string Index(size_t i) {
    return "[" + std::to_string(i) + "]";
}

void Member(MemberMap& map, const reflect::FieldInfo& field, engine::Object* self) {
    Value v;
    bool readable = true;
    // A getter that throws costs only its own entry, which is then shown as null, and the other
    // members still appear. Static fields are read without an instance.
    try {
        v = field.get(field.isStatic ? nullptr : self);
    } catch (...) {
        readable = false;
    }
    // An object value can hold a null pointer without being nil, so both are tested. A destroyed
    // object that is still referenced is not null here and goes on to Describe, where TextOf marks
    // it as destroyed.
    if (!readable || v.isNil() ||
        (v.kind() == ValueKind::Object && v.asObject() == nullptr))
        DescribeNull(map, field.name, field.isProperty);
    else
        Describe(map, field.name, v);
}

/// Rule for objects: the own type's instance properties, then its fields (instance and static),
/// then the instance fields it inherits. Secret members are left out.
MemberMap ObjectMembers(const std::shared_ptr<engine::Object>& object) {
    MemberMap map;
    const auto& registry = reflect::TypeRegistry::Get();
    const reflect::TypeInfo* type = registry.TypeOf(*object);
    // An object whose type is not registered yields an empty map and no error.
    if (type == nullptr) return map;
    for (const auto& f : type->fields)
        if (f.isProperty && !f.isStatic && !f.secret && f.name != "Item") Member(map, f, object.get());
    for (const auto& f : type->fields)
        if (!f.isProperty && !f.secret) Member(map, f, object.get());
    // Climbs the chain of base names until one is empty or not registered. Base properties and
    // base statics are skipped. An inherited field with the same name as a member already listed
    // makes Describe or DescribeNull throw.
    for (const reflect::TypeInfo* base = registry.Find(type->baseName); base != nullptr;
         base = base->baseName.empty() ? nullptr : registry.Find(base->baseName))
        for (const auto& f : base->fields)
            if (!f.isProperty && !f.isStatic && !f.secret) Member(map, f, object.get());
    return map;
}

template <class... Pairs>
MemberMap Components(Pairs... pairs) {
    // The fold over the comma operator runs from left to right, so members appear in the order the
    // pairs are passed.
    MemberMap map;
    (Describe(map, pairs.first, Value(pairs.second)), ...);
    return map;
}
using P = std::pair<const char*, double>;

}  // namespace

std::string LuaDebugTool::TypeNameOf(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Nil: return "null";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Number: return "number";
        case ValueKind::String: return "string";
        case ValueKind::Bytes: return "byte[]";
        case ValueKind::Vector2: return "Vector2";
        case ValueKind::Vector3: return "Vector3";
        case ValueKind::Vector4: return "Vector4";
        case ValueKind::Color: return "Color";
        case ValueKind::Quaternion: return "Quaternion";
        case ValueKind::Rect: return "Rect";
        case ValueKind::Ray: return "Ray";
        case ValueKind::Object: {
            // Uses the registered type of the object itself. A null pointer or an unregistered
            // type falls back to "Object".
            auto o = v.asObject();
            const reflect::TypeInfo* t = o ? reflect::TypeRegistry::Get().TypeOf(*o) : nullptr;
            return t ? t->name : "Object";
        }
        // The backtick form matters: getInsType recognises containers by the prefixes "List`" and
        // "Dictionary`", so the names have to change together.
        case ValueKind::List: return "List`1";
        case ValueKind::Map: return "Dictionary`2";
    }
    return "Object";
}

std::string LuaDebugTool::TextOf(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Nil: return "null";
        case ValueKind::Bool: return v.asBool() ? "true" : "false";
        case ValueKind::Int: return std::to_string(v.asInt());
        case ValueKind::Number: return Number(v.asNumber());
        case ValueKind::String: return v.asString();
        // Shows the length only; the single bytes come from SearchDataInfo.
        case ValueKind::Bytes: return "byte[" + std::to_string(v.get<reflect::Bytes>()->size()) + "]";
        case ValueKind::Vector2: {
            auto x = *v.get<Vector2>();
            return "(" + Number(x.x) + ", " + Number(x.y) + ")";
        }
        case ValueKind::Vector3: {
            auto x = *v.get<Vector3>();
            return "(" + Number(x.x) + ", " + Number(x.y) + ", " + Number(x.z) + ")";
        }
        case ValueKind::Vector4: {
            auto x = *v.get<Vector4>();
            return "(" + Number(x.x) + ", " + Number(x.y) + ", " + Number(x.z) + ", " + Number(x.w) + ")";
        }
        case ValueKind::Color: {
            auto x = *v.get<Color>();
            return "RGBA(" + Number(x.r) + ", " + Number(x.g) + ", " + Number(x.b) + ", " + Number(x.a) + ")";
        }
        case ValueKind::Quaternion: {
            auto x = *v.get<Quaternion>();
            return "(" + Number(x.x) + ", " + Number(x.y) + ", " + Number(x.z) + ", " + Number(x.w) + ")";
        }
        case ValueKind::Rect: {
            auto x = *v.get<Rect>();
            return "(x:" + Number(x.x) + ", y:" + Number(x.y) + ", width:" + Number(x.width) +
                   ", height:" + Number(x.height) + ")";
        }
        case ValueKind::Ray: {
            auto x = *v.get<Ray>();
            return "Origin: " + TextOf(Value(x.origin)) + ", Dir: " + TextOf(Value(x.direction));
        }
        case ValueKind::Object: {
            auto o = v.asObject();
            // The order counts: the null test guards the call to IsAlive, and liveness is settled
            // before name() is asked of the object.
            if (!o) return "null";
            if (!o->IsAlive()) return "null (destroyed " + TypeNameOf(v) + ")";
            return o->name() + " (" + TypeNameOf(v) + ")";
        }
        case ValueKind::List: return "List`1 (Count = " + std::to_string(v.asList()->size()) + ")";
        case ValueKind::Map: return "Dictionary`2 (Count = " + std::to_string(v.asMap()->size()) + ")";
    }
    return {};
}

// True means a composite type, not a plain value: "Vector3" gives true, while "int", "string" and
// registered enum names give false.
bool LuaDebugTool::checkIsValue(std::string_view typeName) {
    for (std::string_view primitive : {"bool", "byte", "int", "number", "string"})
        if (typeName == primitive) return false;
    return reflect::TypeRegistry::Get().FindEnum(typeName) == nullptr;
}

// Returns 0 for dictionary-like types, 1 for lists and 2 for everything else. A type whose base
// name is "List`1" fails the prefix tests in the first round, moves to its base and returns 1 in
// the second.
int LuaDebugTool::getInsType(std::string_view typeName) {
    const auto& registry = reflect::TypeRegistry::Get();
    std::string name(typeName);
    // The limit of 64 steps ends the climb even if base names form a loop, and the answer is then
    // 2.
    for (int guard = 0; guard < 64; ++guard) {
        for (std::string_view dictionary : {"Dictionary`", "SortedDictionary`", "SortedList`"})
            if (name.starts_with(dictionary)) return 0;
        if (name.starts_with("List`")) return 1;
        const reflect::TypeInfo* type = registry.Find(name);
        if (type == nullptr || type->baseName.empty()) return 2;
        name = type->baseName;
    }
    return 2;
}

MemberMap LuaDebugTool::getListValues(const Value& list) {
    MemberMap map;
    const reflect::ValueList* items = list.asList();
    // A value that is not a list gives an empty map, the same as an empty list.
    if (items == nullptr) return map;
    for (size_t i = 0; i < items->size(); ++i) {
        const Value& item = (*items)[i];
        // Nil items keep their place so that indices stay true: a list of 7 and nil gives "[0]"
        // with "7" and "[1]" with "null".
        if (item.isNil())
            map.emplace_back(Index(i), SearchValueInfo{Value(), Index(i),
                                                       LuaValueInfo{Index(i), "null", "null", false}});
        else
            Describe(map, Index(i), item);
    }
    return map;
}

MemberMap LuaDebugTool::getDictionaryValues(const Value& table) {
    MemberMap map;
    const reflect::ValueMap* entries = table.asMap();
    if (entries == nullptr) return map;
    for (const auto& [key, value] : *entries) {
        // Unlike a list, a map may not hold nil: one such entry makes the whole call throw.
        if (value.isNil())
            throw std::invalid_argument("LuaDebugTool: the value under " + key + " is null");
        // The brackets become part of the member name, so the entry under hp has to be requested
        // from getValue as "[hp]".
        Describe(map, "[" + key + "]", value);
    }
    return map;
}

MemberMap LuaDebugTool::SearchDataInfo(const Value& object) {
    switch (object.kind()) {
        case ValueKind::Nil:
            throw std::invalid_argument("LuaDebugTool: no object to search");
        case ValueKind::Bytes: {
            MemberMap map;
            const auto& bytes = *object.get<reflect::Bytes>();
            // Entries are built here and not through Describe, so the type reads "byte" although
            // the raw value is stored as an integer. Indices cannot repeat, which makes the
            // duplicate scan needless for long arrays.
            for (size_t i = 0; i < bytes.size(); ++i)
                map.emplace_back(Index(i),
                                 SearchValueInfo{Value(int64_t{bytes[i]}), Index(i),
                                                 LuaValueInfo{Index(i), "byte",
                                                              std::to_string(bytes[i]), false}});
            return map;
        }
        case ValueKind::List: return getListValues(object);
        case ValueKind::Map: return getDictionaryValues(object);
        case ValueKind::Object: {
            auto o = object.asObject();
            // The kind says object even when the pointer is null, so this case needs its own check
            // and ends like nil.
            if (!o) throw std::invalid_argument("LuaDebugTool: no object to search");
            return ObjectMembers(o);
        }
        case ValueKind::Vector2: {
            auto v = *object.get<Vector2>();
            return Components(P{"x", v.x}, P{"y", v.y});
        }
        case ValueKind::Vector3: {
            auto v = *object.get<Vector3>();
            return Components(P{"x", v.x}, P{"y", v.y}, P{"z", v.z});
        }
        case ValueKind::Vector4: {
            auto v = *object.get<Vector4>();
            return Components(P{"x", v.x}, P{"y", v.y}, P{"z", v.z}, P{"w", v.w});
        }
        case ValueKind::Quaternion: {
            auto v = *object.get<Quaternion>();
            return Components(P{"x", v.x}, P{"y", v.y}, P{"z", v.z}, P{"w", v.w});
        }
        case ValueKind::Color: {
            auto v = *object.get<Color>();
            return Components(P{"r", v.r}, P{"g", v.g}, P{"b", v.b}, P{"a", v.a});
        }
        case ValueKind::Rect: {
            auto v = *object.get<Rect>();
            return Components(P{"x", v.x}, P{"y", v.y}, P{"width", v.width}, P{"height", v.height});
        }
        case ValueKind::Ray: {
            auto v = *object.get<Ray>();
            MemberMap map;
            Describe(map, "origin", Value(v.origin));
            Describe(map, "direction", Value(v.direction));
            return map;
        }
        default:
            return {};  // plain values have no members to show
    }
}

std::vector<LuaValueInfo> LuaDebugTool::convertLuaValueInfos(const MemberMap& members) {
    std::vector<LuaValueInfo> lines;
    lines.reserve(members.size());
    for (const auto& [name, info] : members) lines.push_back(info.luaValueInfo);
    return lines;
}

// No result means there was no object, while an empty list means a value without members, such as
// a number. An object value with a null pointer is neither: SearchDataInfo throws for it.
std::optional<std::vector<LuaValueInfo>> LuaDebugTool::getUserDataInfo(const Value& object) {
    if (object.isNil()) return std::nullopt;
    return convertLuaValueInfos(SearchDataInfo(object));
}

Value LuaDebugTool::getValue(const Value& object, const std::string& key) {
    if (object.isNil()) return Value();
    // The whole member map is rebuilt on each call, so every listed getter of an object runs even
    // though one member is wanted.
    const MemberMap members = SearchDataInfo(object);
    for (const auto& [name, info] : members)
        if (name == key) return info.luaValueInfo.valueStr == "Null" ? Value() : info.value;
    // An unknown key gives a nil value and no error, so the caller cannot tell it from a member
    // that is null.
    return Value();
}

}  // namespace stalwyn
