// Common reached from Lua chunks: values come back as Lua values, the Lua file lists as tables,
// and the operations' errors as script errors naming the function.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ids/Common.h"
#include "core/paths/Config.h"
#include "core/LuaScript.h"
#include "platform/device/Application.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

class CommonLuaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lua_ = std::make_unique<LuaScript>();
    }
    void TearDown() override {
        lua_.reset();
        EngineTest::TearDown();
    }
    static void Write(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "return 1\n";
    }
    std::unique_ptr<LuaScript> lua_;
};

TEST_F(CommonLuaTest, PathCombineFromAScript) {
    struct Case {
        const char* call;
        const char* expected;
    } cases[] = {
        {"Common.PathCombine('a/b/', '../c')", "a/c"},
        {"Common.PathCombine('../a', 'b')", "../a/b"},
        {"Common.PathCombine('a/b/', nil)", "a/b"},
        {"Common.PathCombine('a/b/')", "a/b"},
        {"Common.PathCombine('/x//y', '.')", "/x//y/."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        lua_->Run(std::string("result = ") + c.call);
        EXPECT_EQ(lua_->Global<std::string>("result"), c.expected);
    }
}

TEST_F(CommonLuaTest, ErrorsOfTheOperationsAndOfTheArgumentsNameTheFunction) {
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"Common.PathCombine('a', '../../b')", "Common.PathCombine: "},
        {"Common.PathCombine(1, 'x')",
         "bad argument #1 to 'Common.PathCombine' (string expected, got number)"},
        {"Common.GetAssetsOutterPath('yes', true)",
         "bad argument #1 to 'Common.GetAssetsOutterPath' (boolean expected, got string)"},
        {"Common.GetFileDir('.')",
         "bad argument #2 to 'Common.GetFileDir' (table expected, got nil)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_NE(lua_->Error(c.call).find(c.message), std::string::npos);
    }
}

TEST_F(CommonLuaTest, PlatformAndFolders) {
    lua_->Run(R"(
        platform = Common.GetPlatform()
        outer = Common.GetAssetsOutterPath(false, true)
        inner = Common.GetAssetsInnerPath(true, true)
        language = Common.GetDeviceLanguage()
        id = Common.GetDeviceUniqueId()
        same = Common.GetDeviceUniqueId() == id
    )");
    EXPECT_EQ(lua_->Global<int>("platform"), 2);
    EXPECT_EQ(lua_->Global<std::string>("outer"),
              "file://" + engine::Application::persistentDataPath());
    EXPECT_EQ(lua_->Global<std::string>("inner"), engine::Application::streamingAssetsPath());
    EXPECT_FALSE(lua_->Global<std::string>("language").empty());
    EXPECT_FALSE(lua_->Global<std::string>("id").empty());
    EXPECT_TRUE(lua_->Global<bool>("same"));
}

TEST_F(CommonLuaTest, LuaFileListsAreTables) {
    const fs::path code = Config::InternalLuaCodePath();
    Write(code / "luamain.lua");
    Write(code / "game" / "unit.lua");
    lua_->Run(R"(
        dict = Common.GetLuaFileDict()
        main, unit = dict["luamain.lua"], dict["unit.lua"]
    )");
    EXPECT_EQ(lua_->Global<std::string>("main"), "luamain.lua");
    EXPECT_EQ(lua_->Global<std::string>("unit"), "game/unit.lua");

    // GetFileDir adds to the table it is given; a name already there is a repeat.
    lua_->Run("filled = {['kept.lua'] = 'old/kept.lua'}\nCommon.GetFileDir('" + code.string() +
              "', filled)\nunit, kept = filled['unit.lua'], filled['kept.lua']");
    EXPECT_EQ(lua_->Global<std::string>("unit"), "game/unit.lua");
    EXPECT_EQ(lua_->Global<std::string>("kept"), "old/kept.lua");
    EXPECT_NE(lua_->Error("Common.GetFileDir('" + code.string() + "', {['unit.lua'] = 'x'})")
                  .find("file name repeat ~~~~~~~~~~~ path: "),
              std::string::npos);
}

}  // namespace
}  // namespace stalwyn::test
