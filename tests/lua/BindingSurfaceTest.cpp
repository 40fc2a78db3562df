// Keeps the script surface complete and in the form scripts use: every row of
// tests/lua/binding_surface.tsv that is marked present must exist in a real state with the kind
// the row names (an operation is a function scripts call, a property a value they read), every
// argument a row names as a delegate must take a plain Lua function, and a pending row that has
// appeared must be marked present. The state carries the whole surface, registered the way the
// host does it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaExport.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "client/ScriptSurface.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

struct Row {
    int line;
    std::string cls, member, kind, status;
    std::vector<int> delegates;  // 1-based arguments (after self) that take a delegate
    std::string waitsFor;        // what a pending row waits for
};

// Classes a build option leaves out: their rows hold only when the option is on.
bool BuiltHere(const Row& row) {
#if !STALWYN_REMOTE_LUA_DEBUG
    if (row.cls == "LuaRemoteDebugHelper") return false;
#endif
    (void)row;
    return true;
}

std::vector<Row> ReadSurface() {
    std::ifstream in(std::string(STALWYN_SOURCE_DIR) + "/tests/lua/binding_surface.tsv");
    std::vector<Row> rows;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        Row row{line, {}, {}, {}, {}, {}, {}};
        std::istringstream fields(text);
        std::getline(fields, row.cls, '\t');
        std::getline(fields, row.member, '\t');
        std::getline(fields, row.kind, '\t');
        std::getline(fields, row.status, '\t');
        std::string delegates;
        std::getline(fields, delegates, '\t');
        std::istringstream args(delegates);
        for (std::string arg; std::getline(args, arg, ',');) row.delegates.push_back(std::stoi(arg));
        std::getline(fields, row.waitsFor, '\t');
        if (BuiltHere(row)) rows.push_back(row);
    }
    return rows;
}

// Both chunks take the class registry table and a metatable reader past the guard scripts see
// (both out of the scripts' reach) as their arguments.
// What a name is in the state: the class table (dotted names nest), its raw fields, its static
// properties, then the instance members of the class and its bases.
constexpr const char* kKindOf = R"lua(
local classes, metatableOf = ...
return function(cls, member)
    local t = _G
    for part in cls:gmatch('[^.]+') do
        if type(t) ~= 'table' then return nil end
        t = rawget(t, part)
    end
    if type(t) ~= 'table' then return nil end
    if member == '' then return 'class' end
    local v = rawget(t, member)
    if type(v) == 'function' then return 'function' end
    if math.type(v) == 'integer' then return 'enum' end
    local statics = metatableOf(t)
    if statics and type(statics[1]) == 'table' and statics[1][member] then return 'property' end
    local meta = classes[cls]
    while meta do
        if meta[1][member] then return 'function' end
        if meta[2][member] then return 'property' end
        meta = meta[4]
    end
    return nil
end
)lua";

// The own members of a class in the state (not those of its bases), as "name\tkind" lines.
constexpr const char* kMembersOf = R"lua(
local classes, metatableOf = ...
return function(cls)
    local t = _G
    for part in cls:gmatch('[^.]+') do
        if type(t) ~= 'table' then return '' end
        t = rawget(t, part)
    end
    if type(t) ~= 'table' then return '' end
    local out = {}
    for k, v in pairs(t) do
        if type(k) == 'string' then
            if type(v) == 'function' then out[#out + 1] = k .. '\tfunction'
            elseif math.type(v) == 'integer' then out[#out + 1] = k .. '\tenum' end
        end
    end
    local statics = metatableOf(t)
    if statics and type(statics[1]) == 'table' then
        for k in pairs(statics[1]) do out[#out + 1] = k .. '\tproperty' end
    end
    local meta = classes[cls]
    if meta then
        for k in pairs(meta[1]) do out[#out + 1] = k .. '\tfunction' end
        for k in pairs(meta[2]) do out[#out + 1] = k .. '\tproperty' end
    end
    table.sort(out)
    return table.concat(out, '\n')
end
)lua";

void PushInspectors(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, "stalwyn.classes");
    lua_pushcfunction(L, [](lua_State* L) {
        if (!lua_getmetatable(L, 1)) lua_pushnil(L);
        return 1;
    });
}

class BindingSurfaceTest : public EngineTest {};

TEST_F(BindingSurfaceTest, EveryPresentRowExistsWithItsKind) {
    RegisterScriptSurface();
    lua::LuaState state;
    lua_State* L = state.L();
    ASSERT_EQ(luaL_loadstring(L, kKindOf), LUA_OK);
    PushInspectors(L);
    lua_call(L, 2, 1);
    const int kindOf = lua_gettop(L);

    const auto rows = ReadSurface();
    ASSERT_FALSE(rows.empty());
    int pending = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE("binding_surface.tsv:" + std::to_string(row.line) + " " + row.cls + " " +
                     row.member);
        ASSERT_TRUE(row.status == "present" || row.status == "pending") << row.status;
        ASSERT_TRUE(row.kind == "class" || row.kind == "function" || row.kind == "property" ||
                    row.kind == "enum")
            << row.kind;
        lua_pushvalue(L, kindOf);
        lua_pushstring(L, row.cls.c_str());
        lua_pushstring(L, row.member.c_str());
        lua_call(L, 2, 1);
        const char* found = lua_tostring(L, -1);
        const std::string kind = found ? found : "";
        lua_pop(L, 1);
        if (row.status == "present") {
            EXPECT_EQ(kind, row.kind);
        } else {
            ++pending;
            EXPECT_EQ(kind, "") << "this row exists now: mark it present";
            EXPECT_FALSE(row.waitsFor.empty()) << "a pending row says what it waits for";
        }
    }
    std::printf("binding surface: %zu rows, %d pending\n", rows.size(), pending);
}

// A present class lists its members: a member the state has without a row could disappear from
// the binding without any test noticing.
TEST_F(BindingSurfaceTest, EveryMemberOfAPresentClassHasARow) {
    RegisterScriptSurface();
    lua::LuaState state;
    lua_State* L = state.L();
    ASSERT_EQ(luaL_loadstring(L, kMembersOf), LUA_OK);
    PushInspectors(L);
    lua_call(L, 2, 1);
    const int membersOf = lua_gettop(L);

    std::set<std::string> presentClasses;
    std::set<std::string> rows;
    for (const auto& row : ReadSurface()) {
        if (row.kind == "class" && row.status == "present") presentClasses.insert(row.cls);
        if (!row.member.empty()) rows.insert(row.cls + "\t" + row.member);
    }
    for (const auto& cls : presentClasses) {
        lua_pushvalue(L, membersOf);
        lua_pushstring(L, cls.c_str());
        lua_call(L, 1, 1);
        std::istringstream members(lua_tostring(L, -1));
        lua_pop(L, 1);
        for (std::string line; std::getline(members, line);) {
            const std::string member = line.substr(0, line.find('\t'));
            EXPECT_TRUE(rows.count(cls + "\t" + member))
                << "binding_surface.tsv has no row for " << cls << " " << line;
        }
    }
}

// True when one of the overload shapes takes a function at every argument of `delegates`.
bool TakesFunctionsAt(const std::vector<std::string>& shapes, const std::vector<int>& delegates) {
    for (const auto& shape : shapes) {
        bool all = true;
        for (int arg : delegates)
            all = all && arg >= 1 && static_cast<size_t>(arg) <= shape.size() &&
                  shape[static_cast<size_t>(arg) - 1] == 'f';
        if (all) return true;
    }
    return false;
}

// A delegate takes a plain function: some overload of the operation takes a function at every
// argument the row names (the pair form, where a library also takes it, is a second form).
TEST_F(BindingSurfaceTest, EveryDelegateTakesAPlainFunction) {
    RegisterScriptSurface();
    lua::LuaState state;
    const auto& registry = lua::LuaClassRegistry::Of(state.L());
    int checked = 0;
    for (const auto& row : ReadSurface()) {
        if (row.delegates.empty()) continue;
        SCOPED_TRACE("binding_surface.tsv:" + std::to_string(row.line) + " " + row.cls + " " +
                     row.member);
        EXPECT_EQ(row.kind, "function") << "only an operation takes delegates";
        if (row.status != "present") continue;
        const auto& shapes = registry.ShapesOf(row.cls, row.member);
        EXPECT_TRUE(TakesFunctionsAt(shapes, row.delegates))
            << "no overload takes a function at every delegate argument ("
                          << (shapes.empty() ? std::string("no recorded overloads")
                                             : shapes.front())
                          << ")";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

struct Probe {
    static void PairOnly(lua::LuaTable, lua::LuaFunction) {}
    static void Delegate(lua::LuaCallback) {}
    static void Operation() {}
};

// The surface check itself: a delegate bound as a (table, function) pair only, or a function
// bound as a property, is caught.
TEST_F(BindingSurfaceTest, TheChecksCatchTheFormsScriptsCannotUse) {
    lua::LuaState state;
    lua_State* L = state.L();
    lua::LuaClass<Probe>(L, "Probe")
        .Function<&Probe::PairOnly>("PairOnly")
        .Function<&Probe::Delegate>("Delegate")
        .Property<&Probe::Operation>("Operation");
    const auto& registry = lua::LuaClassRegistry::Of(L);
    EXPECT_FALSE(TakesFunctionsAt(registry.ShapesOf("Probe", "PairOnly"), {1}));
    EXPECT_TRUE(TakesFunctionsAt(registry.ShapesOf("Probe", "Delegate"), {1}));
    ASSERT_EQ(luaL_loadstring(L, kKindOf), LUA_OK);
    PushInspectors(L);
    lua_call(L, 2, 1);
    lua_pushstring(L, "Probe");
    lua_pushstring(L, "Operation");
    lua_call(L, 2, 1);
    EXPECT_STREQ(lua_tostring(L, -1), "property");
}

// The README's list of what the client does not do names what every pending row waits for.
TEST_F(BindingSurfaceTest, TheReadmeNamesWhatThePendingRowsWaitFor) {
    std::ifstream in(std::string(STALWYN_SOURCE_DIR) + "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), {});
    const size_t start = readme.find("## What the client does not do");
    ASSERT_NE(start, std::string::npos);
    const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
    std::set<std::string> groups;
    for (const auto& row : ReadSurface())
        if (row.status == "pending") groups.insert(row.waitsFor);
    for (const auto& group : groups)
        EXPECT_NE(section.find(group), std::string::npos) << "README.md does not say: " << group;
}

TEST_F(BindingSurfaceTest, TheExportListsHaveRows) {
    std::set<std::string> classes;
    for (const auto& row : ReadSurface())
        if (row.kind == "class") classes.insert(row.cls);
    for (const auto* list :
         {&lua::LuaExport::luaExportTypes, &lua::LuaExport::LuaCall, &lua::LuaExport::CallLua})
        for (const auto& name : *list) EXPECT_TRUE(classes.count(name)) << name;
}

}  // namespace
}  // namespace stalwyn::test
