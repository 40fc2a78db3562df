#pragma once
// Conversions between C++ member types and Value, used by the class and enum builders.
//
// ValueTraits<T> knows, for each supported T, the ValueKind it crosses as, the registered class or
// enum name behind it, and both directions. FromValue is strict about kinds (an Int is accepted
// where a Number is expected, and an integral Number where an Int is) and throws ReflectError
// naming the member and argument it was converting for.
#include <cmath>
#include <concepts>
#include <limits>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/Value.h"

namespace stalwyn::reflect {

/// What a conversion is for, spelled out only when it fails: "Spinner.Reset argument 2[3]".
struct Where {
    std::string_view owner;        // registered class name
    std::string_view member;       // field, property or method name
    int argument = 0;              // 1-based method argument; 0 for fields
    const Where* outer = nullptr;  // the list or record this element belongs to
    int element = -1;              // the index in the outer list, or -1 for a record field
    std::string_view key{};        // the record field, when element is -1

    Where Element(int index) const {
        Where w;
        w.outer = this;
        w.element = index;
        return w;
    }
    Where Field(std::string_view name) const {
        Where w;
        w.outer = this;
        w.key = name;
        return w;
    }
    std::string Describe() const;
};

/// Throws "<where>: expected <expected>, got <kind of got>".
[[noreturn]] void ThrowWrongKind(const Where& where, std::string_view expected, const Value& got);
/// Throws "<where>: <problem>".
[[noreturn]] void ThrowAt(const Where& where, const std::string& problem);
/// Throws "<where>: expected a number from <lo> to <hi>, got <v>" when the Int or Number `v`
/// lies outside (NaN included); values of other kinds are left to their conversion.
void CheckWithin(const Where& where, const Value& v, double lo, double hi);
/// The registered name of a live object's class, or "Object".
std::string DescribeObject(const engine::Object& object);

template <class T>
struct ValueTraits;  // no conversion for this type: register it through a property instead

namespace detail {
struct Unnamed {
    static std::string TypeName() { return {}; }
    static std::type_index NamedType() { return typeid(void); }
};

template <ValueKind K, class T>
struct Exact : Unnamed {
    static constexpr ValueKind kind = K;
    static Value ToValue(const T& v) { return Value(v); }
    static T FromValue(const Value& v, const Where& where) {
        if (const T* x = v.get<T>()) return *x;
        ThrowWrongKind(where, ToString(K), v);
    }
};

template <class T>
concept ObjectClass = std::is_base_of_v<engine::Object, T>;

/// std::in_range, extended to the character types (which are integers here too).
template <class T>
constexpr bool InRange(int64_t v) {
    if constexpr (std::is_signed_v<T>)
        return v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
               v <= static_cast<int64_t>(std::numeric_limits<T>::max());
    else
        return v >= 0 &&
               static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
}

template <class T>
T IntegerFrom(const Value& v, const Where& where, std::string_view expected) {
    if (const int64_t* i = v.get<int64_t>()) {
        if (!InRange<T>(*i))
            ThrowAt(where, std::to_string(*i) + " is out of range for " + std::string(expected));
        return static_cast<T>(*i);
    }
    if (const double* d = v.get<double>()) {
        // Scripts may hand integers over as floating-point numbers; only whole ones fit.
        if (!std::isfinite(*d) || std::trunc(*d) != *d)
            ThrowAt(where, "expected " + std::string(expected) + ", got the fractional Number " +
                               std::to_string(*d));
        if (*d < static_cast<double>(std::numeric_limits<T>::min()) ||
            *d > static_cast<double>(std::numeric_limits<T>::max()))
            ThrowAt(where, std::to_string(*d) + " is out of range for " + std::string(expected));
        return static_cast<T>(*d);
    }
    ThrowWrongKind(where, expected, v);
}
}  // namespace detail

template <>
struct ValueTraits<bool> : detail::Exact<ValueKind::Bool, bool> {};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ValueTraits<T>
    : detail::Unnamed {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value ToValue(T v) {
        // The one integer a 64-bit signed Int cannot hold crosses as a Number rather than wrap.
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t))
            if (v > static_cast<T>(std::numeric_limits<int64_t>::max()))
                return Value(static_cast<double>(v));
        return Value(static_cast<int64_t>(v));
    }
    static T FromValue(const Value& v, const Where& where) {
        return detail::IntegerFrom<T>(v, where, "Int");
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct ValueTraits<T> : detail::Unnamed {
    static constexpr ValueKind kind = ValueKind::Number;
    static Value ToValue(T v) { return Value(static_cast<double>(v)); }
    static T FromValue(const Value& v, const Where& where) {
        if (!v.isNumber()) ThrowWrongKind(where, "Number", v);
        return static_cast<T>(v.asNumber());
    }
};

template <>
struct ValueTraits<std::string> : detail::Exact<ValueKind::String, std::string> {};

template <>
struct ValueTraits<Bytes> : detail::Unnamed {
    static constexpr ValueKind kind = ValueKind::Bytes;
    static Value ToValue(const Bytes& v) { return Value(v); }
    static Bytes FromValue(const Value& v, const Where& where) {
        if (const Bytes* b = v.get<Bytes>()) return *b;
        // Script strings are byte strings: a String is taken byte for byte.
        if (const std::string* s = v.get<std::string>()) return Bytes(s->begin(), s->end());
        ThrowWrongKind(where, "Bytes", v);
    }
};

template <>
struct ValueTraits<Vector2> : detail::Exact<ValueKind::Vector2, Vector2> {};
template <>
struct ValueTraits<Vector3> : detail::Exact<ValueKind::Vector3, Vector3> {};
template <>
struct ValueTraits<Vector4> : detail::Exact<ValueKind::Vector4, Vector4> {};
template <>
struct ValueTraits<Color> : detail::Exact<ValueKind::Color, Color> {};
template <>
struct ValueTraits<Quaternion> : detail::Exact<ValueKind::Quaternion, Quaternion> {};
template <>
struct ValueTraits<Rect> : detail::Exact<ValueKind::Rect, Rect> {};
template <>
struct ValueTraits<Ray> : detail::Exact<ValueKind::Ray, Ray> {};

/// Enumerations cross as Int; the registered enum (reflect::Enum<E>) names the type.
template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    using Underlying = std::underlying_type_t<E>;
    static constexpr ValueKind kind = ValueKind::Int;
    static std::string TypeName() {
        const EnumInfo* e = TypeRegistry::Get().FindEnum(typeid(E));
        return e ? e->name : std::string();
    }
    static std::type_index NamedType() { return typeid(E); }
    static Value ToValue(E v) {
        return ValueTraits<Underlying>::ToValue(static_cast<Underlying>(v));
    }
    static E FromValue(const Value& v, const Where& where) {
        const std::string name = TypeName();
        return static_cast<E>(
            detail::IntegerFrom<Underlying>(v, where, name.empty() ? "Int" : "Int (" + name + ")"));
    }
};

/// Engine objects cross as Object values holding the shared pointer; nil is a null pointer.
template <detail::ObjectClass T>
struct ValueTraits<std::shared_ptr<T>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static constexpr bool anyObject = std::is_same_v<std::remove_cv_t<T>, engine::Object>;
    static std::string TypeName() {
        if constexpr (anyObject) {
            return {};
        } else {
            const TypeInfo* t = TypeRegistry::Get().Find(typeid(T));
            return t ? t->name : std::string();
        }
    }
    static std::type_index NamedType() {
        if constexpr (anyObject) return typeid(void);
        return typeid(T);
    }
    static Value ToValue(const std::shared_ptr<T>& v) {
        return Value(std::const_pointer_cast<engine::Object>(
            std::static_pointer_cast<const engine::Object>(v)));
    }
    static std::shared_ptr<T> FromValue(const Value& v, const Where& where) {
        if (v.isNil()) return nullptr;
        const auto* object = v.get<std::shared_ptr<engine::Object>>();
        if (object == nullptr) ThrowWrongKind(where, Expected(), v);
        if (*object == nullptr) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(*object);
        if (!typed) ThrowAt(where, "expected " + Expected() + ", got " + DescribeObject(**object));
        return typed;
    }

private:
    static std::string Expected() {
        const std::string name = TypeName();
        return name.empty() ? "Object" : name;
    }
};

/// Weak references (an object the holder does not keep alive) cross as their shared form.
template <detail::ObjectClass T>
struct ValueTraits<std::weak_ptr<T>> {
    using Shared = ValueTraits<std::shared_ptr<T>>;
    static constexpr ValueKind kind = ValueKind::Object;
    static std::string TypeName() { return Shared::TypeName(); }
    static std::type_index NamedType() { return Shared::NamedType(); }
    static Value ToValue(const std::weak_ptr<T>& v) { return Shared::ToValue(v.lock()); }
    static std::weak_ptr<T> FromValue(const Value& v, const Where& where) { return Shared::FromValue(v, where); }
};

/// Vectors cross as List; each element converts with its own traits.
template <class T>
struct ValueTraits<std::vector<T>> {
    using Element = T;
    static constexpr ValueKind kind = ValueKind::List;
    static std::string TypeName() { return {}; }
    static std::type_index NamedType() { return typeid(void); }
    static Value ToValue(const std::vector<T>& v) {
        ValueList list;
        list.reserve(v.size());
        for (const auto& e : v) list.push_back(ValueTraits<T>::ToValue(e));
        return Value(std::move(list));
    }
    static std::vector<T> FromValue(const Value& v, const Where& where) {
        const ValueList* list = v.asList();
        if (list == nullptr) ThrowWrongKind(where, "List", v);
        std::vector<T> out;
        out.reserve(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            out.push_back(
                ValueTraits<T>::FromValue((*list)[i], where.Element(static_cast<int>(i))));
        return out;
    }
};

/// Fixed-size arrays cross as List and take exactly their size.
template <class T, size_t N>
struct ValueTraits<std::array<T, N>> {
    using Element = T;
    static constexpr ValueKind kind = ValueKind::List;
    static std::string TypeName() { return {}; }
    static std::type_index NamedType() { return typeid(void); }
    static Value ToValue(const std::array<T, N>& v) {
        ValueList list;
        list.reserve(N);
        for (const auto& e : v) list.push_back(ValueTraits<T>::ToValue(e));
        return Value(std::move(list));
    }
    static std::array<T, N> FromValue(const Value& v, const Where& where) {
        const ValueList* list = v.asList();
        if (list == nullptr) ThrowWrongKind(where, "List", v);
        if (list->size() != N)
            ThrowAt(where, "expected " + std::to_string(N) + " elements, got " +
                               std::to_string(list->size()));
        std::array<T, N> out{};
        for (size_t i = 0; i < N; ++i)
            out[i] = ValueTraits<T>::FromValue((*list)[i], where.Element(static_cast<int>(i)));
        return out;
    }
};

/// Integer vectors (grid sizes, sheet rows and columns) cross as a List of their Ints.
template <glm::length_t L>
struct ValueTraits<glm::vec<L, int, glm::defaultp>> {
    using Vec = glm::vec<L, int, glm::defaultp>;
    using Element = int;
    static constexpr ValueKind kind = ValueKind::List;
    static std::string TypeName() { return {}; }
    static std::type_index NamedType() { return typeid(void); }
    static Value ToValue(const Vec& v) {
        ValueList list;
        for (glm::length_t i = 0; i < L; ++i) list.push_back(Value(int64_t{v[i]}));
        return Value(std::move(list));
    }
    static Vec FromValue(const Value& v, const Where& where) {
        const ValueList* list = v.asList();
        if (list == nullptr || list->size() != static_cast<size_t>(L))
            ThrowWrongKind(where, "List of " + std::to_string(L) + " Ints", v);
        Vec out{};
        for (glm::length_t i = 0; i < L; ++i)
            out[i] = detail::IntegerFrom<int>((*list)[static_cast<size_t>(i)],
                                              where.Element(static_cast<int>(i)), "Int");
        return out;
    }
};

namespace detail {
/// A value record: a plain struct that declares `using ContentRecord = void;` and is registered
/// with reflect::Record. It crosses as a Map of its fields.
template <class T>
concept RecordStruct = std::is_class_v<T> && requires { typename T::ContentRecord; };

/// The registration of the record type `type`; throws at `where` when it has none.
const TypeInfo& RecordType(std::type_index type, const Where& where);
/// Sets the fields of the record at `record` that the Map `value` names, leaving the others as
/// they are; throws at `where` for a field the record does not have or a value that does not fit.
void FillRecord(const TypeInfo& type, void* record, const Value& value, const Where& where);
/// The Map of every field of the record at `record`.
Value RecordToValue(const TypeInfo& type, const void* record);
}  // namespace detail

/// Records cross as Map: content and scripts give the fields they set, the others keep the
/// record's own defaults.
template <detail::RecordStruct T>
struct ValueTraits<T> {
    static constexpr ValueKind kind = ValueKind::Map;
    static std::string TypeName() {
        const TypeInfo* t = TypeRegistry::Get().Find(typeid(T));
        return t ? t->name : std::string();
    }
    static std::type_index NamedType() { return typeid(T); }
    static Value ToValue(const T& v) {
        const TypeInfo* t = TypeRegistry::Get().Find(typeid(T));
        return t ? detail::RecordToValue(*t, &v) : Value(ValueMap{});
    }
    static T FromValue(const Value& v, const Where& where) {
        T out{};
        detail::FillRecord(detail::RecordType(typeid(T), where), &out, v, where);
        return out;
    }
};

/// A record held by shared pointer (an entry a saved list may lack) crosses as its Map, nil when
/// there is none.
template <detail::RecordStruct T>
struct ValueTraits<std::shared_ptr<T>> {
    using Inner = ValueTraits<T>;
    static constexpr ValueKind kind = ValueKind::Map;
    static std::string TypeName() { return Inner::TypeName(); }
    static std::type_index NamedType() { return Inner::NamedType(); }
    static Value ToValue(const std::shared_ptr<T>& v) { return v ? Inner::ToValue(*v) : Value(); }
    static std::shared_ptr<T> FromValue(const Value& v, const Where& where) {
        if (v.isNil()) return nullptr;
        return std::make_shared<T>(Inner::FromValue(v, where));
    }
};

namespace detail {
template <class Traits, class = void>
struct ElementOf {};
template <class Traits>
struct ElementOf<Traits, std::void_t<typename Traits::Element>> {
    using Element = typename Traits::Element;
};
}  // namespace detail

/// An optional value (a list or record a saved asset may lack) crosses as the value, nil when it
/// is absent.
template <class T>
struct ValueTraits<std::optional<T>> : detail::ElementOf<ValueTraits<T>> {
    using Inner = ValueTraits<T>;
    static constexpr ValueKind kind = Inner::kind;
    static std::string TypeName() { return Inner::TypeName(); }
    static std::type_index NamedType() { return Inner::NamedType(); }
    static Value ToValue(const std::optional<T>& v) { return v ? Inner::ToValue(*v) : Value(); }
    static std::optional<T> FromValue(const Value& v, const Where& where) {
        if (v.isNil()) return std::nullopt;
        return Inner::FromValue(v, where);
    }
};

}  // namespace stalwyn::reflect
