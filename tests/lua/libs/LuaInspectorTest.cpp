// The inspector component the debug library puts on a node: the scripts read the table it holds
// and its fold-outs through the component, and a second add keeps the first table.
#include <gtest/gtest.h>

#include "lua/libs/LibsTestSupport.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaInspector.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::test {
namespace {

class LuaInspectorTest : public LibsTest {};

TEST_F(LuaInspectorTest, ScriptsReadTheInspectedTableAndItsFoldouts) {
    auto node = engine::Node::Create("Watched");
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(Lua().L(), node);
    lua_setglobal(Lua().L(), "watched");
    Run(R"lua(
        local state = {hp = 10}
        DebugStaticFunctions.AddLuaInspector(watched, state)
        DebugStaticFunctions.AddLuaInspector(watched, {hp = 0})
        inspected = state
    )lua");
    auto inspectors = node->GetComponents<lua::LuaInspector>();
    ASSERT_EQ(inspectors.size(), 1u);
    EXPECT_TRUE(inspectors[0]->foldouts.empty());
    inspectors[0]->foldouts["hp"] = true;
    lua::LuaType<std::shared_ptr<lua::LuaInspector>>::Push(Lua().L(), inspectors[0]);
    lua_setglobal(Lua().L(), "inspector");
    Run(R"lua(
        assert(rawequal(inspector.table, inspected))
        assert(inspector.table.hp == 10)
        assert(inspector.foldouts.hp == true)
        inspector.foldouts = {hp = false, mp = true}
        inspector.table = {hp = 1}
    )lua");
    EXPECT_EQ(inspectors[0]->foldouts, (std::map<std::string, bool>{{"hp", false}, {"mp", true}}));
    Run("assert(inspector.table.hp == 1)");
}

}  // namespace
}  // namespace stalwyn::test
