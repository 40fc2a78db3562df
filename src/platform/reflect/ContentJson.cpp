#include "platform/reflect/ContentJson.h"

#include <fstream>
#include <sstream>

#include "platform/device/ConfinedPath.h"
#include "platform/json/CheckedJson.h"
#include "platform/reflect/ContentError.h"

namespace stalwyn::reflect {

namespace {

std::string LineAndColumn(std::string_view text, size_t end) {
    end = std::min(end, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// Finds where the parser gave up: errors such as a number out of range carry no position of
/// their own, but the parser tells a SAX receiver where it stopped.
struct FailureLocator {
    using json = nlohmann::json;
    size_t position = 0;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t at, const std::string& token, const json::exception&) {
        position = at >= token.size() ? at - token.size() : 0;  // where the token starts
        return false;
    }
};

/// nlohmann's description of what went wrong, without its own "[json.exception…]" prefix.
std::string Problem(const std::exception& e) {
    std::string what = e.what();
    if (what.starts_with("[json.exception.")) {
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    }
    return what;
}

}  // namespace

nlohmann::json ContentJson::Parse(std::string_view text, const std::string& file) {
    if (const size_t at = json::TooDeepAt(text, kMaxNesting); at != std::string_view::npos)
        throw ContentError(file, LineAndColumn(text, at),
                           "arrays and objects nest deeper than " + std::to_string(kMaxNesting) +
                               " levels");
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` is 1-based and points at the character that failed (one past the end at EOF).
        // Keep nlohmann's description of what went wrong, without its own prefix.
        std::string what = e.what();
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        throw ContentError(file, LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1),
                           "invalid JSON: " + what);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e309) and the like.
        FailureLocator locator;
        nlohmann::json::sax_parse(text.begin(), text.end(), &locator);
        throw ContentError(file, LineAndColumn(text, locator.position),
                           "invalid JSON: " + Problem(e));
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
