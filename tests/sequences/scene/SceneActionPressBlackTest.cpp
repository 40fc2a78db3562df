// Darkening the skinned meshes of a scene with a skill: a bad darkness is refused per action yet
// the actions count as running, a running darkening is not restarted, every darkening starts from
// the initial colours, and stopping puts them back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "sequences/scene/SceneActionController.h"
#include "sequences/scene/SceneActionLuaTool.h"
#include "sequences/scene/SceneActionPressBlack.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using Tool = SceneActionLuaTool;

// Plays darkenings through the tool and reads the tint left in the renderers' property blocks.
// Hall and Yard each carry an action above a child renderer, and both actions form group 5. A
// third renderer, without materials, hangs below Hall and is darkened along with it. Tint(0),
// Tint(1) and Tint(2) read Hall's body, Yard's body and that bare renderer.
class SceneActionPressBlackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        warnings = std::make_shared<std::vector<std::string>>();
        // The handler captures its own reference to the list, so the list lives as long as either
        // the handler or the fixture needs it.
        subscription = engine::Console::Subscribe(
            [warnings = warnings](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) warnings->push_back(text);
            });
        root = engine::Node::Create("Root");
        for (const char* name : {"Hall", "Yard"}) {
            auto node = engine::Node::Create(name, root);
            auto body = engine::Node::Create("Body", node);
            auto renderer = body->AddComponent<render::SkinnedMeshRenderer>();
            auto material = std::make_shared<render::Material>("Char");
            material->SetColor("_Tint", {0.5f, 1.0f, 1.0f, 1.0f});
            renderer->sharedMaterials = {material};
            renderers.push_back(renderer);
            actions.push_back(node->AddComponent<SceneActionPressBlack>());
        }
        auto bare = engine::Node::Create("Bare", actions[0]->nodeShared())->AddComponent<render::SkinnedMeshRenderer>();
        renderers.push_back(bare);  // no material with a tint: white
        controller = root->AddComponent<SceneActionController>();
        // The default group is empty, so the play at start darkens nothing and leaves both actions
        // free to be played by the tests.
        controller->actionGroupTriggers = {{1, {}}, {5, {actions[0], actions[1]}}};
        Step();
    }
    void TearDown() override {
        engine::Console::Unsubscribe(subscription);
        root.reset();
        controller.reset();
        actions.clear();
        renderers.clear();
        EngineTest::TearDown();
    }
    // Reads the renderer's property block and not the material, because the darkening is written
    // per renderer. GetPropertyBlock fills the local block, which starts out empty.
    Color Tint(size_t i) const {
        render::MaterialPropertyBlock block;
        renderers[i]->GetPropertyBlock(block);
        return block.GetColor(SceneActionPressBlack::TintID());
    }

    std::shared_ptr<std::vector<std::string>> warnings;
    engine::Console::SubscriptionId subscription = 0;
    std::shared_ptr<engine::Node> root;
    std::shared_ptr<SceneActionController> controller;
    std::vector<std::shared_ptr<SceneActionPressBlack>> actions;
    std::vector<std::shared_ptr<render::SkinnedMeshRenderer>> renderers;
};

TEST_F(SceneActionPressBlackTest, ABadDarknessIsRefusedButTheActionsCountAsRunning) {
    Tool::PlayPressBlack(root, 1.2f, 1.0f);
    // The text says that the darkness must lie between 0 and 1. It comes twice because group 5
    // holds two actions and each refuses 1.2 for itself.
    EXPECT_EQ(*warnings, (std::vector<std::string>{"黑色值必须介于0和1之间！", "黑色值必须介于0和1之间！"}));
    EXPECT_TRUE(actions[0]->IsRunning());
    Step(10);
    EXPECT_FLOAT_EQ(Tint(0).r, 0.5f) << "the start's forced stop wrote the initial colour; nothing darkens";
    // This darkness is valid and would take red from 0.5 towards 0.25, but the refused play has
    // left the actions marked as running.
    Tool::PlayPressBlack(root, 0.5f, 1.0f);
    Step(10);
    EXPECT_FLOAT_EQ(Tint(0).r, 0.5f) << "running actions are skipped";
    EXPECT_FALSE(actions[0]->isBlackening());
}

TEST_F(SceneActionPressBlackTest, ADarkeningEndsDarkAndTheNextStartsFromTheInitialColours) {
    // A darkness of 0.6 leaves a factor of 1 - 0.6 = 0.4, so red goes from 0.5 to 0.2 in half a
    // second. Alpha is scaled as well, from 1 to 0.4.
    Tool::PlayPressBlack(root, 0.6f, 0.5f);
    EXPECT_TRUE(actions[0]->isBlackening());
    Step(15);
    EXPECT_LT(Tint(0).r, 0.5f);
    EXPECT_GT(Tint(0).r, 0.2f);
    Step(30);
    EXPECT_FALSE(actions[0]->isBlackening());
    EXPECT_FALSE(actions[0]->IsRunning()) << "the last step ends the run";
    EXPECT_FLOAT_EQ(Tint(0).r, 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(Tint(1).a, 0.4f);
    EXPECT_FLOAT_EQ(Tint(2).g, 0.4f) << "no tint on its materials: from white";

    // Not skipped, because the finished darkening ended its own run. Red stood at 0.2, and with a
    // factor of 1 it would stay there if the start were the current colour instead of the initial
    // one.
    Tool::PlayPressBlack(root, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(Tint(0).r, 0.5f) << "back to the initial colour at the first step";
    Step(40);
    EXPECT_FLOAT_EQ(Tint(0).r, 0.5f) << "a darkness of 0 stays at the initial colour";
}

TEST_F(SceneActionPressBlackTest, StoppingEndsTheDarkeningAndPutsTheColoursBack) {
    Tool::PlayPressBlack(root, 1.0f, 1.0f);
    Step(20);
    Tool::Stop(root, 5);
    EXPECT_FLOAT_EQ(Tint(0).r, 0.5f);
    // Long enough for the whole 1 s darkening, so a routine that had survived the stop would have
    // overwritten the restored colour by now.
    Step(60);
    EXPECT_FLOAT_EQ(Tint(0).r, 0.5f) << "the stopped darkening writes nothing more";
    EXPECT_FALSE(actions[0]->isBlackening());

    // With no duration the darkening is over before Play returns, and the action is marked running
    // only afterwards. Unlike a timed darkening, it thus stays running until something stops it.
    Tool::PlayPressBlack(root, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Tint(1).g, 0.0f) << "no duration: dark at once";
    EXPECT_TRUE(actions[1]->IsRunning()) << "ended inside Play, before it was marked running";
    // Checked without a Step: green goes from 0 back to its initial 1 during the destruction
    // itself. The test's own reference keeps the pointer valid, not the component alive in the
    // scene.
    engine::Object::DestroyImmediate(actions[1]);
    EXPECT_FLOAT_EQ(Tint(1).g, 1.0f) << "destroying restores";
}

}  // namespace
}  // namespace stalwyn::test
