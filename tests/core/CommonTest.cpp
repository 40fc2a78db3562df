// The normalising join, the folders as scripts see them, platform queries and the Lua file list.
#include "core/ids/Common.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/paths/Config.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
namespace fs = std::filesystem;

namespace {

TEST(Common, PathCombineNormalisesParentPieces) {
    struct Case {
        const char* path1;
        const char* path2;
        const char* joined;
    };
    const Case cases[] = {
        {"a/b/", "../c", "a/c"},
        {"a/b", "c", "a/b/c"},
        {"a/b/c", "d/../../e", "a/b/e"},
        {"../a", "b", "../a/b"},  // a join starting with ".." is left alone
        {"../a", "../b", "../a/../b"},
        {"/x", "y", "/x/y"},  // an absolute path keeps its leading "/"
        {"/x/", "../y", "/y"},
        {"a//b", "c", "a//b/c"},  // a double "/" stays double
        {"a", "./b", "a/./b"},    // "." is not removed
        {"a", "", "a/"},          // the empty piece keeps its slash
        {"file://", "/data/files", "file:///data/files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path1) + " + " + c.path2);
        EXPECT_EQ(Common::PathCombine(c.path1, std::string_view(c.path2)), c.joined);
    }
}

TEST(Common, PathCombineWithoutSecondPathDropsOneTrailingSlash) {
    EXPECT_EQ(Common::PathCombine("a/b/", std::nullopt), "a/b");
    EXPECT_EQ(Common::PathCombine("a/b//", std::nullopt), "a/b/");
    EXPECT_EQ(Common::PathCombine("a", std::nullopt), "a");
}

TEST(Common, PathCombineFailsWhenParentsRunOut) {
    EXPECT_THROW(Common::PathCombine("a", std::string_view("../../b")), std::out_of_range);
    EXPECT_THROW(Common::PathCombine("a/b", std::string_view("../../../c")), std::out_of_range);
}

class CommonTest : public test::EngineTest {
protected:
    void Write(const fs::path& path, const std::string& content = "-- lua") {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }
};

TEST_F(CommonTest, AssetFoldersAndPlatformQueries) {
    const std::string persistent = (dataRoot_ / "persistent").string();
    EXPECT_EQ(Common::GetAssetsInnerPath(true, true), (dataRoot_ / "streaming").string());
    EXPECT_EQ(Common::GetAssetsOutterPath(true, false), persistent);
    EXPECT_EQ(Common::GetAssetsOutterPath(false, true), "file://" + persistent);
    EXPECT_TRUE(Common::GetAssetsOutterPath(false, true).starts_with("file:///"));
    EXPECT_EQ(Common::GetPlatform(), 2);

    engine::Application::SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Common::GetDeviceLanguage(), "ChineseSimplified");
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    EXPECT_EQ(Common::GetDeviceLanguage(), "English");

    EXPECT_FALSE(engine::Application::quitRequested());
    Common::ExitGame();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(CommonTest, LuaFileDictMapsNamesBelowTheLuaCodeFolder) {
    const fs::path code = Config::InternalLuaCodePath();
    Write(code / "luamain.lua");
    Write(code / "game" / "battle" / "unit.lua");
    Write(code / "game" / ".git" / "hidden.lua");
    Write(code / ".svn" / "hidden2.lua");
    Write(code / "tools" / ".vscode" / "hidden3.lua");

    const Common::LuaFileMap map = Common::GetLuaFileDict();
    const Common::LuaFileMap expected = {
        {"luamain.lua", "luamain.lua"},
        {"unit.lua", "game/battle/unit.lua"},
    };
    EXPECT_EQ(map, expected);
}

TEST_F(CommonTest, GetFileDirRefusesARepeatedFileName) {
    const fs::path code = dataRoot_ / "luacode";
    Write(code / "a" / "same.lua");
    Write(code / "b" / "same.lua");
    Common::LuaFileMap map;
    try {
        Common::GetFileDir(code.string(), map);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message.starts_with("file name repeat ~~~~~~~~~~~ path: " + code.string()))
            << message;
        EXPECT_TRUE(message.ends_with(", file name: same.lua\n")) << message;
    }
}

TEST_F(CommonTest, GetFileDirsReadsThePackagedList) {
    std::string requested;
    Common::SetTextAssetReader([&](std::string_view location) -> std::optional<std::string> {
        requested = location;
        return "luamain.lua=luamain.lua\r\nunit.lua=game/unit.lua\nunit.lua=game/battle/unit.lua\n";
    });
    const Common::LuaFileMap expected = {
        {"luamain.lua", "luamain.lua"}, {"unit.lua", "game/battle/unit.lua"},  // a later line wins
    };
    EXPECT_EQ(Common::GetFileDirs(), expected);
    EXPECT_EQ(requested, "assets/res/luacode/luafiles");
}

TEST_F(CommonTest, GetFileDirsWithoutTheAssetIsEmptyAndABadLineIsAnError) {
    Common::SetTextAssetReader(nullptr);
    EXPECT_TRUE(Common::GetFileDirs().empty());  // no reader installed
    Common::SetTextAssetReader([](std::string_view) { return std::optional<std::string>(); });
    EXPECT_TRUE(Common::GetFileDirs().empty());
    Common::SetTextAssetReader(
        [](std::string_view) { return std::optional<std::string>("a.lua=a.lua\nbroken\n"); });
    EXPECT_THROW(Common::GetFileDirs(), std::invalid_argument);
}

}  // namespace

namespace {

using DeviceIdTest = stalwyn::test::EngineTest;

TEST_F(DeviceIdTest, IsCreatedOnceStoredAndRecreatedWhenCleared) {
    using stalwyn::Common;
    using stalwyn::engine::PlayerPrefs;
    const std::string first = Common::GetDeviceUniqueId();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.find_first_not_of("0123456789"), std::string::npos) << first;
    EXPECT_EQ(Common::GetDeviceUniqueId(), first);
    EXPECT_EQ(PlayerPrefs::GetString("MyUniqueIdentifier"), first);

    // Saved at once: a fresh load of the preferences file still has it.
    PlayerPrefs::RestoreDefaults();
    EXPECT_EQ(PlayerPrefs::GetString("MyUniqueIdentifier"), first);

    PlayerPrefs::DeleteKey("MyUniqueIdentifier");
    const std::string second = Common::GetDeviceUniqueId();
    EXPECT_NE(second, first);
}

}  // namespace
