#include "platform/reflect/ContentPath.h"

namespace stalwyn::reflect {

std::optional<std::string> ContentPath::Problem(std::string_view relative) {
    if (relative.empty()) return "the name is empty";
    for (char c : relative) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "the name holds a control character";
        if (c == '\\') return "the name holds a backslash";
        if (c == ':') return "the name holds a ':'";
    }
    if (relative.front() == '/') return "the name is an absolute path";
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string_view segment = relative.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty()) return "the name has an empty path segment";
        if (segment == "." || segment == "..") return "the name may not hold '.' or '..' segments";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ContentPath::Resolve(const std::filesystem::path& root,
                                                          std::string_view relative) {
    if (Problem(relative)) return std::nullopt;
    return root / std::filesystem::path(std::string(relative));
}

}  // namespace stalwyn::reflect
