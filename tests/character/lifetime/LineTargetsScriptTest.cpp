// The scripts' line-target call: it adds the follower to the line node once, follows the live
// nodes of the list in order, and a nil or empty list hides the line.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "character/RegisterCharacterLua.h"
#include "character/lifetime/LineRendererSyncObjects.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaStack.h"
#include "platform/render/LineRenderer.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::LineRendererSyncObjects;

// Runs short Lua scripts against real nodes and checks what the line-target call leaves on the
// line. Global puts a node under a name that a script can use, Run loads and executes the script,
// and the test then reads the line renderer and its follower from the C++ side. The Lua state
// belongs to the fixture, so globals and installed functions last for one test.
class LineTargetsScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        InstallCharacterAnimationLua(state.L());
    }
    // Setting the global pops the pushed node, which leaves the Lua stack as it was.
    void Global(const char* name, const engine::Node::Ptr& node) {
        lua::LuaType<engine::Node::Ptr>::Push(state.L(), node);
        lua_setglobal(state.L(), name);
    }
    // A failed load or call leaves its message on top of the stack, where the assertion reads it.
    // These assertions return from Run but not from the calling test, so later expectations still
    // run after a script error.
    void Run(const char* script) {
        lua_State* L = state.L();
        ASSERT_EQ(luaL_loadstring(L, script), LUA_OK) << lua_tostring(L, -1);
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), LUA_OK) << lua_tostring(L, -1);
    }
    lua::LuaState state;
};

TEST_F(LineTargetsScriptTest, TheLineFollowsTheLiveNodesOfTheList) {
    auto lineNode = engine::Node::Create("Line");
    auto line = lineNode->AddComponent<render::LineRenderer>();
    Global("line", lineNode);
    for (int i = 0; i < 3; ++i) {
        auto t = engine::Node::Create("T" + std::to_string(i));
        t->setPosition({static_cast<float>(i + 1), 0, 0});
        Global(("t" + std::to_string(i)).c_str(), t);
        // T1 is destroyed after its global is set, so the script passes a list whose middle entry
        // names a dead node. The nodes stand at x 1, 2 and 3, so the two points left must be at 1
        // and 3.
        if (i == 1) engine::Object::DestroyImmediate(t);
    }
    Run("LuaStaticFunctions.SetLineRendererSyncObjects({ t0, t1, t2 }, line)");
    auto sync = lineNode->GetComponent<LineRendererSyncObjects>();
    ASSERT_TRUE(sync);
    EXPECT_TRUE(sync->initialized());
    EXPECT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 2) << "the destroyed node is skipped";
    EXPECT_FLOAT_EQ(line->GetPosition(0).x, 1.0f);
    EXPECT_FLOAT_EQ(line->GetPosition(1).x, 3.0f);

    // The second call replaces the targets instead of adding to them: the count falls from two
    // points to one.
    Run("LuaStaticFunctions.SetLineRendererSyncObjects({ t2 }, line)");
    EXPECT_EQ(lineNode->GetComponents<LineRendererSyncObjects>().size(), 1u) << "the follower is reused";
    EXPECT_EQ(line->positionCount(), 1);
}

TEST_F(LineTargetsScriptTest, ANilOrEmptyListHidesTheLineAndANilLineDoesNothing) {
    auto target = engine::Node::Create("T");
    Global("t", target);
    for (const char* call : {"LuaStaticFunctions.SetLineRendererSyncObjects(nil, line)",
                             "LuaStaticFunctions.SetLineRendererSyncObjects({}, line)"}) {
        SCOPED_TRACE(call);
        auto lineNode = engine::Node::Create("Line");
        auto line = lineNode->AddComponent<render::LineRenderer>();
        Global("line", lineNode);
        // The line is first given a target and shown, so that the nil or empty list has something
        // to undo. A new line node per case keeps the first case from helping the second.
        Run("LuaStaticFunctions.SetLineRendererSyncObjects({ t }, line)");
        ASSERT_TRUE(line->enabled());
        Run(call);
        EXPECT_FALSE(line->enabled());
        EXPECT_EQ(line->positionCount(), 0);
        EXPECT_FALSE(lineNode->GetComponent<LineRendererSyncObjects>()->initialized());
    }
    // The script itself must finish without a Lua error, which Run checks; the target is valid, so
    // the nil line is what the call has to cope with.
    Run("LuaStaticFunctions.SetLineRendererSyncObjects({ t }, nil)");
}

}  // namespace
}  // namespace stalwyn::test
