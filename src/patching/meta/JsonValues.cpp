#include "patching/meta/JsonValues.h"

#include <cmath>
#include <stdexcept>

namespace stalwyn::meta {
namespace {

[[noreturn]] void Fail(const char* name, const char* what) {
    throw std::runtime_error(std::string("\"") + name + "\": " + what);
}

}  // namespace

uint32_t ToUInt32(const Json& value, const char* name) {
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > UINT32_MAX) Fail(name, "out of the unsigned 32-bit range");
        return static_cast<uint32_t>(v);
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < 0 || v > int64_t(UINT32_MAX)) Fail(name, "out of the unsigned 32-bit range");
        return static_cast<uint32_t>(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::floor(v) != v) Fail(name, "not a whole number");
        if (v < 0 || v > double(UINT32_MAX)) Fail(name, "out of the unsigned 32-bit range");
        return static_cast<uint32_t>(v);
    }
    Fail(name, "not a number");
}

int64_t ToInt64(const Json& value, const char* name) {
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > uint64_t(INT64_MAX)) Fail(name, "out of the signed 64-bit range");
        return static_cast<int64_t>(v);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::floor(v) != v || std::fabs(v) >= 9.2e18)
            Fail(name, "not a whole signed 64-bit number");
        return static_cast<int64_t>(v);
    }
    Fail(name, "not a number");
}

std::optional<std::string> ToOptionalString(const Json& value, const char* name) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) Fail(name, "not a string");
    return value.get<std::string>();
}

bool ToBool(const Json& value, const char* name) {
    if (!value.is_boolean()) Fail(name, "not a boolean");
    return value.get<bool>();
}

std::vector<std::string> ToStringList(const Json& value, const char* name) {
    if (!value.is_array()) Fail(name, "not an array");
    std::vector<std::string> out;
    for (const Json& item : value) {
        if (!item.is_string()) Fail(name, "holds a value that is not a string");
        out.push_back(item.get<std::string>());
    }
    return out;
}

const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace stalwyn::meta
