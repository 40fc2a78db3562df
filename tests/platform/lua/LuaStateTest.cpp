// The state: libraries the scripts get, chunks, and the script-file runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LuaFixture.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/RunScriptFile.h"

namespace stalwyn::test {
namespace {

class LuaStateTest : public LuaTest {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) {
        auto path = dataRoot_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(LuaStateTest, StandardLibrariesWithoutProcessesOrNativeCode) {
    Run(R"(
        assert(string.format('%d', 3) == '3' and math.floor(2.5) == 2 and table.concat({1, 2}) == '12')
        assert(utf8.char(72) == 'H' and coroutine.wrap(function() return 1 end)() == 1)
        assert(type(io.open) == 'function' and type(os.time) == 'function' and type(debug.traceback) == 'function')
        assert(os.execute == nil and io.popen == nil and package.loadlib == nil)
        assert(#package.searchers == 2)
        local chunk, message = load(string.dump(function() end))
        assert(chunk == nil and message:find('binary', 1, true))
        assert(load('return 1')() == 1)
        local env = {}
        assert(load('x = 1', 'c', 't', env)) ; load('x = 1', 'c', 'b', env)(); assert(env.x == 1)
    )");
}

TEST_F(LuaStateTest, OnlyOneStateAtATime) {
    EXPECT_THROW(lua::LuaState(), std::logic_error);
}

TEST_F(LuaStateTest, ChunkErrorsCarryTheTraceback) {
    try {
        state_->DoString("local function f() error('bad') end f()", "=chunk");
        FAIL();
    } catch (const lua::LuaException& e) {
        EXPECT_EQ(e.message(), "chunk:1: bad");
        EXPECT_NE(e.traceback().find("in local 'f'"), std::string::npos) << e.traceback();
    }
    EXPECT_THROW(state_->DoString("this is not lua"), lua::LuaException);
    EXPECT_EQ(lua_gettop(L()), 0) << "errors leave the stack as it was";
}

TEST_F(LuaStateTest, TracebackOfTheRunningCode) {
    EXPECT_NE(state_->Traceback().find("stack traceback:"), std::string::npos);
}

TEST_F(LuaStateTest, RunScriptFileReportsSuccessAsZero) {
    const std::string ok =
        WriteFile("ok.lua", "assert(Vector3.New(1, 2, 3).z == 3 and Probe ~= nil)");
    const std::string bad = WriteFile("bad.lua", "error('failed on purpose')");
    state_.reset();  // the runner makes its own
    EXPECT_EQ(lua::RunScriptFile(ok), 0);
    EXPECT_EQ(lua::RunScriptFile(bad), 1);
    EXPECT_EQ(lua::RunScriptFile((dataRoot_ / "missing.lua").string()), 1);
}

}  // namespace
}  // namespace stalwyn::test
