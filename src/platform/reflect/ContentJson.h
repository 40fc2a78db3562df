#pragma once
// Reading content files as JSON. Content comes from outside, so every way a text can fail (bad
// syntax, a number out of range, nesting deeper than kMaxNesting) is a ContentError naming the
// file and the line and column.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace stalwyn::reflect {

class ContentJson {
public:
    /// Arrays and objects nested deeper than this are refused before parsing: whatever walks the
    /// document afterwards may recurse once per level.
    static constexpr size_t kMaxNesting = 512;

    /// Parses `text`; `file` names it in errors.
    static nlohmann::json Parse(std::string_view text, const std::string& file);
    /// Reads and parses the file at `path` (named by its path in errors).
    static nlohmann::json Read(const std::filesystem::path& path);
    /// The whole file as bytes; ContentError when it cannot be read.
    static std::string ReadText(const std::filesystem::path& path);
    /// "a string", "an array", ... for messages about a value of the wrong shape.
    static std::string Describe(const nlohmann::json& value);
};

}  // namespace stalwyn::reflect
