#pragma once
// The path join every subsystem uses for paths inside the data folders. Joins run on any thread;
// each thread builds its results in its own reused buffer, so a join allocates only its result.
#include <optional>
#include <string>
#include <string_view>

namespace stalwyn {

class PathTool {
public:
    /// path1 and path2 joined by one "/"; each leading "../" of path2 climbs one folder of path1
    /// (one trailing "/" of path1 is ignored). Only leading groups count: "c/../d" is kept as is.
    /// Throws std::out_of_range when path1 has no folder left to climb out of.
    static std::string PathCombine(std::string_view path1, std::string_view path2);
    /// path1 + "/" + path2, nothing else.
    static std::string PathCombineSimple(std::string_view path1, std::string_view path2);

    /// True when `relative`, joined below a folder, names something inside that folder by its
    /// spelling: it is not absolute, no ".." step climbs above where it started and it holds no
    /// NUL or line break. Links are not looked at: guards of names from outside use
    /// engine::ConfinedPath::Beneath, which also resolves them.
    static bool StaysInside(std::string_view relative);

private:
    static std::string& Builder();
};

}  // namespace stalwyn
