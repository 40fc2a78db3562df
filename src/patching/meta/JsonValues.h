#pragma once
// Strict conversions of JSON members for the metadata files: a value of the wrong type or out of
// range is an error, never a silent wrap.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace stalwyn::meta {

using Json = nlohmann::ordered_json;

/// An unsigned 32-bit number: an integer, or a float with an integral value, from 0 to 2^32 - 1.
uint32_t ToUInt32(const Json& value, const char* name);
/// A signed 64-bit integer.
int64_t ToInt64(const Json& value, const char* name);
/// A string, or nullopt for JSON null.
std::optional<std::string> ToOptionalString(const Json& value, const char* name);
bool ToBool(const Json& value, const char* name);
/// An array of strings (JSON null elements are not strings and fail).
std::vector<std::string> ToStringList(const Json& value, const char* name);

/// The member, or null when the object lacks it.
const Json* Member(const Json& object, const char* name);

}  // namespace stalwyn::meta
