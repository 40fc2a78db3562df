#pragma once
// Reading content files as JSON, with syntax errors reported as ContentError by line and column.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace stalwyn::reflect {

class ContentJson {
public:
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
