#pragma once
// Checked reads shared by the animation room's JSON documents (clips, controllers): every failure
// throws std::runtime_error "<file>: <what>". Texts are bounded by kMaxTextLength.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/CheckedJson.h"

namespace stalwyn::engine::document {

inline constexpr int kMaxDepth = 8;
inline constexpr size_t kMaxTextLength = 256;

[[noreturn]] inline void Bad(const std::string& file, const std::string& what) {
    throw std::runtime_error(file + ": " + what);
}

/// The JSON parser recurses per nesting level; refuse deep input before it sees it.
inline void CheckDepth(std::string_view text, const std::string& file) {
    if (json::TooDeepAt(text, kMaxDepth) != std::string_view::npos) Bad(file, "nested too deeply");
}

inline double Number(const nlohmann::json& object, const char* key, double fallback, double lo, double hi,
                     const std::string& file) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Bad(file, std::string("\"") + key + "\" is not a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) Bad(file, std::string("\"") + key + "\" is out of range");
    return v;
}

inline std::string Text(const nlohmann::json& object, const char* key, const std::string& file) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (!it->is_string()) Bad(file, std::string("\"") + key + "\" is not a text");
    std::string s = it->get<std::string>();
    if (s.size() > kMaxTextLength) Bad(file, std::string("\"") + key + "\" is too long");
    return s;
}

}  // namespace stalwyn::engine::document
