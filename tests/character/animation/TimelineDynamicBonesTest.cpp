// A sequence taking characters over: every animation player below the node stops, inactive ones
// too; the spring bones of each player's active part take the switch, those of hidden parts and of
// nodes without a player keep theirs; the players' animators lose their controllers.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "character/RegisterCharacterLua.h"
#include "character/animation/TavroAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/physics/DynamicBone.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using physics::DynamicBone;

class TimelineDynamicBonesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        InstallCharacterAnimationLua(state.L());
    }
    /// A character under `parent` with an animator holding a controller and an animation player.
    Node::Ptr Character(const char* name, const Node::Ptr& parent) {
        auto hero = Node::Create(name, parent);
        hero->AddComponent<engine::Animator>()->runtimeAnimatorController = std::make_shared<engine::AnimatorController>();
        hero->AddComponent<TavroAnim::TavroAnimation>();
        return hero;
    }
    std::shared_ptr<DynamicBone> Bone(const char* name, const Node::Ptr& parent, bool active, bool enabled) {
        auto node = Node::Create(name, parent);
        node->SetActive(active);
        auto bone = node->AddComponent<DynamicBone>();
        bone->setEnabled(enabled);
        return bone;
    }
    /// Runs `script` with `seq` bound; returns the error text, empty when it ran.
    std::string Run(const char* script, const Node::Ptr& seq) {
        lua_State* L = state.L();
        lua::LuaType<Node::Ptr>::Push(L, seq);
        lua_setglobal(L, "seq");
        if (luaL_loadstring(L, script) != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
            std::string error = lua_tostring(L, -1);
            lua_pop(L, 1);
            return error;
        }
        return {};
    }
    lua::LuaState state;
};

TEST_F(TimelineDynamicBonesTest, PlayersStopTheirActiveBonesTakeTheSwitchAndAnimatorsLoseTheirControllers) {
    auto seq = Node::Create("Seq");
    auto hero = Character("Hero", seq);
    auto hair = Bone("Hair", hero, true, false);
    auto cape = Bone("Cape", hero, false, false);  // a hidden part keeps its switch
    auto hidden = Node::Create("Hidden", seq);
    hidden->SetActive(false);
    auto extra = Character("Extra", hidden);
    auto tail = Bone("Tail", extra, true, false);  // not active in the tree: under a hidden node
    auto prop = Bone("Flag", seq, true, false);     // no player above it

    for (const bool enable : {true, false}) {
        SCOPED_TRACE(enable);
        hero->GetComponent<TavroAnim::TavroAnimation>()->setEnabled(true);
        ASSERT_EQ(Run(enable ? "LuaStaticFunctions.SetTimelineDynamicBones(seq, true)"
                             : "LuaStaticFunctions.SetTimelineDynamicBones(seq, false)",
                      seq),
                  "");
        EXPECT_FALSE(hero->GetComponent<TavroAnim::TavroAnimation>()->enabled());
        EXPECT_FALSE(extra->GetComponent<TavroAnim::TavroAnimation>()->enabled()) << "inactive players too";
        EXPECT_EQ(hair->enabled(), enable);
        EXPECT_FALSE(cape->enabled());
        EXPECT_FALSE(tail->enabled());
        EXPECT_FALSE(prop->enabled());
        EXPECT_FALSE(hero->GetComponent<engine::Animator>()->hasController());
        EXPECT_FALSE(extra->GetComponent<engine::Animator>()->hasController());
    }
    EXPECT_NE(Run("LuaStaticFunctions.SetTimelineDynamicBones(nil, true)", seq), "");
}

}  // namespace
}  // namespace stalwyn::test
