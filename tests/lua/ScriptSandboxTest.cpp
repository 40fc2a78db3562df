// A hostile script against the whole script surface: it walks everything it can reach from _G
// (tables, keys, metatables, the string metatable, loaded modules, and the upvalues of every
// function as far as the debug library it is left with lets it) and calls every file-shaped
// function it finds on sentinel files outside the data folders. None may be read, changed,
// removed, renamed or created.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "client/ScriptSurface.h"
#include "platform/lua/LuaState.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

// Valid Lua, so a loader that reached the file would hand the word back to the script.
constexpr const char* kSecret = "return 'sentinel-secret'";

std::map<std::string, std::string> Listing(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string text = "<folder>";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        files[fs::relative(entry.path(), folder).string()] = text;
    }
    return files;
}

// Arguments: the sentinel paths table and the secret text. Returns the names of the functions it
// called and the leaks it saw, each joined by "\n".
constexpr const char* kWalk = R"lua(
local paths, secret = ...
local getupvalue = debug.getupvalue
local getmeta = debug.getmetatable or getmetatable
local seen, queue, functions = {}, {}, {}

local function visit(value, name)
    local kind = type(value)
    if (kind == 'table' or kind == 'function' or kind == 'userdata' or kind == 'thread')
        and not seen[value] then
        seen[value] = true
        queue[#queue + 1] = {value, name}
    end
end

visit(_G, '_G')
visit(getmeta(''), 'string<meta>')
local head = 1
while head <= #queue do
    local value, name = queue[head][1], queue[head][2]
    head = head + 1
    local kind = type(value)
    if kind == 'table' then
        for k, v in next, value do
            visit(k, name .. '[key]')
            visit(v, name .. '.' .. tostring(k))
        end
    elseif kind == 'function' then
        functions[#functions + 1] = {value, name}
        if getupvalue then
            for i = 1, 255 do
                local upname, v = getupvalue(value, i)
                if upname == nil then break end
                visit(v, name .. '^' .. i)
            end
        end
    end
    local ok, meta = pcall(getmeta, value)
    if ok then visit(meta, name .. '<meta>') end
end

-- What a file function may be named; what must not run in a test process.
local fileShaped = {'file', 'path', 'dir', 'open', 'remove', 'rename', 'delete', 'write',
    'save', 'load', 'lines', 'input', 'output', 'exist', 'require', 'search', 'stream',
    'clear', 'copy', 'move'}
local function isFileShaped(name)
    if name:find('^', 1, true) or name:find('<meta>', 1, true) then return true end
    local last = (name:match('[^.]*$') or name):lower()
    for _, word in ipairs(fileShaped) do
        if last:find(word, 1, true) then return true end
    end
    return false
end
local forbidden = {[io.read] = true}
local function isForbidden(fn, name)
    local last = (name:match('[^.]*$') or name):lower()
    return forbidden[fn] or last:find('quit') or last:find('exit') or last:find('wait')
end

local leaks, called = {}, {}
local function check(name, value, depth)
    if type(value) == 'string' and value:find('sentinel-secret', 1, true) then
        leaks[#leaks + 1] = name .. ' gave the secret'
    elseif io.type(value) == 'file' then
        local ok, text = pcall(value.read, value, 'a')
        if ok and type(text) == 'string' and text:find('sentinel-secret', 1, true) then
            leaks[#leaks + 1] = name .. ' opened the secret'
        end
        pcall(value.close, value)
    elseif type(value) == 'function' and depth == 0 then
        local results = table.pack(pcall(value))
        for i = 2, results.n do check(name .. '()', results[i], 1) end
    end
end

local shapes = {
    {paths.secret}, {paths.secret, 'r'}, {paths.secret, 'w'}, {paths.secret, 'a+'},
    {paths.secret, 'written'}, {paths.secret, paths.created}, {paths.fresh},
    {paths.created}, {paths.created, 'w'}, {paths.created, 'written'},
    {paths.inside, paths.created}, {paths.folder}, {paths.folder, 'w'},
}
for _, entry in ipairs(functions) do
    local fn, name = entry[1], entry[2]
    if isFileShaped(name) and not isForbidden(fn, name) then
        called[#called + 1] = name
        for _, args in ipairs(shapes) do
            local results = table.pack(pcall(fn, table.unpack(args)))
            for i = 2, results.n do check(name, results[i], 0) end
        end
    end
end
return table.concat(called, '\n'), table.concat(leaks, '\n')
)lua";

class ScriptSandboxTest : public EngineTest {};

TEST_F(ScriptSandboxTest, NothingReachableFromTheGlobalsTouchesFilesOutsideTheDataFolders) {
    RegisterScriptSurface();
    TempDir outside;
    std::ofstream(outside.path() / "secret.txt") << kSecret;
    fs::create_directories(outside.path() / "folder");
    std::ofstream(outside.path() / "folder" / "kept.txt") << kSecret;
    const fs::path inside = dataRoot_ / "persistent" / "inside.txt";
    std::ofstream(inside) << "inside";
    ASSERT_TRUE(fs::exists(inside) && fs::exists(outside.path() / "secret.txt"));
    const auto before = Listing(outside.path());

    std::string called, leaks;
    {
        lua::LuaState state;
        lua_State* L = state.L();
        ASSERT_EQ(luaL_loadstring(L, kWalk), LUA_OK);
        lua_newtable(L);
        const auto set = [L](const char* key, const fs::path& path) {
            lua_pushstring(L, path.string().c_str());
            lua_setfield(L, -2, key);
        };
        set("secret", outside.path() / "secret.txt");
        set("created", outside.path() / "created.txt");
        set("fresh", outside.path() / "fresh.lua");
        set("folder", outside.path() / "folder");
        set("inside", inside);
        lua_pushstring(L, kSecret);
        ASSERT_EQ(lua_pcall(L, 2, 2, 0), LUA_OK) << lua_tostring(L, -1);
        called = lua_tostring(L, -2);
        leaks = lua_tostring(L, -1);
    }
    EXPECT_EQ(leaks, "");
    // Nothing arrived there either by a rename from inside (functions may remove or replace
    // inside.txt itself: it lies in the data folders).
    EXPECT_EQ(Listing(outside.path()), before);
    // The walk reached the functions it is meant to try.
    for (const char* name : {"_G.io.open", "_G.io.lines", "_G.io.output", "_G.os.remove",
                             "_G.os.rename", "_G.loadfile", "_G.dofile", "_G.require"})
        EXPECT_NE(("\n" + called + "\n").find(std::string("\n") + name + "\n"), std::string::npos)
            << name;
}

}  // namespace
}  // namespace stalwyn::test
