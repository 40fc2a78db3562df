// The state: libraries the scripts get, chunks, and the script-file runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LuaFixture.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/RunScriptFile.h"

namespace stalwyn::test {
namespace {

// Checks what a state offers to scripts and to its C++ caller: a reduced standard library, code
// loading that takes text only, path searches kept to the data folders, errors turned into
// exceptions, and the runner's return codes. Tests that work with files from Lua first publish the
// data root as the global root and write below it. Only one state may exist at a time, so the
// runner test gives up the fixture's state before it starts.
class LuaStateTest : public LuaTest {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) {
        auto path = dataRoot_ / name;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(LuaStateTest, StandardLibrariesWithoutProcessesOrNativeCode) {
    // Stock Lua has four package searchers, two of them for C libraries, hence the count of 2.
    // Mode 'b' does not bring binary chunks back: the text 'x = 1' still loads under it, and
    // running it sets x in env and not among the globals.
    Run(R"(
        assert(string.format('%d', 3) == '3' and math.floor(2.5) == 2 and table.concat({1, 2}) == '12')
        assert(utf8.char(72) == 'H' and coroutine.wrap(function() return 1 end)() == 1)
        assert(type(io.open) == 'function' and type(os.time) == 'function' and type(debug.traceback) == 'function')
        assert(os.execute == nil and io.popen == nil and package.loadlib == nil)
        assert(os.exit == nil and os.getenv == nil and os.tmpname == nil)
        assert(#package.searchers == 2)
        local chunk, message = load(string.dump(function() end))
        assert(chunk == nil and message:find('binary', 1, true))
        assert(load('return 1')() == 1)
        local env = {}
        assert(load('x = 1', 'c', 't', env)) ; load('x = 1', 'c', 'b', env)(); assert(env.x == 1)
    )");
}

// The rest of debug would hand out the upvalues, locals and registry the confinement keeps.
TEST_F(LuaStateTest, DebugKeepsTracebackAlone) {
    // require and package.loaded must give this same reduced table, or a script could reach the
    // full library by another route. traceback must still accept a coroutine as its first
    // argument.
    Run(R"(
        local names = {}
        for name in pairs(debug) do names[#names + 1] = name end
        assert(#names == 1 and names[1] == 'traceback', table.concat(names, ' '))
        assert(require('debug') == debug and package.loaded.debug == debug)
        assert(debug.traceback('at'):find('^at\nstack traceback:'))
        local co = coroutine.create(function() coroutine.yield() end)
        coroutine.resume(co)
        assert(debug.traceback(co):find('stack traceback:', 1, true))
    )");
}

// Every way of loading code from a file takes text only, also a file the script wrote itself.
TEST_F(LuaStateTest, FilesOfPrecompiledCodeAreRefusedEverywhere) {
    // lua_pushstring copies the text, so the temporary string may end with this statement.
    lua_pushstring(L(), dataRoot_.string().c_str());
    lua_setglobal(L(), "root");
    // The routes fail differently: loadfile returns nil and a message, dofile and require raise.
    // searchpath still finds compiled.lua, so the refusal concerns its content and not a missing
    // file. plain.lua returns its arguments: require passes the module name and file path, dofile
    // passes none and so compares equal to nil.
    Run(R"lua(
        local name = root .. '/persistent/compiled.lua'
        local file = assert(io.open(name, 'wb'))
        file:write(string.dump(function() return 'ran' end))
        file:close()
        local chunk, message = loadfile(name)
        assert(chunk == nil and message:find('binary', 1, true), message)
        chunk, message = loadfile(name, 'b')
        assert(chunk == nil and message:find('binary', 1, true), message)
        local ok, err = pcall(dofile, name)
        assert(not ok and err:find('binary', 1, true), err)
        package.path = root .. '/persistent/?.lua'
        ok, err = pcall(require, 'compiled')
        assert(not ok and err:find('binary', 1, true), err)
        assert(package.searchpath('compiled', package.path) == name)
        local text = assert(io.open(root .. '/persistent/plain.lua', 'w'))
        text:write("return ...")
        text:close()
        local module, file = require('plain')
        assert(module == 'plain' and file == root .. '/persistent/plain.lua', tostring(file))
        assert(dofile(root .. '/persistent/plain.lua') == nil)
        assert(loadfile(root .. '/persistent/plain.lua', 't', {})('x') == 'x')
    )lua");
}

TEST_F(LuaStateTest, SearchPathProbesOnlyTheDataFolders) {
    lua_pushstring(L(), dataRoot_.string().c_str());
    lua_setglobal(L(), "root");
    // The raw string needs its lua delimiter because the text contains a closing parenthesis
    // followed by a quote. An outside entry does not end the search: 'a.b' becomes a_b and is
    // found through the second template. The empty entry between the two semicolons is skipped, so
    // the last message lists just two files.
    Run(R"lua(
        local outside = '/etc/?'
        local found, tried = package.searchpath('passwd', outside)
        assert(found == nil and tried == "no access to '/etc/passwd' (outside the app's data folders)", tried)
        local file = assert(io.open(root .. '/persistent/a_b.lua', 'w')) file:close()
        found = package.searchpath('a.b', outside .. ';' .. root .. '/persistent/?.lua', '.', '_')
        assert(found == root .. '/persistent/a_b.lua', tostring(found))
        found, tried = package.searchpath('none', root .. '/persistent/?.x;;' .. root .. '/temp/?.y')
        assert(tried == "no file '" .. root .. "/persistent/none.x'\n\tno file '" .. root .. "/temp/none.y'", tried)
    )lua");
}

TEST_F(LuaStateTest, OnlyOneStateAtATime) {
    // The fixture already holds a state, so constructing a second one must throw.
    EXPECT_THROW(lua::LuaState(), std::logic_error);
}

TEST_F(LuaStateTest, ChunkErrorsCarryTheTraceback) {
    try {
        // The leading = makes Lua use the rest as the chunk name unchanged, which gives
        // "chunk:1:".
        state_->DoString("local function f() error('bad') end f()", "=chunk");
        FAIL();
    } catch (const lua::LuaException& e) {
        // The message comes without the traceback, which is carried separately.
        EXPECT_EQ(e.message(), "chunk:1: bad");
        EXPECT_NE(e.traceback().find("in local 'f'"), std::string::npos) << e.traceback();
    }
    // Code that does not compile throws the same type as code that fails while running.
    EXPECT_THROW(state_->DoString("this is not lua"), lua::LuaException);
    EXPECT_EQ(lua_gettop(L()), 0) << "errors leave the stack as it was";
}

TEST_F(LuaStateTest, TracebackOfTheRunningCode) {
    // Called from C++ with no chunk running, so only the heading is expected.
    EXPECT_NE(state_->Traceback().find("stack traceback:"), std::string::npos);
}

TEST_F(LuaStateTest, RunScriptFileReportsSuccessAsZero) {
    // The script asserts that Probe exists, so the runner's own state must have the test bindings
    // too.
    const std::string ok =
        WriteFile("ok.lua", "assert(Vector3.New(1, 2, 3).z == 3 and Probe ~= nil)");
    const std::string bad = WriteFile("bad.lua", "error('failed on purpose')");
    state_.reset();  // the runner makes its own
    EXPECT_EQ(lua::RunScriptFile(ok), 0);
    EXPECT_EQ(lua::RunScriptFile(bad), 1);
    // A file that cannot be opened gives the same code as a script that raises, not an exception.
    EXPECT_EQ(lua::RunScriptFile((dataRoot_ / "missing.lua").string()), 1);
}

}  // namespace
}  // namespace stalwyn::test
