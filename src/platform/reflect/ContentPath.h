#pragma once
// Names that select files inside the content folder (scene names, asset paths) come from
// content and scripts; they must never reach outside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace stalwyn::reflect {

class ContentPath {
public:
    /// Why `relative` is not a safe relative path ("a/b/c": no empty, "." or ".." segments, no
    /// leading "/", no backslashes, drive letters or control characters), or nullopt when it is.
    static std::optional<std::string> Problem(std::string_view relative);
    /// `root` / `relative`, or nullopt when `relative` is not safe.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                        std::string_view relative);
};

}  // namespace stalwyn::reflect
