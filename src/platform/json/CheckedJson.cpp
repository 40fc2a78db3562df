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

size_t TooDeepAt(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace stalwyn::json
