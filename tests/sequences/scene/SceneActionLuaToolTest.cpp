// The scripts' scene-action tool: stopping a group goes back to the default group, the default
// replay forgets the remembered group, light durations are set per group, and a root without a
// controller is left alone.
#include <gtest/gtest.h>

#include <memory>

#include "lua/libs/LibsTestSupport.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "platform/render/lighting/Light.h"
#include "sequences/scene/SceneActionActivation.h"
#include "sequences/scene/SceneActionCloseLight.h"
#include "sequences/scene/SceneActionController.h"

namespace stalwyn::test {
namespace {

// Calls the scene-action tool from Lua and reads the effects back from the native components.
// Group 1 fades a lamp and group 5 shows a shade, and the Step in SetUp lets the controller play
// group 1 before a test begins. Scripts reach the scene through two globals: root, which has the
// controller, and bare, which has none.
class SceneActionLuaToolTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        root = engine::Node::Create("Root");
        auto lampNode = engine::Node::Create("Lamp", root);
        lamp = lampNode->AddComponent<render::Light>();
        close = lampNode->AddComponent<SceneActionCloseLight>();
        auto shadeNode = engine::Node::Create("Shade", root);
        shadeNode->SetActive(false);
        shade = shadeNode->AddComponent<SceneActionActivation>();
        controller = root->AddComponent<SceneActionController>();
        controller->actionGroupTriggers = {{1, {close}}, {5, {shade}}};
        Step();
        // Push leaves the node on the Lua stack and lua_setglobal pops it, so the stack is level
        // again after each pair.
        lua::LuaType<std::shared_ptr<engine::Node>>::Push(Lua().L(), root);
        lua_setglobal(Lua().L(), "root");
        lua::LuaType<std::shared_ptr<engine::Node>>::Push(Lua().L(), engine::Node::Create("Bare"));
        lua_setglobal(Lua().L(), "bare");
    }
    void TearDown() override {
        // The globals are cleared while the Lua state still runs, so the scripts let go of both
        // nodes before the fixture drops its own references.
        Run("root, bare = nil, nil");
        root.reset();
        lamp.reset();
        close.reset();
        shade.reset();
        controller.reset();
        LibsTest::TearDown();
    }

    std::shared_ptr<engine::Node> root;
    std::shared_ptr<render::Light> lamp;
    std::shared_ptr<SceneActionCloseLight> close;
    std::shared_ptr<SceneActionActivation> shade;
    std::shared_ptr<SceneActionController> controller;
};

TEST_F(SceneActionLuaToolTest, StopGoesBackToTheDefaultGroupAndPlayDefaultForgetsTheRememberedOne) {
    EXPECT_FLOAT_EQ(lamp->intensity, 0.0f) << "group 1 played at start";
    Run("SceneActionLuaTool.PlayOne(root, 5)");
    EXPECT_TRUE(shade->node()->activeSelf());
    EXPECT_TRUE(close->IsRunning()) << "the remembered group was 0: group 1 keeps running";
    EXPECT_EQ(controller->oldPlayGroupId(), 5);

    Run("SceneActionLuaTool.Stop(root, 5)");
    EXPECT_FALSE(shade->node()->activeSelf());
    EXPECT_EQ(controller->oldPlayGroupId(), 0);

    // Both calls return to group 1 but leave different ids: Stop ended with 0 remembered, while
    // PlayDefault ends with 1.
    Run("SceneActionLuaTool.PlayOne(root, 5) SceneActionLuaTool.PlayDefault(root)");
    EXPECT_FALSE(shade->IsRunning());
    EXPECT_TRUE(close->IsRunning());
    EXPECT_EQ(controller->oldPlayGroupId(), 1);
}

TEST_F(SceneActionLuaToolTest, LightParamsAreSetPerGroupAndABareRootIsLeftAlone) {
    // Group 9 does not exist, so the second call must change nothing: the lamp's duration stays
    // 0.5 and does not become 3.
    Run("SceneActionLuaTool.SetLightParams(root, 1, 0.5) SceneActionLuaTool.SetLightParams(root, 9, 3)");
    EXPECT_FLOAT_EQ(close->duration, 0.5f);
    Run(R"(SceneActionLuaTool.Play(bare, 1) SceneActionLuaTool.Stop(bare, 1) SceneActionLuaTool.PlayOne(bare, 1)
           SceneActionLuaTool.PlayDefault(bare) SceneActionLuaTool.SetLightParams(bare, 1, 2)
           SceneActionLuaTool.Play(root, 9))");
    // Stops the single action without going through its group. The lamp stands at 0 and returns to
    // 1 over 0.5 s: 16 steps are about 0.27 s, which gives roughly 0.53, and 30 more pass the end.
    controller->StopAction(close, false);
    Step(16);
    EXPECT_NEAR(lamp->intensity, 0.5f, 0.05f) << "half way back over the half second set";
    Step(30);
    EXPECT_FLOAT_EQ(lamp->intensity, 1.0f);
}

}  // namespace
}  // namespace stalwyn::test
