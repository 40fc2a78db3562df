// The shipped package "Main": its packed copy matches its source, and its luamain runs through
// the Lua host with modules read from the package.
#include <gtest/gtest.h>

#include <fstream>

#include "LuaTestPackage.h"
#include "lua/LuaManager.h"
#include "client/ContentReaders.h"
#include "client/ScriptSurface.h"
#include "platform/lua/LuaException.h"
#include "platform/pkg/manifest/PackageBuilder.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Global(const char* expression) {
    lua_State* L = LuaManager::LuaEnv()->L();
    LuaManager::LuaEnv()->DoString(std::string("__probe = ") + expression, "probe");
    lua_getglobal(L, "__probe");
    std::string value = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
}

TEST(MainPackageContent, ThePackedCopyIsTheSourcePackedAgain) {
    const fs::path root = fs::path(STALWYN_SOURCE_DIR) / "content";
    TempDir out;
    // Packed as the packer packs it: every asset read with the client's readers first.
    InstallContentReaders();
    pkg::PackageBuilder::Write(pkg::PackageBuilder::Build(root / "packsrc/Main", "v1", &CheckContent),
                               out.path());
    const fs::path shipped = root / "StreamingAssets/packages/Main";
    std::set<std::string> fresh, checkedIn;
    for (const auto& e : fs::directory_iterator(out.path()))
        fresh.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(shipped))
        checkedIn.insert(e.path().filename().string());
    ASSERT_EQ(fresh, checkedIn)
        << "re-pack content/packsrc/Main into content/StreamingAssets/packages/Main";
    for (const auto& name : fresh)
        EXPECT_EQ(ReadAll(out.path() / name), ReadAll(shipped / name)) << name;
}

class MainPackageLuaTest : public MainPackageTest {};

TEST_F(MainPackageLuaTest, LuamainDrivesTheHostCallbacksWithAModuleFromThePackage) {
    // luamain's late update drives the UI layer's delayed release, as in the host.
    RegisterScriptSurface();
    LuaManager::Init();
    ASSERT_NE(LuaManager::LuaEnv(), nullptr);
    // Both modules were read and their handles given back.
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);

    LuaManager::OnUpdate(0.25f);
    LuaManager::OnUpdate(0.5f);
    LuaManager::OnLateUpdate();
    LuaManager::onKeyDown(27);
    LuaManager::onKeyUp(13);
    LuaManager::onMouseScroll(0.0f, -1.5f);
    LuaManager::onApplicationPause(true);
    LuaManager::OnGyro(1.0f, 2.0f, 3.0f);
    // Not defined by luamain: nothing happens.
    LuaManager::onCellphoneShake();
    LuaManager::OnScreenOrientation(1);
    EXPECT_EQ(Global("table.concat(hostcalls, ',')"),
              "update,update,onlateupdate,onkeydown 27,onkeyup 13,onMouseScroll 0 -1.5,"
              "onApplicationPause true,OnGyro 1 2 3");
    EXPECT_EQ(Global("elapsed()"), "0.75");

    LuaManager::OnDestroy();
    LuaManager::OnUpdate(1.0f);
    LuaManager::onKeyDown(27);
    EXPECT_EQ(Global("hostcalls[#hostcalls - 1] .. ',' .. hostcalls[#hostcalls]"),
              "ondestroy,onkeydown 27");
}

TEST_F(MainPackageLuaTest, AMissingModuleFailsTheRequireThatAskedForIt) {
    LuaManager::Init();
    EXPECT_THROW(LuaManager::LuaEnv()->DoString("require 'game.none'", "probe"), lua::LuaException);
    EXPECT_EQ(Global("tostring(select(2, pcall(require, 'game.none')):find('assets/res/luacode/game/none', "
                     "1, true) ~= nil)"),
              "true");
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
    // Text files come through the same reader.
    EXPECT_EQ(LuaManager::GetLuaFileString("game/clock.lua").value_or("").substr(0, 2), "--");
}

}  // namespace
}  // namespace stalwyn::test
