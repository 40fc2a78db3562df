#include "platform/json/CheckedJson.h"

namespace stalwyn::json {

std::string Key(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string out(path);
    out += '.';
    out += key;
    return out;
}

std::string Index(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

void Fail(std::string_view path, std::string_view what) {
    throw JsonError(path.empty() ? std::string(what) : std::string(path) + ": " + std::string(what));
}

}  // namespace stalwyn::json
