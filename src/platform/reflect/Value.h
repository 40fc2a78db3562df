#pragma once
// A dynamically typed value: what content files, the type registry and the script binding pass
// to and from reflected fields and methods.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn::reflect {

class Value;
using ValueList = std::vector<Value>;
/// String-keyed table; keeps keys sorted so dumps and comparisons are stable.
using ValueMap = std::map<std::string, Value>;
using Bytes = std::vector<uint8_t>;

enum class ValueKind {
    Nil,
    Bool,
    Int,
    Number,
    String,
    Bytes,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Quaternion,
    Rect,
    Ray,
    Object,
    List,
    Map,
};

const char* ToString(ValueKind kind);

class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, int64_t, double, std::string, Bytes, Vector2, Vector3,
                     Vector4, Color, Quaternion, Rect, Ray, std::shared_ptr<engine::Object>,
                     std::shared_ptr<ValueList>, std::shared_ptr<ValueMap>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t{i}) {}
    Value(int64_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(float f) : v_(double{f}) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(Bytes b) : v_(std::move(b)) {}
    Value(Vector2 x) : v_(x) {}
    Value(Vector3 x) : v_(x) {}
    Value(Vector4 x) : v_(x) {}
    Value(Color x) : v_(x) {}
    Value(Quaternion x) : v_(x) {}
    Value(Rect x) : v_(x) {}
    Value(Ray x) : v_(x) {}
    Value(std::shared_ptr<engine::Object> o) : v_(std::move(o)) {}
    template <class T>
    requires std::is_base_of_v<engine::Object, T> Value(std::shared_ptr<T> o)
        : v_(std::static_pointer_cast<engine::Object>(std::move(o))) {}
    Value(ValueList l) : v_(std::make_shared<ValueList>(std::move(l))) {}
    Value(ValueMap m) : v_(std::make_shared<ValueMap>(std::move(m))) {}

    ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
    bool isNil() const { return kind() == ValueKind::Nil; }
    /// Int or Number.
    bool isNumber() const { return kind() == ValueKind::Int || kind() == ValueKind::Number; }

    template <class T>
    const T* get() const {
        return std::get_if<T>(&v_);
    }
    bool asBool() const { return kind() == ValueKind::Bool && std::get<bool>(v_); }
    /// Int as is, Number truncated toward zero; 0 otherwise.
    int64_t asInt() const;
    /// Int or Number as double; 0 otherwise.
    double asNumber() const;
    /// The string, or empty.
    const std::string& asString() const;
    std::shared_ptr<engine::Object> asObject() const;
    const ValueList* asList() const;
    const ValueMap* asMap() const;

    const Storage& storage() const { return v_; }
    bool operator==(const Value& other) const;

private:
    Storage v_;
};

}  // namespace stalwyn::reflect
