// The link-resolving confinement check behind every script-given name below a data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/PathTool.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

TEST(PathToolResolveInsideTest, NamesThatStayInsideAndNamesThatLeave) {
    TempDir dir;
    const fs::path root = dir.path() / "data";
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(root / "sub");
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, root / "out");
    fs::create_directory_symlink(root / "sub", root / "alias");
    fs::create_directories(dir.path() / "database");  // shares the root's name as a prefix
    const std::string r = root.string();
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"a.cfg", r + "/a.cfg"},
        {"sub/a.cfg", r + "/sub/a.cfg"},
        {"./sub/../a.cfg", r + "/a.cfg"},
        {"alias/a.cfg", r + "/alias/a.cfg"},  // a link that stays inside
        {"missing/deeper/a.cfg", r + "/missing/deeper/a.cfg"},
        {"../a.cfg", std::nullopt},
        {"sub/../../a.cfg", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"out/a.cfg", std::nullopt},  // a link that leads out
        {"../database/a.cfg", std::nullopt},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(PathTool::ResolveInside(r, name), expected) << name;
}

}  // namespace
}  // namespace stalwyn::test
