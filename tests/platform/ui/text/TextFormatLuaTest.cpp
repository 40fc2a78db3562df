// Scripts reach the text format and its line-breaking switches.
#include <gtest/gtest.h>

#include "platform/lua/LuaState.h"
#include "platform/ui/text/RegisterTextLua.h"

namespace stalwyn::test {
namespace {

// Runs a short Lua script in a fresh state and reads its return values from C++, to show that the
// text format's fields can be read, written and copied from scripts. The types are registered
// before the state is created. A failed assert in the script makes the protected call fail and
// leaves its message on top of the stack.
TEST(TextFormatLuaTest, ScriptsReadAndWriteTheLineBreakingFields) {
    RegisterUiTextLua();
    lua::LuaState state;
    lua_State* L = state.L();
    const char* script = R"lua(
        local f = TextFormat.New()
        assert(f.CWP_Enabled == true, 'enabled by default')
        assert(f.CWP_MinLetterSpacing == 0 and f.CWP_StretchEnabled == false)
        f.CWP_Enabled = false
        f.CWP_MinLetterSpacing = -1.5
        f.CWP_StretchEnabled = true
        f.size = 24
        local g = TextFormat.New()
        g:CopyFrom(f)
        return g.CWP_Enabled, g.CWP_MinLetterSpacing, g.CWP_StretchEnabled, g.size
    )lua";
    ASSERT_EQ(luaL_loadstring(L, script), LUA_OK);
    ASSERT_EQ(lua_pcall(L, 0, 4, 0), LUA_OK) << lua_tostring(L, -1);
    // Results lie in return order, so the first of four is at -4 and the last at -1. They come
    // from g, so they also prove the copy.
    EXPECT_FALSE(lua_toboolean(L, -4));
    EXPECT_DOUBLE_EQ(lua_tonumber(L, -3), -1.5);
    EXPECT_TRUE(lua_toboolean(L, -2));
    EXPECT_EQ(lua_tointeger(L, -1), 24);
}

TEST(TextFormatLuaTest, TheToolkitsFormatMembersLiveOnTheSameClass) {
    RegisterUiTextLua();
    lua::LuaState state;
    lua_State* L = state.L();
    const char* script = R"lua(
        local f = TextFormat.New()
        assert(f.align == 0 and f.verticalAlign == 0 and f.outline == 0 and f.outlineWidth == 0)
        f.align = 1
        f.verticalAlign = 2
        f.verticalAlign = -1                -- out of range: ignored
        f.outlineWidth = 2
        f.faceDilate = 0.5
        f.outlineSoftness = 0.125
        return f.align, f.verticalAlign, f.outline, f.faceDilate, f.outlineSoftness
    )lua";
    ASSERT_EQ(luaL_loadstring(L, script), LUA_OK);
    ASSERT_EQ(lua_pcall(L, 0, 5, 0), LUA_OK) << lua_tostring(L, -1);
    EXPECT_EQ(lua_tointeger(L, -5), 1);
    EXPECT_EQ(lua_tointeger(L, -4), 2);
    EXPECT_DOUBLE_EQ(lua_tonumber(L, -3), 2);  // the outline's width under both names
    // 0.5 and 0.125 are exact in binary, so these comparisons would hold through a float as well.
    EXPECT_DOUBLE_EQ(lua_tonumber(L, -2), 0.5);
    EXPECT_DOUBLE_EQ(lua_tonumber(L, -1), 0.125);
}

}  // namespace
}  // namespace stalwyn::test
