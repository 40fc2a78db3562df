#include "platform/reflect/ContentJson.h"

#include <fstream>
#include <sstream>

#include "platform/device/ConfinedPath.h"
#include "platform/json/CheckedJson.h"
#include "platform/reflect/ContentError.h"

namespace stalwyn::reflect {

nlohmann::json ContentJson::Parse(std::string_view text, const std::string& file) {
    try {
        return json::Parse(text, file, kMaxNesting);
    } catch (const json::TextError& e) {
        throw ContentError(file, e.lineAndColumn(), e.tooDeep() ? e.reason() : "invalid JSON: " + e.reason());
    }
}

std::string ContentJson::ReadText(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw ContentError(path.generic_string(), "", "the file does not exist");
    std::string problem;
    std::optional<std::string> text = engine::ConfinedPath::ReadRegularFile(path.string(), &problem);
    if (!text) throw ContentError(path.generic_string(), "", "the file cannot be read: " + problem);
    return std::move(*text);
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
