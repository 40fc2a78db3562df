// Environment-light presets: choosing one by id, replacing the main-light rig, the camera's layer
// bits and the floor materials.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "environment/light/EnvLightLua.h"
#include "environment/light/SceneEnvLightController.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/pipeline/Camera.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "support/EngineFixture.h"
#include "../EnvTestSupport.h"

namespace stalwyn::test {
namespace {

using environment::SceneEnvLightConfig;
using environment::SceneEnvLightController;

// These numbers serve both as the layers that get names in SetUp and as bit positions in the
// camera's mask: 20 is 0x100000 and 21 is 0x200000.
constexpr int kGround = 20;
constexpr int kScene = 21;

// Provides a tagged main camera, the nodes Root/Light/MixedLight and an empty preset list. A test
// adds the children it needs under MixedLight, fills the list, and then calls Controller() to put
// the component on that node.
class SceneEnvLightControllerTest : public EngineTest {
protected:
    // The layers are named here so that they are in place before a test adds the controller, which
    // reads them by name. The old names are stored first, because setting the new ones overwrites
    // them.
    void SetUp() override {
        EngineTest::SetUp();
        oldGround_ = engine::LayerMask::LayerToName(kGround);
        oldScene_ = engine::LayerMask::LayerToName(kScene);
        engine::LayerMask::SetLayerName(kGround, "Ground");
        engine::LayerMask::SetLayerName(kScene, "Scene");
        cameraNode_ = engine::Node::Create("MainCamera");
        cameraNode_->setTag("MainCamera");
        camera_ = cameraNode_->AddComponent<engine::Camera>();
        root_ = engine::Node::Create("Root");
        auto light = engine::Node::Create("Light");
        light->SetParent(root_);
        mixed_ = engine::Node::Create("MixedLight");
        mixed_->SetParent(light);
        config_ = std::make_shared<SceneEnvLightConfig>();
    }
    // Gives the layers their old names back so that later tests in the process do not see "Ground"
    // and "Scene" on them.
    void TearDown() override {
        engine::LayerMask::SetLayerName(kGround, oldGround_);
        engine::LayerMask::SetLayerName(kScene, oldScene_);
        EngineTest::TearDown();
    }

    // Adds a node directly under MixedLight, among the children the controller keeps or removes
    // when a preset is applied.
    std::shared_ptr<engine::Node> Child(const std::string& name) {
        auto n = engine::Node::Create(name);
        n->SetParent(mixed_);
        return n;
    }
    // Nodes the controller should pick up, such as "PlayerLight", are created before this call,
    // since the tests expect them found as soon as it returns. The list is assigned after the
    // component is added, so nothing done during the adding can use it.
    std::shared_ptr<SceneEnvLightController> Controller() {
        auto c = mixed_->AddComponent<SceneEnvLightController>();
        c->config = config_;
        return c;
    }
    // Sets just the two texts; the hide flags, the rig and the floor materials stay at their
    // defaults until a test changes them.
    static SceneEnvLightConfig::EnvSetting Setting(std::string id, std::string comment) {
        SceneEnvLightConfig::EnvSetting s;
        s.id = std::move(id);
        s.comment = std::move(comment);
        return s;
    }

    std::string oldGround_, oldScene_;
    std::shared_ptr<engine::Node> cameraNode_, root_, mixed_;
    std::shared_ptr<engine::Camera> camera_;
    // Controller() hands over this same pointer, so a test can detach the list and attach it again
    // without building a new one.
    std::shared_ptr<SceneEnvLightConfig> config_;
};

// No preset is applied and no frame runs between adding the component and the checks, so all three
// values have to be resolved while it is added.
TEST_F(SceneEnvLightControllerTest, TheLayersComeFromTheirNamesAndThePlayerLightFromTheNode) {
    auto player = Child("PlayerLight");
    auto c = Controller();
    EXPECT_EQ(c->groundLayer, kGround);
    EXPECT_EQ(c->sceneLayer, kScene);
    EXPECT_EQ(c->playerLightTransform, player);
}

TEST_F(SceneEnvLightControllerTest, AnIdAppliesOnceAndAnUnknownOneWarnsButIsSelected) {
    config_->settings = {Setting("day", "Day")};
    auto c = Controller();
    // Keeps the controller from applying a preset on its own, so the calls below account for each
    // line counted.
    c->autoApplyOnStart = false;
    ConsoleLines log;
    struct Case {
        // The two counts are running totals over the rows, not counts per row. The second "day"
        // row expects applied to stay at 1, which is how it shows that the repeat did nothing.
        std::string id;
        std::string selected;
        int warnings, applied;
    };
    const Case cases[] = {
        {"", "", 0, 0},          // an empty id does nothing
        {"day", "day", 0, 1},    // a preset applies
        {"day", "day", 0, 1},    // the selected one again does nothing
        {"dusk", "dusk", 1, 1},  // no such preset: warned, still selected
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        c->ApplyById(k.id);
        EXPECT_EQ(c->selectedId, k.selected);
        EXPECT_EQ(log.Count(engine::LogType::Warning, "未找到 ID=dusk 的环境配置"), k.warnings);
        EXPECT_EQ(log.Count(engine::LogType::Log, "已应用环境配置：Day (day)"), k.applied);
    }
    // "dusk" is still selected here. Without a list the controller warns about the missing list
    // instead of looking up the id, and the list of ids comes back empty.
    c->config = nullptr;
    c->ApplySelectedConfig();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "未绑定 SceneEnvLightConfig"), 1);
    ASSERT_EQ(c->GetAllConfigIds().size(), 0u);
    c->config = config_;
    const auto ids = c->GetAllConfigIds();
    ASSERT_EQ(ids.size(), 1u);
    // Each entry pairs a label with the id. The label is the comment followed by the id in
    // brackets, so "Day" and "day" give "Day (day)".
    EXPECT_EQ(ids[0].first, "Day (day)");
    EXPECT_EQ(ids[0].second, "day");
}

TEST_F(SceneEnvLightControllerTest, HidingTheGroundClearsItsBitAndDestroyingTheControllerSetsBoth) {
    auto s = Setting("night", "Night");
    s.hideGround = true;
    s.hideScene = false;
    config_->settings = {s};
    // All bits start set except the scene's, opposite to what the preset asks for. Applying it
    // must then both clear a bit, ground from 1 to 0, and set one, scene from 0 to 1.
    camera_->cullingMask = ~(1 << kScene);
    auto c = Controller();
    c->ApplyById("night");
    EXPECT_EQ(camera_->cullingMask & (1 << kGround), 0);
    EXPECT_NE(camera_->cullingMask & (1 << kScene), 0);
    EXPECT_NE(camera_->cullingMask & 1, 0);  // other layers untouched

    // Destroyed at once, so the mask can be checked without running a frame. The ground bit comes
    // back although the preset still in force hides the ground.
    engine::Object::DestroyImmediate(c);
    EXPECT_NE(camera_->cullingMask & (1 << kGround), 0);
    EXPECT_NE(camera_->cullingMask & (1 << kScene), 0);
}

// Two materials meet three renderers. Indices 0 and 1 get theirs, while index 2 has no counterpart
// and keeps the old one.
TEST_F(SceneEnvLightControllerTest, OnlyFloorRenderersWithAMaterialOfTheSameIndexChange) {
    auto s = Setting("night", "Night");
    s.floorMaterials = {std::make_shared<render::Material>("A"), std::make_shared<render::Material>("B")};
    config_->settings = {s};
    auto c = Controller();
    auto old = std::make_shared<render::Material>("Old");
    for (int i = 0; i < 3; ++i) {
        auto r = Child("Floor" + std::to_string(i))->AddComponent<render::MeshRenderer>();
        r->setSharedMaterial(old);
        c->floorRenderers.push_back(r);
        // The floor nodes sit under MixedLight, where applying a preset clears out children, so
        // they are listed to be kept.
        c->keepChildren.push_back(engine::Node::Ptr(r->node()->shared()));
    }
    c->ApplyById("night");
    // Compares pointers: the renderer must hold the preset's own material object, not a copy of
    // it.
    EXPECT_EQ(c->floorRenderers[0]->sharedMaterial(), s.floorMaterials[0]);
    EXPECT_EQ(c->floorRenderers[1]->sharedMaterial(), s.floorMaterials[1]);
    EXPECT_EQ(c->floorRenderers[2]->sharedMaterial(), old);
}

TEST_F(SceneEnvLightControllerTest, APresetReplacesTheRigAndItsMainLightFollowsThePlayerLight) {
    // The four children cover the cases: two are listed to be kept, one is listed for removal, and
    // the old main light is in neither list but must go as well.
    auto player = Child("PlayerLight");
    auto kept = Child("Kept");
    auto listed = Child("Listed");
    auto oldMain = Child("MaInLight");
    rendering::RegisterLightAddtiveComponentType();  // the rendering layer's part of the scene data
    auto s = Setting("night", "Night");
    // The tree has a root, "NightRig", with two children. Only the children end up under
    // MixedLight, as the list of names at the end shows.
    s.mainLightTemplate = std::make_shared<pkg::TemplateAsset>(
        "NightRig", reflect::NodeTreePlan::Parse(R"({"nodes": [{"name": "NightRig", "children": [
            {"name": "MaInLight", "position": [0, 5, 0], "components": [{"type": "LightAddtiveComponent"}]},
            {"name": "Fill"}]}]})",
                                                 "NightRig"));
    config_->settings = {s};
    auto c = Controller();
    c->keepChildren = {player, kept};
    c->removeOnReplace = {listed};
    c->ApplyById("night");

    // Within the same frame the path already finds the new main light.
    auto main = root_->Find("Light/MixedLight/MaInLight");
    ASSERT_NE(main, nullptr);
    // The old light has the same name, so finding a node is not enough; it has to be a different
    // one.
    EXPECT_NE(main, oldMain);
    EXPECT_EQ(main->position(), Vector3(0, 5, 0));
    auto additive = main->GetComponent<rendering::LightAddtiveComponent>();
    ASSERT_NE(additive, nullptr);
    // The reference to the player light is weak and has to be locked for the comparison. The
    // template does not set it, so the controller must have filled it in.
    EXPECT_EQ(additive->CharacterLightDir.lock(), player);
    // The replaced nodes are checked after a frame, by which time their destruction has to be
    // complete.
    Step();
    EXPECT_FALSE(oldMain->IsAlive());
    EXPECT_FALSE(listed->IsAlive());
    EXPECT_TRUE(kept->IsAlive());
    std::vector<std::string> names;
    for (const auto& child : mixed_->children()) names.push_back(child->name());
    // Kept children hold their place and the rig's nodes follow them. "MaInLight" comes last
    // although the template lists it before "Fill", so the order of the template is not the order
    // of the children.
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerLight", "Kept", "Fill", "MaInLight"}));
}

TEST_F(SceneEnvLightControllerTest, TheSceneEffectSwitchFindsTheControllerUnderTheRoot) {
    config_->settings = {Setting("day", "Day")};
    auto c = Controller();
    // None of the first three calls may select anything: one has an empty id, one has no root, and
    // one has a root from which the controller's path cannot be found. The last call, with the
    // true root, shows that "day" itself is fine.
    environment::ChangeSceneEnvLight("", root_);
    environment::ChangeSceneEnvLight("day", nullptr);
    environment::ChangeSceneEnvLight("day", mixed_);  // not a scene root: no "Light/MixedLight"
    EXPECT_EQ(c->selectedId, "");
    environment::ChangeSceneEnvLight("day", root_);
    EXPECT_EQ(c->selectedId, "day");
}

}  // namespace
}  // namespace stalwyn::test
