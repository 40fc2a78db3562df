/*
 * Joins paths as text and checks whether a relative path stays under a folder. The two combiners
 * share one buffer per thread and return copies of it; ResolveInside checks the text first and
 * then the file system.
 */
#include "core/PathTool.h"

#include <filesystem>
#include <stdexcept>

#include "platform/engine/ConfinedPath.h"

namespace stalwyn {

std::string& PathTool::Builder() {
    // Each thread gets its own buffer, so the combiners need no lock; they clear it before use.
    thread_local std::string tlbuilder = [] {
        std::string s;
        s.reserve(1024);
        return s;
    }();
    return tlbuilder;
}

std::string PathTool::PathCombine(std::string_view path1, std::string_view path2) {
    constexpr std::string_view kUp = "../";
    size_t groups = 0;
    while (path2.substr(groups * kUp.size(), kUp.size()) == kUp) ++groups;

    // For "a/b/c/" and "../../d", the cut skips the last slash, then moves back to "a/b" and "a",
    // giving "a/d".
    size_t cut = path1.size();
    if (!path1.empty() && path1.back() == '/') --cut;
    for (size_t i = 0; i < groups; ++i) {
        // At cut 0 the subtraction would wrap round and search the whole string again.
        const size_t slash = cut == 0 ? std::string_view::npos : path1.rfind('/', cut - 1);
        if (slash == std::string_view::npos)
            throw std::out_of_range("PathCombine: no folder left in \"" + std::string(path1) +
                                    "\" for \"" + std::string(path2) + "\"");
        cut = slash;
    }

    std::string& b = Builder();
    b.clear();
    b.append(path1.substr(0, cut)).push_back('/');
    b.append(path2.substr(groups * kUp.size()));
    return b;
}

std::string PathTool::PathCombineSimple(std::string_view path1, std::string_view path2) {
    std::string& b = Builder();
    b.clear();
    // Nothing is trimmed or resolved: "a/" and "b" give "a//b".
    b.append(path1).push_back('/');
    b.append(path2);
    return b;
}

bool PathTool::StaysInside(std::string_view relative) {
    return engine::ConfinedPath::StaysInsideLexically(relative);
}

std::optional<std::string> PathTool::ResolveInside(std::string_view folder,
                                                   std::string_view relative) {
    namespace fs = std::filesystem;
    if (!StaysInside(relative)) return std::nullopt;
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '/') joined.push_back('/');
    joined.append(relative);
    // Inner ".." steps are taken lexically, so the path checked is the path used.
    joined = fs::path(joined).lexically_normal().generic_string();
    if (joined.size() > 1 && joined.back() == '/') joined.pop_back();
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists, so a target not yet
    // created can be checked too.
    const fs::path root = fs::weakly_canonical(fs::absolute(fs::path(folder), ec), ec);
    if (ec) return std::nullopt;
    const fs::path target = fs::weakly_canonical(fs::absolute(fs::path(joined), ec), ec);
    if (ec) return std::nullopt;
    // Component-wise prefix test: "/data/game" must not accept "/data/gamex/..." as inside.
    auto r = root.begin();
    auto t = target.begin();
    for (; r != root.end(); ++r, ++t) {
        if (r->empty() && std::next(r) == root.end()) break;  // trailing separator of the root
        if (t == target.end() || *r != *t) return std::nullopt;
    }
    // The caller gets the joined path, not the link-resolved one used for the comparison.
    return joined;
}

}  // namespace stalwyn
