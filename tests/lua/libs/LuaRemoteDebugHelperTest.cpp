// The remote debugger's file helpers (debug builds only): listing with write times, writes,
// deletes, and confinement to the Lua code folder.
#if STALWYN_REMOTE_LUA_DEBUG
#include <gtest/gtest.h>

#include <chrono>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/debug/LuaRemoteDebugHelper.h"
#include "platform/device/Console.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;
using H = LuaRemoteDebugHelper;

class LuaRemoteDebugHelperTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        root = Config::ExternalLuaCodePath();
        fs::create_directories(root);
        engine::Console::SetEchoToStderr(false);
        subscription = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(subscription);
        LibsTest::TearDown();
    }
    std::string root;
    std::vector<std::string> console;
    uint64_t subscription = 0;
};

TEST_F(LuaRemoteDebugHelperTest, ListsLuaFilesWithRelativePathsAndWriteTimes) {
    H::WriteFile(root + "/mirror/a/b.lua", {'x'});
    H::WriteFile(root + "/mirror/c.lua", {'y'});
    H::WriteFile(root + "/mirror/c.txt", {'z'});
    H::WriteFile("mirror/d.luax", {'w'});  // relative to the Lua code folder
    const std::chrono::sys_seconds day{std::chrono::sys_days{std::chrono::year{2020} / 1 / 2}};
    const auto stamp = std::chrono::file_clock::from_sys(day);
    fs::last_write_time(root + "/mirror/c.lua", stamp);
    auto files = H::GetAllLuaFiles(root + "/mirror");
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].first, "a/b.lua");
    EXPECT_EQ(files[1].first, "c.lua");
    // 2020-01-02 00:00:00 UTC (Unix 1577923200 s) in ticks since 0001-01-01.
    EXPECT_EQ(files[1].second, 621355968000000000 + 1577923200LL * 10000000);
    EXPECT_TRUE(H::GetAllLuaFiles(root + "/none").empty());
}

TEST_F(LuaRemoteDebugHelperTest, FilesAndFoldersComeAndGo) {
    EXPECT_FALSE(H::Exists(root + "/m"));
    H::CreateDirectory(root + "/m/n");
    EXPECT_TRUE(H::Exists(root + "/m/n"));
    H::WriteFile(root + "/m/n/f.lua", {'1', '2'});
    EXPECT_EQ(ReadFile(root + "/m/n/f.lua"), "12");
    H::WriteFile(root + "/m/n/f.lua", {'3'});
    EXPECT_EQ(ReadFile(root + "/m/n/f.lua"), "3");
    H::WriteFile(root + "/m/g.lua", {'4'});
    H::ClearDirectory(root + "/m");
    EXPECT_FALSE(H::Exists(root + "/m/g.lua"));
    EXPECT_TRUE(H::Exists(root + "/m/n"));
    EXPECT_THROW(H::ClearDirectory(root + "/missing"), std::runtime_error);
    H::DeleteFile(root + "/m/none.lua");  // missing: nothing
    H::DeleteDirectory(root + "/m");
    EXPECT_FALSE(H::Exists(root + "/m"));
    H::DeleteDirectory(root + "/m");  // missing: nothing, and nothing logged
    EXPECT_TRUE(console.empty());
}

TEST_F(LuaRemoteDebugHelperTest, PathsOutsideTheLuaCodeFolderAreRefused) {
    const fs::path outside = dataRoot_ / "outside";
    fs::create_directories(outside);
    WriteFile(outside / "keep.lua", "keep");
    fs::create_directory_symlink(outside, fs::path(root) / "link");
    const std::vector<std::string> refused = {
        (outside / "keep.lua").string(), root + "/../x.lua", "../x.lua", root + "/link/keep.lua",
        "/etc", root + "x/y.lua",
    };
    for (const auto& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_THROW(H::Exists(path), std::invalid_argument);
        EXPECT_THROW(H::WriteFile(path, {'x'}), std::invalid_argument);
        EXPECT_THROW(H::DeleteFile(path), std::invalid_argument);
        EXPECT_THROW(H::CreateDirectory(path + "_d"), std::invalid_argument);
        EXPECT_THROW(H::ClearDirectory(path), std::invalid_argument);
        EXPECT_THROW(H::GetAllLuaFiles(path), std::invalid_argument);
        console.clear();
        H::DeleteDirectory(path);
        ASSERT_EQ(console.size(), 1u);
        EXPECT_EQ(console[0].rfind("[LuaRemoteDebug] 删除目录异常: " + path + " - ", 0), 0u) << console[0];
    }
    EXPECT_EQ(ReadFile(outside / "keep.lua"), "keep");
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(LuaRemoteDebugHelperTest, ScriptsReachTheHelpersInDebugBuilds) {
    lua_State* L = Lua().L();
    lua_pushstring(L, root.c_str());
    lua_setglobal(L, "root");
    Run(R"(
        LuaRemoteDebugHelper.WriteFile(root .. "/s/a.lua", "return 1")
        local files = LuaRemoteDebugHelper.GetAllLuaFiles(root .. "/s")
        name = files[1].Item1
        ticks = math.type(files[1].Item2)
        ok = pcall(LuaRemoteDebugHelper.WriteFile, "/tmp/elsewhere.lua", "x")
    )");
    EXPECT_EQ(GlobalString("name"), "a.lua");
    EXPECT_EQ(GlobalString("ticks"), "integer");
    lua_getglobal(L, "ok");
    EXPECT_FALSE(lua_toboolean(L, -1));
    lua_pop(L, 1);
}

}  // namespace
}  // namespace stalwyn::test
#endif  // STALWYN_REMOTE_LUA_DEBUG
