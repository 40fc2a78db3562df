// The script form of TavroAnimationLua: arguments with defaults may be left off, clip tables
// cross as tables of text, a missing backup is nil, and a wrong argument is a script error.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "character/RegisterCharacterLua.h"
#include "character/animation/TavroAnimationLua.h"
#include "platform/device/Console.h"
#include "platform/lua/LuaState.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class TavroAnimationScriptTest : public EngineTest {
protected:
    void TearDown() override {
        TavroAnim::TavroAnimationLua::Shutdown();
        EngineTest::TearDown();
    }
};

TEST_F(TavroAnimationScriptTest, DefaultsTablesAndNilCrossAsTheScriptsExpect) {
    engine::Console::SetEchoToStderr(false);
    lua::LuaState state;
    lua_State* L = state.L();
    InstallTavroAnimationLua(L);
    const char* script = R"lua(
        local A = TavroAnimationLua
        assert(A.GetSpeed(nil) == 1)
        assert(A.GetTime(nil, "idle") == 0)
        assert(A.GetName(nil, "idle") == "")
        assert(A.IsPlaying(nil, "idle") == false)
        A.Play(nil, "idle")
        A.Play(nil, "idle", 0.3)
        A.StopAutoUpdate(nil)
        A.SetBackupClipConfig(3, { dash = "run", [1] = "skipped" })
        assert(A.GetBackupClipPath(3, "dash") == "run")
        assert(A.GetBackupClipPath(3, "jump") == nil)
        assert(A.GetBackupClipPath(4, "dash") == nil)
        A.LoadAnimationClipsToPoolSync({}, function() error("not for an empty table") end)
        local called = false
        A.LoadAnimationClipsToPoolSync({ [""] = "x" }, function() called = true end)
        assert(called)
        return pcall(A.SetTime, nil, "idle", "late")
    )lua";
    ASSERT_EQ(luaL_loadstring(L, script), LUA_OK);
    ASSERT_EQ(lua_pcall(L, 0, 2, 0), LUA_OK) << lua_tostring(L, -1);
    EXPECT_FALSE(lua_toboolean(L, -2)) << "a text where a number goes is a script error";
}

}  // namespace
}  // namespace stalwyn::test
