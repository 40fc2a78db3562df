#include "patching/native/NativeText.h"

#include <nlohmann/json.hpp>

#include "platform/json/CheckedJson.h"

namespace stalwyn::detail {

std::vector<std::string> ParseStringArray(const std::string& text) {
    const nlohmann::json doc = stalwyn::json::Parse(text, "the native text");
    if (!doc.is_array()) throw std::runtime_error("not a JSON array");
    std::vector<std::string> out;
    out.reserve(doc.size());
    for (const auto& item : doc) out.push_back(item.get<std::string>());
    return out;
}

}  // namespace stalwyn::detail
