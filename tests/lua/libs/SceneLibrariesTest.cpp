// The small scene libraries: the racing mini-game's car, magnet and item triggers with the script
// callback, object lengths, the minimap area, the scene-effect switches and the login screen's
// skeletal animation switches, and the same components as content places them.
#include <gtest/gtest.h>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/login/LoginSkeletal.h"
#include "lua/libs/minimap/MapAreaControl.h"
#include "lua/libs/racing/GameRacingBehaviours.h"
#include "lua/libs/racing/GameRacingStaticFunction.h"
#include "lua/libs/sceneeffect/SceneEffectControlLua.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaStack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/Shader.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/skeletal/SkeletonDataAsset.h"

namespace stalwyn::test {
namespace {

using G = GameRacingStaticFunction;

// Runs the small scene components both ways they come into being: built in code and loaded from
// JSON content. The racing tests put items near a car, let physics run for some frames and read
// what reached a script callback, which collects the reports in a Lua table. The other tests call
// a component and read its state, stepping a frame where the change is deferred. The racing
// library keeps static state and Make records the nodes, so TearDown clears both before the base
// fixture goes down.
class SceneLibrariesTest : public LibsTest {
protected:
    void TearDown() override {
        G::Reset();
        for (auto& n : nodes_) engine::Object::DestroyImmediate(n);
        nodes_.clear();
        LibsTest::TearDown();
    }
    std::shared_ptr<engine::Node> Make(const char* name) {
        auto n = engine::Node::Create(name);
        // Recording the root is enough, since destroying a node takes its children along.
        nodes_.push_back(n);
        return n;
    }
    /// A car 1 wide and 2 long at the origin, reporting to the script's callback.
    std::shared_ptr<engine::Node> Car() {
        auto car = Make("Car");
        // The size has to be set before AddCar, which refuses a node without a box collider and
        // whose size LoseMagnet later brings back.
        car->AddComponent<physics::BoxCollider>()->size = {1, 1, 2};
        G::AddCar(car, Make("Track"), 0, 0, 0);
        // The table given first comes back as the callback's first argument. Its name joined with
        // the item key makes each report, so key 7 reads as race7.
        Run(R"(
            hits = {}
            GameRacingStaticFunction.SetCollisionCallback({name = "race"},
                function(t, key) hits[#hits + 1] = t.name .. key end)
        )");
        return car;
    }
    std::string Hits() {
        Run("text = table.concat(hits, ',')");
        return GlobalString("text");
    }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
};

TEST_F(SceneLibrariesTest, TheMagnetWidensPickUpsButNotObstacles) {
    auto car = Car();
    ASSERT_TRUE(car->GetComponent<GameRacingCarBehaviour>());
    // AddCar leaves the car with two colliders: its own becomes a trigger that the magnet may
    // widen, and a solid child keeps the real size for obstacles.
    auto solid = car->Find("obstacleCollider");
    ASSERT_TRUE(solid);
    EXPECT_FALSE(solid->GetComponent<physics::BoxCollider>()->isTrigger);
    EXPECT_TRUE(car->GetComponent<physics::BoxCollider>()->isTrigger);

    G::HaveMagnet(car, 3, 1);
    // Half the width grows from 0.5 to 1.5, while the length of 2 stays.
    EXPECT_EQ(car->GetComponent<physics::BoxCollider>()->size, Vector3(3, 1, 2));
    // 1.2 car widths to the side: inside the magnet's reach, outside the car's real size.
    auto coin = Make("Coin");
    G::AddItem(coin, 7, false, nullptr, 1.2f, 0, 0, 0, 0, 0);
    Step(5);
    // Five frames have passed with the coin in reach, yet it is reported once.
    EXPECT_EQ(Hits(), "race7");
    // Removed so that the rock, placed at the same spot, is the only item that could add a report
    // there.
    engine::Object::DestroyImmediate(coin);
    G::AddItem(Make("Rock"), 8, true, nullptr, 1.2f, 0, 0, 0, 0, 0);
    Step(5);
    EXPECT_EQ(Hits(), "race7") << "only the enlarged trigger touches the rock";

    // A rock straight ahead meets the real-size child and is reported.
    G::AddItem(Make("Wall"), 9, true, nullptr, 0, 0, 1.5f, 0, 0, 0);
    Step(5);
    // The rock is still beside the car and still adds nothing; the wall is at x 0, within the real
    // width.
    EXPECT_EQ(Hits(), "race7,race9");

    G::LoseMagnet(car);
    EXPECT_EQ(car->GetComponent<physics::BoxCollider>()->size, Vector3(1, 1, 2));
    Run("GameRacingStaticFunction.ClearCollisionCallback()");
    // Called directly, without physics, so only the cleared callback can explain the silence.
    G::TriggerCollision(3);
    EXPECT_EQ(Hits(), "race7,race9") << "no function: lost";

    // A nil node surfaces as a script error with a readable message.
    EXPECT_NE(Error("GameRacingStaticFunction.HaveMagnet(nil, 1, 1)").find("null"), std::string::npos);
    auto bare = Make("Bare");
    // Handed over as a global, so that the script can pass a node that has no collider.
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(Lua().L(), bare);
    lua_setglobal(Lua().L(), "bare");
    // The track is nil as well, but the message is about the collider.
    EXPECT_NE(Error("GameRacingStaticFunction.AddCar(bare, nil, 0, 0, 0)").find("box collider"),
              std::string::npos);
}

TEST_F(SceneLibrariesTest, RemovingAnItemsColliderStopsItsReports) {
    auto coin = Make("Coin");
    G::AddItem(coin, 1, false, nullptr, 0, 0, 10, 0, 0, 0);
    G::RemoveItemCollider(coin);
    // Removal takes two stages: the collider is disabled at once, which ends its reports, and the
    // component itself is gone only after the next frame.
    EXPECT_FALSE(coin->GetComponent<physics::BoxCollider>()->enabled());
    Step();
    EXPECT_FALSE(coin->GetComponent<physics::BoxCollider>());
    EXPECT_FLOAT_EQ(G::GetObjectLength(coin), 0) << "no renderers";
}

TEST_F(SceneLibrariesTest, TheMinimapAreaMapsCornersAndCentre) {
    auto n = Make("Map");
    n->setPosition({10, 0, 20});
    auto map = n->AddComponent<MapAreaControl>();
    map->cellSize = {100, 50};
    map->offset = {5, 0, -5};
    // Node position plus offset: 10 + 5 and 20 - 5. This is the middle of the area, not a corner.
    EXPECT_EQ(map->CellPoint(), Vector3(15, 0, 15));
    // Half of the 100 by 50 area from the centre: 15 - 50 = -35 in x and 15 + 25 = 40 in z. The
    // top is the side with the larger z, so the second rate grows as z falls.
    EXPECT_EQ(map->LeftTopPoint(), Vector3(-35, 0, 40));
    EXPECT_EQ(map->RightDownPoint(), Vector3(65, 0, -10));
    EXPECT_EQ(map->GetMapRate(-35, 0, 40), Vector2(0, 0));
    EXPECT_EQ(map->GetMapRate(65, 0, -10), Vector2(1, 1));
    // The height of 3 plays no part. The rates are (15 + 35) / 100 and (40 - 15) / 50, both 0.5.
    EXPECT_EQ(map->GetMapRate(15, 3, 15), Vector2(0.5f, 0.5f));
    // The rate times the cell size: 0.5 * 100 and 0.5 * 50.
    EXPECT_EQ(map->GetMapPosByVet3(15, 0, 15), Vector2(50, 25));
}

TEST_F(SceneLibrariesTest, ContentPlacesTheAreaTheLoginSkeletonsAndTheItems) {
    RegisterScriptSurface();
    // The two skeleton fields use different kinds of reference, one a path from the root and the
    // other a node id. Both point at children listed after the component, so they cannot be
    // resolved while the fields are being read in order.
    auto roots = reflect::ContentLoader::InstantiateText(R"({"nodes": [
        {"name": "Map", "position": [10, 0, 20], "components": [{"type": "MapAreaControl",
            "fields": {"cellSize": [100, 50], "offset": [5, 0, -5], "testPos": [1, 2, 3]}}]},
        {"name": "Login", "components": [{"type": "LoginSkeletal",
            "fields": {"skeletonAnimation1": {"ref": "Login/Left"}, "skeletonAnimation2": {"refId": "right"}}}],
         "children": [
            {"name": "Left", "components": [{"type": "SkeletonAnimation", "fields": {"timeScale": 0.5}}]},
            {"name": "Right", "id": "right", "components": [{"type": "SkeletonAnimation"}]}]},
        {"name": "Coin", "components": [
            {"type": "GameRacingItemBehaviour", "fields": {"_itemKey": 7, "_isObstacle": true}},
            {"type": "GameDropItem", "fields": {"_itemKey": 3}}]}]})",
                                                         "minimap.json");
    for (auto& root : roots) nodes_.push_back(root);
    // Stops the test here if a root is absent, since the code below indexes all three.
    ASSERT_EQ(roots.size(), 3u);
    auto map = roots[0]->GetComponent<MapAreaControl>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->testPos, Vector3(1, 2, 3));
    EXPECT_EQ(map->GetMapRate(-35, 0, 40), Vector2(0, 0));
    EXPECT_EQ(map->GetMapRate(65, 0, -10), Vector2(1, 1));

    auto login = roots[1]->GetComponent<LoginSkeletal>();
    ASSERT_TRUE(login);
    ASSERT_TRUE(login->skeletonAnimation1);
    EXPECT_EQ(login->skeletonAnimation1->node()->name(), "Left");
    // Only the left skeleton was given a time scale, so this also tells the two apart.
    EXPECT_FLOAT_EQ(login->skeletonAnimation1->timeScale, 0.5f);
    ASSERT_TRUE(login->skeletonAnimation2);
    EXPECT_EQ(login->skeletonAnimation2->node()->name(), "Right");

    auto item = roots[2]->GetComponent<GameRacingItemBehaviour>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemKey(), 7);
    EXPECT_TRUE(item->IsObstacle());
    // Both components sit on one node and each keeps its own key, 7 and 3, although the field has
    // the same name.
    EXPECT_EQ(roots[2]->GetComponent<GameDropItem>()->ItemKey(), 3);

    // A skeleton reference to a node without a skeleton fails the file at its place.
    try {
        reflect::ContentLoader::InstantiateText(R"({"nodes": [{"name": "Login", "components": [
            {"type": "LoginSkeletal", "fields": {"skeletonAnimation1": {"ref": "Login"}}}]}]})",
                                                "badlogin.json");
        // Reached only when loading did not throw.
        ADD_FAILURE() << "loaded";
    } catch (const reflect::ContentError& e) {
        // The message carries the file name and the path to the field, so that an author can find
        // the bad entry in the content.
        EXPECT_NE(std::string(e.what()).find("badlogin.json: nodes[0].components[0].fields.skeletonAnimation1"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(SceneLibrariesTest, SceneQualitySwitchesTheLowDetailModels) {
    auto root = Make("Root");
    // The tree is Root, StaticModel, Low, with H and L side by side at the bottom. Only the root
    // is recorded for cleanup.
    auto low = engine::Node::Create("Low", engine::Node::Create("StaticModel", root));
    auto h = engine::Node::Create("H", low);
    auto l = engine::Node::Create("L", low);
    // Exactly one of the two models is active: L at quality 1, H at 3 and still at 5.
    SceneEffectControlLua::SetSceneQuality(root, 1);
    EXPECT_TRUE(l->activeSelf());
    EXPECT_FALSE(h->activeSelf());
    SceneEffectControlLua::SetSceneQuality(root, 3);
    EXPECT_FALSE(l->activeSelf());
    EXPECT_TRUE(h->activeSelf());
    SceneEffectControlLua::SetSceneQuality(root, 5);
    EXPECT_TRUE(h->activeSelf());
    // A null root is ignored without an error.
    SceneEffectControlLua::SetSceneQuality(nullptr, 2);

    // Each value is set to the opposite of what the reset writes, so that every check sees a real
    // change. These values are global to all shaders.
    render::Shader::SetGlobalFloat("_RimLight", 0);
    render::Shader::SetGlobalFloat("_Mirro", 1);
    render::Shader::EnableKeyword("_ENVCOLORSCARLET_ON");
    Run("SceneEffectControlLua.ResetGlobal()");
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_RimLight"), 1);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_Mirro"), 0);
    EXPECT_FALSE(render::Shader::IsKeywordEnabled("_ENVCOLORSCARLET_ON"));
}

TEST_F(SceneLibrariesTest, LoginAnimationsSwitchAFrameLater) {
    auto asset = skeletal::SkeletonDataAsset::FromJson(
        R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 2.0}, "wave": {"duration": 0.5}}})",
        "login.skel.json");
    ASSERT_TRUE(asset);
    auto skeleton = skeletal::SkeletonAnimation::NewSkeletonAnimationNode(asset);
    nodes_.push_back(skeleton->nodeShared());
    auto login = Make("Login")->AddComponent<LoginSkeletal>();
    login->skeletonAnimation1 = skeleton;
    EXPECT_FLOAT_EQ(login->GetDuration1("idle"), 2.0f);
    // Asking for the length of an unknown animation throws, whereas switching to one does not.
    EXPECT_THROW(login->GetDuration1("run"), std::runtime_error);
    EXPECT_THROW(login->GetDuration2("idle"), std::runtime_error) << "no second skeleton";

    login->SwitchAnimation1("idle", true);
    // Track 0 stays empty until the frame runs, so code that reads the entry straight after the
    // call finds none.
    EXPECT_FALSE(skeleton->state()->GetCurrent(0)) << "one frame later";
    Step();
    auto entry = skeleton->state()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->loop());
    // The same animation again: the entry stays and only its loop flag changes.
    login->SwitchAnimation1("idle", false);
    Step();
    // The identical entry object is kept, so the animation is not started afresh; a different
    // name, as below, gets a new entry.
    EXPECT_EQ(skeleton->state()->GetCurrent(0), entry);
    EXPECT_FALSE(entry->loop());
    login->SwitchAnimation1("wave", false);
    Step();
    EXPECT_NE(skeleton->state()->GetCurrent(0), entry);
    login->SwitchAnimation1("missing", true);
    Step();
    EXPECT_FALSE(skeleton->state()->GetCurrent(0)) << "an unknown name empties the track";
}

}  // namespace
}  // namespace stalwyn::test
