#include "platform/reflect/ContentJson.h"

#include <fstream>
#include <sstream>

#include "platform/reflect/ContentError.h"

namespace stalwyn::reflect {

nlohmann::json ContentJson::Parse(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` is 1-based and points at the character that failed (one past the end at EOF).
        const size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // Keep nlohmann's description of what went wrong, without its own prefix.
        std::string what = e.what();
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        throw ContentError(file,
                           "line " + std::to_string(line) + ", column " + std::to_string(column),
                           "invalid JSON: " + what);
    }
}

std::string ContentJson::ReadText(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw ContentError(path.generic_string(), "", "the file does not exist");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw ContentError(path.generic_string(), "", "the file cannot be read");
    return text.str();
}

nlohmann::json ContentJson::Read(const std::filesystem::path& path) {
    return Parse(ReadText(path), path.generic_string());
}

std::string ContentJson::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

}  // namespace stalwyn::reflect
