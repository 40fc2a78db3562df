// Template scenes: instanced into "MainScene" at the origin, bound by name, switched on and off,
// unloaded; what a second binding of a name does; and the failure rules of the loads.
#include <gtest/gtest.h>

#include "SceneManagerFixture.h"
#include "assets/scenes/SceneBase.h"
#include "assets/templates/TemplateLoader.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::test {
namespace {

class TemplateSceneManagerTest : public SceneManagerTest {
protected:
    TemplateSceneManager& tsm() { return TemplateSceneManager::Instance(); }

    void SetUpScenes() {
        root = InitTemplateRoot();
        mainScene = MakeScene("MainScene");
        engine::SceneManager::SetActiveScene(MakeScene("Elsewhere"));
        tsm().InitMainScene();
    }

    std::shared_ptr<engine::Node> LoadForest(const std::string& name) {
        std::shared_ptr<engine::Node> arrived;
        auto handler = tsm().LoadTemplateSceneAsync(
            name, kForestLocation, [&](std::shared_ptr<engine::Node> n) { arrived = n; });
        EXPECT_NE(handler, nullptr);
        EXPECT_TRUE(StepUntil([&] { return arrived != nullptr; }));
        return arrived;
    }

    std::shared_ptr<TemplateSceneRoot> root;
    engine::Scene* mainScene = nullptr;
};

TEST_F(TemplateSceneManagerTest, AnInstanceMovesIntoMainSceneAtTheOriginAndIsBound) {
    SetUpScenes();
    const int64_t before = tsm().GetCurrentRefCount();
    auto forest = LoadForest("Forest");
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(tsm().GetCurrentRefCount(), before + 1);
    EXPECT_EQ(forest->scene(), mainScene);
    EXPECT_EQ(forest->localPosition(), Vector3(0.0f));
    EXPECT_EQ(forest->localRotation(), math::Identity());
    EXPECT_EQ(tsm().GetTemplateSceneNode("Forest"), forest);
    EXPECT_EQ(tsm().GetTemplateSceneNode("Other"), nullptr);
    // It is owned by its template loader like any instance.
    ASSERT_NE(forest->GetComponent<TemplateLoader>(), nullptr);
    EXPECT_EQ(forest->GetComponent<TemplateLoader>()->assetPath, kForestLocation);
}

TEST_F(TemplateSceneManagerTest, TemplateLoadsAndIdFormSceneLoadsShareOneCounter) {
    SetUpScenes();
    const int64_t first = GameSceneManager::LoadAdditiveScene("assets/arts/scenes/lobby", "Lobby");
    tsm().LoadTemplateSceneAsync("Forest", kForestLocation, nullptr);
    EXPECT_EQ(tsm().GetCurrentRefCount(), first + 1);
    EXPECT_EQ(GameSceneManager::LoadAdditiveScene("assets/arts/scenes/arena", "Arena"), first + 2);
}

TEST_F(TemplateSceneManagerTest, SwitchingOnMakesCurrentAndReappliesLightingSwitchingOffKeepsIt) {
    SetUpScenes();
    auto a = LoadForest("A");
    auto b = LoadForest("B");
    auto probesA = std::make_shared<render::LightProbes>("a");
    auto probesB = std::make_shared<render::LightProbes>("b");
    a->GetComponent<SceneBase>()->lightProbes = probesA;
    a->GetComponent<SceneBase>()->lightmaps = {std::make_shared<engine::Texture2D>(4, 4)};
    b->GetComponent<SceneBase>()->lightProbes = probesB;

    EXPECT_EQ(tsm().GetCurrentTemplateSceneRoot(), nullptr);
    EXPECT_EQ(tsm().GetTemplateSceneNode("MainScene"), nullptr);
    ASSERT_TRUE(tsm().SetTemplateSceneRootActive("A", true));
    EXPECT_EQ(tsm().GetCurrentTemplateSceneRoot(), a);
    EXPECT_EQ(tsm().GetTemplateSceneNode("MainScene"), a);
    EXPECT_EQ(render::LightmapSettings::lightProbes(), probesA);
    EXPECT_EQ(render::LightmapSettings::lightmaps().size(), 1u);

    ASSERT_TRUE(tsm().SetTemplateSceneRootActive("B", true));
    EXPECT_EQ(render::LightmapSettings::lightProbes(), probesB);
    // B carries no lightmaps, so the scene has none now.
    EXPECT_TRUE(render::LightmapSettings::lightmaps().empty());
    ASSERT_TRUE(tsm().SetTemplateSceneRootActive("B", false));
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(tsm().GetCurrentTemplateSceneRoot(), b);
    EXPECT_EQ(render::LightmapSettings::lightProbes(), probesB);

    EXPECT_FALSE(tsm().SetTemplateSceneRootActive("Nothing", true));
}

TEST_F(TemplateSceneManagerTest, UnloadDestroysTheInstanceAndForgetsTheName) {
    SetUpScenes();
    auto forest = LoadForest("Forest");
    ASSERT_TRUE(tsm().SetTemplateSceneRootActive("Forest", true));
    tsm().UnloadTemplateScene("Forest");
    Step();
    EXPECT_FALSE(forest->IsAlive());
    EXPECT_EQ(tsm().GetTemplateSceneNode("Forest"), nullptr);
    EXPECT_EQ(tsm().GetCurrentTemplateSceneRoot(), nullptr);
    EXPECT_FALSE(tsm().SetTemplateSceneRootActive("Forest", true));
    tsm().UnloadTemplateScene("Forest");  // nothing left to do
}

TEST_F(TemplateSceneManagerTest, ASecondBindingHidesTheOlderInstanceWhichOutlivesTheUnload) {
    SetUpScenes();
    auto older = LoadForest("Forest");
    auto newer = LoadForest("Forest");
    ASSERT_NE(older, newer);
    EXPECT_EQ(tsm().GetTemplateSceneNode("Forest"), newer);
    // Neither destroyed nor reachable by name, but not without a trace.
    Step();
    EXPECT_TRUE(older->IsAlive());
    EXPECT_EQ(older->scene(), mainScene);
    bool warned = false;
    for (const auto& line : console)
        warned |= line.find("Forest was bound again") != std::string::npos;
    EXPECT_TRUE(warned);

    // Unloading the name takes only the instance bound to it.
    tsm().UnloadTemplateScene("Forest");
    Step();
    EXPECT_FALSE(newer->IsAlive());
    EXPECT_TRUE(older->IsAlive());
    EXPECT_EQ(older->scene(), mainScene);
}

TEST_F(TemplateSceneManagerTest, BindingNeedsANodeAndTheRootComponent) {
    auto node = engine::Node::Create("Loose");
    tsm().BindSceneMapInfo("Loose", node);  // no root component yet
    EXPECT_EQ(tsm().GetTemplateSceneNode("Loose"), nullptr);
    EXPECT_EQ(tsm().GetCurrentTemplateSceneRoot(), nullptr);
    EXPECT_FALSE(tsm().SetTemplateSceneRootActive("Loose", true));
    SetUpScenes();
    tsm().BindSceneMapInfo("Loose", nullptr);
    EXPECT_EQ(tsm().GetTemplateSceneNode("Loose"), nullptr);
    tsm().BindSceneMapInfo("Loose", node);
    EXPECT_EQ(tsm().GetTemplateSceneNode("Loose"), node);
}

TEST_F(TemplateSceneManagerTest, InitWithoutANodeIsLoggedAndKeepsTheRoot) {
    SetUpScenes();
    tsm().Init(nullptr);
    EXPECT_EQ(tsm().templateSceneRoot, root);
    EXPECT_NE(std::find(console.begin(), console.end(),
                        "E TemplateSceneManager Init componentRootNode is null"),
              console.end());
}

TEST_F(TemplateSceneManagerTest, LoadsThatCannotMakeAnInstanceCallNothingAndHoldNothing) {
    SetUpScenes();
    // No location: refused at once, the counter stays.
    const int64_t before = tsm().GetCurrentRefCount();
    EXPECT_EQ(tsm().LoadTemplateSceneAsync("Empty", "", nullptr), nullptr);
    EXPECT_EQ(tsm().GetCurrentRefCount(), before);
    EXPECT_NE(std::find(console.begin(), console.end(),
                        "E TemplateSceneManager LoadTemplateSceneAsync assetPath is null or empty"),
              console.end());

    // Missing, or not a template: the template loader reports it, nothing arrives or is bound.
    int calls = 0;
    for (const char* location : {"assets/res/ui/nothing", "assets/res/luacode/luamain"}) {
        SCOPED_TRACE(location);
        auto handler = tsm().LoadTemplateSceneAsync(
            "Broken", location, [&](std::shared_ptr<engine::Node>) { ++calls; });
        ASSERT_NE(handler, nullptr);
        Step(20);
        EXPECT_EQ(tsm().GetTemplateSceneNode("Broken"), nullptr);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(mainScene->rootNodes().empty());
}

TEST_F(TemplateSceneManagerTest, ACallerReleasingTheHandlerFirstGetsNoInstance) {
    SetUpScenes();
    int calls = 0;
    auto handler = tsm().LoadTemplateSceneAsync("Forest", kForestLocation,
                                                [&](std::shared_ptr<engine::Node>) { ++calls; });
    ASSERT_NE(handler, nullptr);
    handler->Release();
    Step(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tsm().GetTemplateSceneNode("Forest"), nullptr);
}

TEST_F(TemplateSceneManagerTest, ScriptsReachTheManagerThroughItsInstance) {
    SetUpScenes();
    auto forest = LoadForest("Forest");
    lua::LuaState* env = LuaManager::LuaEnv();
    ASSERT_NE(env, nullptr);
    // The handler's own script class comes with the template loader's binding; a refused load
    // gives the scripts nil.
    env->DoString(R"(
        local m = TemplateSceneManager.Instance
        assert(m:LoadTemplateSceneAsync('Empty', '', function() end) == nil)
        assert(m:GetTemplateSceneNode('Forest') ~= nil)
        assert(m:SetTemplateSceneRootActive('Forest', true))
        assert(m:GetCurrentTemplateSceneRoot() == m:GetTemplateSceneNode('MainScene'))
        assert(m:GetCurrentRefCount() >= 1)
        m:UnloadTemplateScene('Forest')
        assert(m:GetTemplateSceneNode('Forest') == nil)
    )");
    Step();
    EXPECT_FALSE(forest->IsAlive());
}

}  // namespace
}  // namespace stalwyn::test
