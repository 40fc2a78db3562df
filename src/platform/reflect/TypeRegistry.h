#pragma once
// The type registry: every component and data class that content files or scripts reach is
// described once, in the file of that class: its name, base, factory, fields and methods.
// Content loading creates objects and sets fields through it; the script binding exposes the same
// members to Lua.
//
// Registration is explicit. Static initialisers would be dropped with any object file of a static
// library that nothing references, so each class file offers a function and each library one
// idempotent entry that calls them all and, first, the entries of the libraries it builds on:
//
//   // Spinner.cpp
//   void RegisterSpinnerType() {
//       reflect::Class<Spinner>("Spinner").Base<engine::Component>()
//           .Field("speed", &Spinner::speed)
//           .Method("Reset", &Spinner::Reset);
//   }
//   // GameTypes.cpp
//   void RegisterGameTypes() {
//       static std::once_flag once;
//       std::call_once(once, [] { reflect::EnsureRegistered(); RegisterSpinnerType(); });
//   }
//
// The host calls the entries of the libraries it links before it loads content. Registration runs
// on the main thread before anything looks types up; the registry has no lock.
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/Value.h"

namespace stalwyn::reflect {

/// Raised by setters and invokers for a value of the wrong kind; the message names the member.
class ReflectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Where;  // what a conversion is for (ValueTraits.h)

struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::Nil;
    /// For Object fields: the registered class name expected ("" = any object); for enum fields
    /// the enum's registered name.
    std::string typeName;
    bool isStatic = false;
    bool readOnly = false;
    /// Registered with Property/StaticProperty (a getter), not Field (a data member).
    bool isProperty = false;
    /// Holds a secret (a token, a key, a password): value inspectors never show it.
    bool secret = false;
    /// `self` is the object (nullptr for static members).
    std::function<Value(engine::Object* self)> get;
    /// Throws ReflectError when the value does not fit (or the field is read-only).
    std::function<void(engine::Object* self, const Value& value)> set;

    /// For List fields: the kind of the elements and, for object or enum elements, their name.
    ValueKind elementKind = ValueKind::Nil;
    std::string elementTypeName;
    /// Converts `value` exactly as `set` would, without an object, and throws the same errors:
    /// content loading checks every value before it creates anything.
    std::function<void(const Value& value)> check;
    /// The C++ types behind typeName and elementTypeName; the registry fills the names in once
    /// those types are registered, so classes may refer to each other in any order.
    std::type_index namedType = typeid(void);
    std::type_index elementNamedType = typeid(void);

    /// For fields of a value record (TypeInfo::isRecord): read and write the field of the record
    /// at `record`, which is of the record's C++ type. `get` and `set` are empty for them.
    std::function<Value(const void* record)> getRecord;
    std::function<void(void* record, const Value& value, const Where& where)> setRecord;
};

struct ParamInfo {
    ValueKind kind = ValueKind::Nil;
    std::string typeName;
    bool isOut = false;  // out-values come back after the result, in parameter order
    std::type_index namedType = typeid(void);  // see FieldInfo::namedType
};

struct MethodInfo {
    std::string name;
    bool isStatic = false;
    std::vector<ParamInfo> params;  // overloads are several MethodInfo of one name
    ValueKind result = ValueKind::Nil;
    /// `args` holds the in-parameters only (out-parameters take no argument), in order; a wrong
    /// count or kind throws ReflectError naming the method and the 1-based argument.
    /// Returns the result (if any) followed by the out-values.
    std::function<ValueList(engine::Object* self, std::span<const Value> args)> invoke;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;  // declaration order
    std::type_index type = typeid(void);
    /// A flag set: content may give a list of value names, which are or-ed together.
    bool flags = false;

    /// The value of `valueName`, or nullptr.
    const int64_t* Find(std::string_view valueName) const;
};

struct TypeInfo {
    std::string name;
    std::string baseName;  // "" for roots
    std::type_index type = typeid(void);
    /// Creates an instance (components unattached); empty for abstract or static-only classes.
    std::function<std::shared_ptr<engine::Object>()> factory;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// True when a live object is of this class or derives from it (empty for non-object classes).
    std::function<bool(const engine::Object&)> isInstance;
    /// A value record (reflect::Record): a plain struct that crosses as a Map of its fields and
    /// is read from content field by field; it has no factory, base or methods.
    bool isRecord = false;

    /// This class's own field (bases are not searched; TypeRegistry::FindField does that).
    const FieldInfo* FindField(std::string_view field) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    /// Throws ReflectError when the name or the C++ type is registered already.
    TypeInfo& Add(TypeInfo info);
    EnumInfo& AddEnum(EnumInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::string_view name) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    /// The most derived registered type of a live object (walks its dynamic type), or nullptr.
    const TypeInfo* TypeOf(const engine::Object& object) const;
    /// True when `type` is `base` or derives from it through registered bases.
    bool IsA(std::string_view type, std::string_view base) const;
    /// Field lookup through the base chain.
    const FieldInfo* FindField(std::string_view type, std::string_view field) const;

    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }
    const std::vector<std::unique_ptr<EnumInfo>>& enums() const { return enums_; }

    /// Fills in the class and enum names of members whose types were registered after them
    /// (Add, AddEnum and the builders call it).
    void ResolveNames();

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::string, EnumInfo*> enumsByName_;
    std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
};

/// Registers the engine's classes and everything this library defines; idempotent. Content
/// loading calls it; libraries above call it first from their own Register...Types().
void EnsureRegistered();

}  // namespace stalwyn::reflect
