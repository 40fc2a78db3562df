/*
 * Lets callers read a dynamically typed value without checking its kind first, and compares two
 * values by content. The scalar and string readers fall back to zero or an empty string on a kind
 * they do not handle, while the object, list and map readers return null. Each looks up the stored
 * alternative with get<T>(), so none of them throws on a mismatch.
 */
#include "platform/reflect/Value.h"

namespace stalwyn::reflect {

// The names end up in conversion error messages through ThrowWrongKind. The trailing "?" is
// reached only by a number that matches no enumerator.
const char* ToString(ValueKind kind) {
    switch (kind) {
        case ValueKind::Nil:
            return "Nil";
        case ValueKind::Bool:
            return "Bool";
        case ValueKind::Int:
            return "Int";
        case ValueKind::Number:
            return "Number";
        case ValueKind::String:
            return "String";
        case ValueKind::Bytes:
            return "Bytes";
        case ValueKind::Vector2:
            return "Vector2";
        case ValueKind::Vector3:
            return "Vector3";
        case ValueKind::Vector4:
            return "Vector4";
        case ValueKind::Color:
            return "Color";
        case ValueKind::Quaternion:
            return "Quaternion";
        case ValueKind::Rect:
            return "Rect";
        case ValueKind::Ray:
            return "Ray";
        case ValueKind::Object:
            return "Object";
        case ValueKind::List:
            return "List";
        case ValueKind::Map:
            return "Map";
    }
    return "?";
}

int64_t Value::asInt() const {
    if (auto* i = get<int64_t>()) return *i;
    // The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
    if (auto* d = get<double>()) return static_cast<int64_t>(*d);
    return 0;
}

double Value::asNumber() const {
    if (auto* i = get<int64_t>()) return static_cast<double>(*i);
    if (auto* d = get<double>()) return *d;
    return 0.0;
}

const std::string& Value::asString() const {
    // Static so that the returned reference stays valid after the call; otherwise it refers to the
    // string inside this Value and lives only as long as that.
    static const std::string empty;
    auto* s = get<std::string>();
    return s ? *s : empty;
}

std::shared_ptr<engine::Object> Value::asObject() const {
    auto* o = get<std::shared_ptr<engine::Object>>();
    // Null means either another kind or an Object value that holds a null pointer; check kind() to
    // tell them apart.
    return o ? *o : nullptr;
}

const ValueList* Value::asList() const {
    auto* l = get<std::shared_ptr<ValueList>>();
    // A borrowed pointer: the list stays owned by the shared pointer in the Value, so keep a Value
    // that holds it alive while reading.
    return l ? l->get() : nullptr;
}

const ValueMap* Value::asMap() const {
    auto* m = get<std::shared_ptr<ValueMap>>();
    return m ? m->get() : nullptr;
}

bool Value::operator==(const Value& other) const {
    // No numeric conversion takes place, so Int 1 and Number 1.0 differ. Equal kinds also mean
    // both variants hold the same alternative, which the std::get below relies on.
    if (kind() != other.kind()) return false;
    return std::visit(
        [&other](const auto& mine) -> bool {
            using T = std::decay_t<decltype(mine)>;
            const T& theirs = std::get<T>(other.v_);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, Ray>) {
                return mine.origin == theirs.origin && mine.direction == theirs.direction;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<ValueList>> ||
                                 std::is_same_v<T, std::shared_ptr<ValueMap>>) {
                // Lists and maps compare by content: two loads of one file give equal values.
                if (mine == theirs) return true;
                if (!mine || !theirs) return false;
                // Compares the elements with this same operator, so nested lists and maps are
                // compared by content too.
                return *mine == *theirs;
            } else {
                return mine == theirs;
            }
        },
        v_);
}

}  // namespace stalwyn::reflect
