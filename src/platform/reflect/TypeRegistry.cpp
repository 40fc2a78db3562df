/*
 * Stores class, record and enum descriptions and answers lookups by name or C++ type. The vectors
 * own the entries and the four maps hold plain pointers into them. Add and AddEnum reject
 * conflicts, store and index the entry, then run ResolveNames to fill in type names that earlier
 * members were waiting for. TypeOf, IsA and FindField build on Find and follow base classes by
 * name, one lookup per level.
 */
#include "platform/reflect/TypeRegistry.h"

#include <typeinfo>

#include "platform/reflect/EngineTypes.h"

namespace stalwyn::reflect {

const int64_t* EnumInfo::Find(std::string_view valueName) const {
    for (const auto& [name, value] : values)
        if (name == valueName) return &value;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

// Both conflicts are checked before anything is stored, so a throw leaves the registry unchanged.
// Classes and records share one set of names here; enums have their own.
TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (info.name.empty()) throw ReflectError("a registered type needs a name");
    if (byName_.count(info.name) != 0)
        throw ReflectError("type '" + info.name + "' is registered twice");
    // typeid(void) means that no C++ type was given, so several such entries can coexist and are
    // found by name only.
    if (info.type != typeid(void) && byType_.count(info.type) != 0)
        throw ReflectError("type '" + info.name + "' is already registered as '" +
                           byType_.at(info.type)->name + "'");
    // Each entry has its own allocation, so the returned reference and the map pointers stay valid
    // when the vector grows. Record keeps such a pointer while it adds fields.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* added = types_.back().get();
    byName_[added->name] = added;
    if (added->type != typeid(void)) byType_.emplace(added->type, added);
    ResolveNames();
    return *added;
}

EnumInfo& TypeRegistry::AddEnum(EnumInfo info) {
    if (info.name.empty()) throw ReflectError("a registered enum needs a name");
    if (enumsByName_.count(info.name) != 0)
        throw ReflectError("enum '" + info.name + "' is registered twice");
    if (info.type != typeid(void) && enumsByType_.count(info.type) != 0)
        throw ReflectError("enum '" + info.name + "' is already registered as '" +
                           enumsByType_.at(info.type)->name + "'");
    enums_.push_back(std::make_unique<EnumInfo>(std::move(info)));
    EnumInfo* added = enums_.back().get();
    enumsByName_[added->name] = added;
    if (added->type != typeid(void)) enumsByType_.emplace(added->type, added);
    ResolveNames();
    return *added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
    auto it = enumsByName_.find(std::string(name));
    return it == enumsByName_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enumsByType_.find(type);
    return it == enumsByType_.end() ? nullptr : it->second;
}

// typeid on the reference gives the object's dynamic type, so a registered class is found directly
// by its type.
const TypeInfo* TypeRegistry::TypeOf(const engine::Object& object) const {
    if (const TypeInfo* exact = Find(std::type_index(typeid(object)))) return exact;
    // An unregistered subclass: the deepest registered class it derives from.
    const TypeInfo* best = nullptr;
    for (const auto& t : types_) {
        if (!t->isInstance || !t->isInstance(object)) continue;
        // A candidate replaces the best match only if it derives from it, so registration order
        // does not matter. For an object matching A and B, where B derives from A, the order A, B
        // moves from A to B, and the order B, A stays at B.
        if (best == nullptr || IsA(t->name, best->name)) best = t.get();
    }
    return best;
}

// A type counts as its own base, but only when registered: an unknown `type` gives false even if
// both names are equal.
bool TypeRegistry::IsA(std::string_view type, std::string_view base) const {
    const TypeInfo* t = Find(type);
    // The registry refuses duplicate names, but a base named before it was registered could
    // still form a loop; the bound keeps a bad registration from hanging the caller.
    for (size_t depth = 0; t != nullptr && depth <= types_.size(); ++depth) {
        if (t->name == base) return true;
        if (t->baseName.empty()) return false;
        t = Find(t->baseName);
    }
    return false;
}

// The search starts at the class itself, so a field there hides one of the same name in a base.
// The depth bound ends a looping base chain, as in IsA.
const FieldInfo* TypeRegistry::FindField(std::string_view type, std::string_view field) const {
    const TypeInfo* t = Find(type);
    for (size_t depth = 0; t != nullptr && depth <= types_.size(); ++depth) {
        if (const FieldInfo* f = t->FindField(field)) return f;
        if (t->baseName.empty()) return nullptr;
        t = Find(t->baseName);
    }
    return nullptr;
}

// Rescans the whole registry but fills only empty names, so repeated calls are harmless and a name
// already set is kept. If a field refers to B before B is registered, its name stays empty until
// the Add for B runs this again.
void TypeRegistry::ResolveNames() {
    auto nameOf = [this](std::type_index type, ValueKind kind) -> std::string {
        if (type == typeid(void)) return {};
        if (kind == ValueKind::Object || kind == ValueKind::Map) {  // classes and records
            const TypeInfo* t = Find(type);
            return t ? t->name : std::string();
        }
        // Kinds other than Object and Map can only be named by an enum.
        const EnumInfo* e = FindEnum(type);
        return e ? e->name : std::string();
    };
    for (auto& t : types_) {
        for (auto& f : t->fields) {
            if (f.typeName.empty()) f.typeName = nameOf(f.namedType, f.kind);
            if (f.elementTypeName.empty())
                f.elementTypeName = nameOf(f.elementNamedType, f.elementKind);
        }
        for (auto& m : t->methods)
            for (auto& p : m.params)
                if (p.typeName.empty()) p.typeName = nameOf(p.namedType, p.kind);
    }
}

void EnsureRegistered() {
    RegisterEngineTypes();
}

}  // namespace stalwyn::reflect
