// Environment-light presets as packages carry them: the reader's checks, and the shipped preset
// list driving a scene's controller.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "environment/light/SceneEnvLightController.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/pipeline/Camera.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using environment::SceneEnvLightConfig;
using environment::SceneEnvLightController;

// Opening members of a valid document without its braces, so a row can add, spoil or leave out
// "settings" and still get past the format and version checks.
const std::string kHead = R"("format":"stalwyn-envlight","version":1)";

// Wraps the text of comma-separated presets into a whole document. The text goes in unescaped, so
// each caller supplies valid JSON itself; Doc of one {"id":"a"} puts that preset at settings[0],
// the index the expected errors use.
std::string Doc(const std::string& settings) { return "{" + kHead + R"(,"settings":[)" + settings + "]}"; }

class SceneEnvLightConfigTest : public EngineTest {
protected:
    // The reader refuses a component type it does not know, as the "NoSuchThing" row below shows,
    // so the render types have to be registered before a preset with a "Light" in its rig is
    // parsed.
    void SetUp() override {
        EngineTest::SetUp();
        render::RegisterRenderTypes();  // the rigs hold lights
    }
};

// One parse shows both read values and defaults: the first preset fills in its optional members
// except hideGround, which must then come out false, and the second carries nothing but an id.
TEST_F(SceneEnvLightConfigTest, APresetListReadsItsRigsLayersAndFloorMaterials) {
    const auto config = SceneEnvLightConfig::Parse(
        Doc(R"({"id":"day","comment":"Day","hideScene":true,
                "mainLightTemplate":{"nodes":[{"name":"Rig","children":[{"name":"MaInLight",
                   "components":[{"type":"Light","fields":{"intensity":2}}]}]}]},
                "floorMaterials":[{"name":"Floor","shader":"Ground"},null]},
               {"id":"bare"})"),
        "assets/res/environment/arena");
    EXPECT_EQ(config->name(), "arena");  // named after the location without a "name"
    // Stops here on a wrong count, because the lines below index both presets.
    ASSERT_EQ(config->settings.size(), 2u);
    const auto& day = config->settings[0];
    EXPECT_EQ(day.id, "day");
    EXPECT_EQ(day.comment, "Day");
    EXPECT_FALSE(day.hideGround);
    EXPECT_TRUE(day.hideScene);
    ASSERT_TRUE(day.mainLightTemplate);
    // The preset holds its rig as a template, not as live nodes, so the test has to instantiate it
    // to look inside. The result is the list of root nodes, here the single "Rig", and "MaInLight"
    // is looked up below that root.
    const auto roots = day.mainLightTemplate->Instantiate();
    ASSERT_EQ(roots.size(), 1u);
    auto light = roots[0]->Find("MaInLight");
    ASSERT_TRUE(light && light->GetComponent<render::Light>());
    EXPECT_FLOAT_EQ(light->GetComponent<render::Light>()->intensity, 2.0f);
    // A null in the list keeps its place as an empty pointer instead of being dropped. The
    // position matters, because the controller pairs materials with floor renderers by index.
    ASSERT_EQ(day.floorMaterials.size(), 2u);
    EXPECT_EQ(day.floorMaterials[0]->name(), "Floor");
    EXPECT_FALSE(day.floorMaterials[1]);
    const auto& bare = config->settings[1];
    EXPECT_TRUE(bare.comment.empty());
    EXPECT_FALSE(bare.mainLightTemplate);
    EXPECT_TRUE(bare.floorMaterials.empty());
}

// Each row pairs a faulty text with the start of the message it must raise. The message opens with
// the location given to Parse and goes on with the path to the fault, so a duplicate id in the
// second preset is reported at x.envlight.settings[1].id.
TEST_F(SceneEnvLightConfigTest, BadListsAreRefusedWithThePlaceOfTheFault) {
    // The error is compared as a prefix. The rows for the unknown component and the unknown
    // material key end at the path, which leaves the rest of those messages free to change.
    struct Case {
        std::string text;
        std::string error;
    };
    // Builds 65 presets, "p0" to "p64", one over the limit of 64. The ids differ, so the duplicate
    // check cannot be what refuses the list.
    const std::string many = [] {
        std::string s;
        for (int i = 0; i < 65; ++i) s += (i ? "," : "") + std::string(R"({"id":"p)") + std::to_string(i) + "\"}";
        return s;
    }();
    // Limits are tested just past their edge, such as 129 bytes of id against 128. Some rows also
    // fix the order of the checks: the 257 KiB of spaces must fail for its size and not as bad
    // JSON, and the 30 nested arrays for their depth and not for lacking an object at the top.
    const Case cases[] = {
        {"[]", "x.envlight: expected an object"},
        {R"({"format":"stalwyn-envprofile","version":1,"settings":[]})", "x.envlight.format: expected \"stalwyn-envlight\""},
        {R"({"format":"stalwyn-envlight","version":2,"settings":[]})", "x.envlight.version: expected 1"},
        {"{" + kHead + "}", "x.envlight.settings: missing"},
        {"{" + kHead + R"(,"settings":{}})", "x.envlight.settings: expected an array"},
        {"{" + kHead + R"(,"settings":[],"extra":1})", "x.envlight: unknown key \"extra\""},
        {Doc(R"({"id":"a","colour":1})"), "x.envlight.settings[0]: unknown key \"colour\""},
        {Doc(R"({"comment":"no id"})"), "x.envlight.settings[0].id: missing"},
        {Doc(R"({"id":""})"), "x.envlight.settings[0].id: expected a non-empty text"},
        {Doc(R"({"id":"a\u0001"})"), "x.envlight.settings[0].id: control characters"},
        {Doc(R"({"id":")" + std::string(129, 'a') + "\"}"), "x.envlight.settings[0].id: expected at most 128 bytes"},
        {Doc(R"({"id":"a"},{"id":"a"})"), "x.envlight.settings[1].id: \"a\" is used twice"},
        {Doc(R"({"id":"a","hideGround":1})"), "x.envlight.settings[0].hideGround: expected true or false"},
        {Doc(many), "x.envlight.settings: expected at most 64 presets"},
        {Doc(R"({"id":"a","mainLightTemplate":[]})"), "x.envlight.settings[0].mainLightTemplate: expected a node tree"},
        {Doc(R"({"id":"a","mainLightTemplate":{"nodes":[{"name":"R","components":[{"type":"NoSuchThing"}]}]}})"),
         "x.envlight.settings[0].mainLightTemplate"},
        {Doc(R"({"id":"a","floorMaterials":{}})"), "x.envlight.settings[0].floorMaterials: expected an array"},
        {Doc(R"({"id":"a","floorMaterials":[1]})"), "x.envlight.settings[0].floorMaterials[0]: expected a material"},
        {Doc(R"({"id":"a","floorMaterials":[{"shader":"S","glow":1}]})"), "x.envlight.settings[0].floorMaterials[0]"},
        {Doc(R"({"id":"a","floorMaterials":[)" + std::string(16 * 4, ' ') + R"({},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}]})"),
         "x.envlight.settings[0].floorMaterials: expected at most 16 materials"},
        {std::string(30, '[') + std::string(30, ']'), "x.envlight: nested too deeply"},
        {"{" + kHead, "x.envlight: not valid JSON"},
        {std::string(257 * 1024, ' '), "x.envlight: larger than 256 KiB"},
    };
    for (const auto& row : cases) {
        // Names the row in a failure; the cut at 80 characters keeps the 257 KiB text out of the
        // output.
        SCOPED_TRACE(row.text.substr(0, 80));
        try {
            SceneEnvLightConfig::Parse(row.text, "x.envlight");
            // Reached only when Parse returns. It records the failure without leaving the loop, so
            // the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with(row.error)) << what;
        }
    }
}

// The preset list shipped in package "Main", driving a controller on "Light/MixedLight".
TEST_F(SceneEnvLightConfigTest, TheShippedPresetListSwapsTheRigTheLayersAndTheFloor) {
    // The layer names are reached through static calls and outlive this test, so the old ones are
    // kept and put back at the end. The new ones are set before the controller is added, since it
    // takes its ground and scene layers from these names.
    constexpr int kGround = 20, kScene = 21;
    const std::string oldGround = engine::LayerMask::LayerToName(kGround);
    const std::string oldScene = engine::LayerMask::LayerToName(kScene);
    engine::LayerMask::SetLayerName(kGround, "Ground");
    engine::LayerMask::SetLayerName(kScene, "Scene");
    const std::string file =
        std::string(STALWYN_SOURCE_DIR) + "/content/packsrc/Main/assets/res/environment/scenelight.envlight";
    // Binary mode hands Parse the bytes as they are stored, without line-ending translation on
    // platforms that do it.
    std::ifstream in(file, std::ios::binary);
    // The {} stands for the end-of-stream iterator, so the whole file is read.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto config = SceneEnvLightConfig::Parse(text, "assets/res/environment/scenelight");
    // The location ends in lower-case "scenelight", so this spelling can only come from the list's
    // own name, which wins over the location.
    EXPECT_EQ(config->name(), "SceneLight");

    // The controller is given no reference to this camera, yet the camera's mask is what the
    // checks below read.
    auto cameraNode = engine::Node::Create("MainCamera");
    cameraNode->setTag("MainCamera");
    auto camera = cameraNode->AddComponent<engine::Camera>();
    // Root, Light and MixedLight form the path "Light/MixedLight/MaInLight" that is looked up from
    // the root after each preset.
    auto root = engine::Node::Create("Root");
    auto lightNode = engine::Node::Create("Light");
    lightNode->SetParent(root);
    auto mixed = engine::Node::Create("MixedLight");
    mixed->SetParent(lightNode);
    auto floor = engine::Node::Create("Floor")->AddComponent<render::MeshRenderer>();
    auto c = mixed->AddComponent<SceneEnvLightController>();
    c->config = config;
    c->floorRenderers = {floor};

    struct Case {
        const char* id;
        float intensity;  // of "Light/MixedLight/MaInLight"; 0: no rig
        size_t children;
        bool ground, scene;
        const char* floor;
    };
    // The rows run in this order on one controller, and each starts from what the last one left.
    // "empty" expects "FloorNight" because "night" put it there.
    const Case cases[] = {
        {"day", 1.2f, 2, true, true, "FloorDay"},
        {"night", 0.3f, 1, false, true, "FloorNight"},
        {"empty", 0.0f, 0, true, false, "FloorNight"},  // no materials: the floor keeps its own
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        c->ApplyById(k.id);
        // A frame passes before the children are counted, so that the nodes of the replaced rig
        // are gone.
        Step();
        EXPECT_EQ(mixed->children().size(), k.children);
        auto main = root->Find("Light/MixedLight/MaInLight");
        if (k.intensity > 0) {
            ASSERT_TRUE(main && main->GetComponent<render::Light>());
            EXPECT_FLOAT_EQ(main->GetComponent<render::Light>()->intensity, k.intensity);
        } else {
            // A preset without a rig must still take the previous one away, so the path finds
            // nothing.
            EXPECT_FALSE(main);
        }
        // The mask has one bit per layer, and a set bit means the layer is drawn: layer 20 is 1 <<
        // 20 = 0x100000. The row's flags are therefore the opposite of the preset's hide flags.
        EXPECT_EQ((camera->cullingMask & (1 << kGround)) != 0, k.ground);
        EXPECT_EQ((camera->cullingMask & (1 << kScene)) != 0, k.scene);
        ASSERT_TRUE(floor->sharedMaterial());
        EXPECT_EQ(floor->sharedMaterial()->name(), k.floor);
    }
    engine::LayerMask::SetLayerName(kGround, oldGround);
    engine::LayerMask::SetLayerName(kScene, oldScene);
}

}  // namespace
}  // namespace stalwyn::test
