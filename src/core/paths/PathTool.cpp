/*
 * Joins paths purely as text, without looking at the disk. Both joins assemble the result in the
 * calling thread's buffer and return a copy, so no caller ever holds the buffer itself.
 */
#include "core/paths/PathTool.h"

#include <filesystem>
#include <stdexcept>

#include "platform/device/ConfinedPath.h"

namespace stalwyn {

std::string& PathTool::Builder() {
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

    // `cut` is the length of path1 that is kept. For "a/b/" and "../c" it goes from 4 to 3 for the
    // trailing slash, then to 1 for the climb, giving "a/c".
    size_t cut = path1.size();
    if (!path1.empty() && path1.back() == '/') --cut;
    for (size_t i = 0; i < groups; ++i) {
        // The test for 0 keeps `cut - 1` from wrapping round and searching the whole of path1.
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
    b.append(path1).push_back('/');
    b.append(path2);
    return b;
}

bool PathTool::StaysInside(std::string_view relative) {
    return engine::ConfinedPath::StaysInsideLexically(relative);
}

}  // namespace stalwyn
