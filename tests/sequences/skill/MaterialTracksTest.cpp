// The material tracks on a character: groups bound to a renderer's own material instances by
// node name and material-name prefix, curves written at the clip's normalised time, the values
// from before the clip put back at its end; whole material slots swapped by renderer path and
// given back; and the editor's property presets.
#include "platform/render/MeshRenderer.h"
#include "platform/timeline/TimelineAsset.h"
#include "sequences/skill/MaterialAnimationTrack.h"
#include "sequences/skill/MaterialOverrideTrack.h"
#include "SkillTrackFixture.h"

namespace stalwyn::test {
namespace {

using render::Material;

std::shared_ptr<Material> Skin(const char* name) {
    auto m = std::make_shared<Material>("Stalwyn/Character", name);
    m->SetFloat("_Glow", 0.25f);
    m->SetColor("_Rim", Color{0.1f, 0.2f, 0.3f, 1});
    m->SetVector("_Wave", Vector4(9, 9, 9, 9));
    return m;
}

class MaterialTracksTest : public SkillTrackTest {
protected:
    void SetUp() override {
        SkillTrackTest::SetUp();
        hero = Make("Hero");
        body = Make("Body", hero)->AddComponent<render::MeshRenderer>();
        body->sharedMaterials = {Skin("Face_Body"), Skin("Body_Skin")};
        shared = body->sharedMaterials;
        cloak = Make("Cloak", hero)->AddComponent<render::MeshRenderer>();
        cloak->sharedMaterials = {Skin("Cloak")};
    }
    std::shared_ptr<Material> Instance(size_t i) { return body->materials()[i]; }

    std::shared_ptr<engine::Node> hero;
    std::shared_ptr<render::MeshRenderer> body, cloak;
    std::vector<std::shared_ptr<Material>> shared;
};

// _Glow from 0 to 1 and _Rim's r from 0 to 2 over the clip, on the material beginning with
// "Body" of the "Body" renderer.
constexpr const char* kAnimation = R"([{"start": 1, "duration": 2, "asset": {"Groups": [
    {"TargetRendererName": "Body", "TargetMaterialName": "Body", "Properties": [
        {"PropertyName": "_Glow", "Curves": [[[0, 0, 1, 1], [1, 1, 1, 1]]]},
        {"PropertyName": "_Rim", "ValueType": "Color", "Curves": [[[0, 0, 2, 2], [1, 2, 2, 2]], null]},
        {"PropertyName": "_Missing", "Curves": [[[0, 5], [1, 5]]]}]}]}}])";

TEST_F(MaterialTracksTest, AGroupAnimatesThePrefixMatchedInstanceAndPutsItBack) {
    Load("MaterialAnimationTrack", kAnimation);
    Bind(hero);
    struct Case {
        double t;
        float glow, rimR;
    } cases[] = {{1.5, 0.25f, 0.5f}, {2.0, 0.5f, 1.0f}, {1.25, 0.125f, 0.25f}, {2.9, 0.95f, 1.9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        At(c.t);
        EXPECT_NEAR(Instance(1)->GetFloat("_Glow"), c.glow, 1e-4f);
        const Color rim = Instance(1)->GetColor("_Rim");
        EXPECT_NEAR(rim.r, c.rimR, 1e-4f);
        EXPECT_EQ(rim.g, 0.0f);  // missing lanes read 0
        EXPECT_EQ(rim.a, 0.0f);
        EXPECT_EQ(Instance(0)->GetFloat("_Glow"), 0.25f);  // "Face_Body" does not begin with "Body"
        EXPECT_FALSE(Instance(1)->HasProperty("_Missing"));
    }
    At(3.5);  // the end: the values from before the first frame, though scrubbed back and forth
    EXPECT_EQ(Instance(1)->GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(Instance(1)->GetColor("_Rim").g, 0.2f);
    // The shared materials were never written.
    EXPECT_EQ(shared[1]->GetFloat("_Glow"), 0.25f);
    EXPECT_NE(Instance(1), shared[1]);
    EXPECT_EQ(Instance(1)->name(), "Body_Skin (Instance)");
    // A replay neither binds again nor captures again.
    Instance(1)->SetFloat("_Glow", 0.75f);
    At(2.0);
    At(3.5);
    EXPECT_EQ(Instance(1)->GetFloat("_Glow"), 0.25f);
}

TEST_F(MaterialTracksTest, TheLaterGroupWinsAndTheFirstCaptureIsRestored) {
    // Both groups drive _Glow of the first renderer's first material (empty names); the vector
    // group binds the cloak by name.
    Load("MaterialAnimationTrack", R"([{"start": 0, "duration": 1, "asset": {"Groups": [
        {"Properties": [{"PropertyName": "_Glow", "Curves": [[[0, 3], [1, 3]]]}]},
        {"Properties": [{"PropertyName": "_Glow", "Curves": [[[0, 4], [1, 4]]]}]},
        {"TargetRendererName": "Cloak", "Properties": [{"PropertyName": "_Wave", "ValueType": "Vector4",
            "Curves": [[[0, 1], [1, 1]], [[0, 2], [1, 2]], [[0, 3], [1, 3]], [[0, 4], [1, 4]]]}]},
        {"TargetRendererName": "Nobody", "Properties": [{"PropertyName": "_Glow", "Curves": [[[0, 8], [1, 8]]]}]}]}}])");
    Bind(hero);
    At(0.5);
    EXPECT_EQ(Instance(0)->GetFloat("_Glow"), 4.0f);
    EXPECT_EQ(cloak->materials()[0]->GetVector("_Wave"), Vector4(1, 2, 3, 4));
    At(1.5);
    EXPECT_EQ(Instance(0)->GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(cloak->materials()[0]->GetVector("_Wave"), Vector4(9, 9, 9, 9));
    auto behaviour = std::dynamic_pointer_cast<MaterialAnimationBehaviour>(director->GetClipBehaviour(Track(), 0));
    ASSERT_TRUE(behaviour);
    ASSERT_EQ(behaviour->_bindings.size(), 4u);  // the group without a renderer stays bound to nothing
    EXPECT_FALSE(behaviour->_bindings[3].TargetRenderer.lock());
}

TEST_F(MaterialTracksTest, OnlyTheFirstWeightedClipIsEvaluated) {
    // Two overlapping clips: while both are active the earlier one writes.
    Load("MaterialAnimationTrack", R"([
        {"start": 0, "duration": 2, "asset": {"Groups": [{"Properties": [{"PropertyName": "_Glow", "Curves": [[[0, 1], [1, 1]]]}]}]}},
        {"start": 1, "duration": 2, "asset": {"Groups": [{"Properties": [{"PropertyName": "_Glow", "Curves": [[[0, 2], [1, 2]]]}]}]}}])");
    Bind(hero);
    At(1.5);
    EXPECT_EQ(Instance(0)->GetFloat("_Glow"), 1.0f);
    At(2.5);
    EXPECT_EQ(Instance(0)->GetFloat("_Glow"), 2.0f);
    // Unbound or bound to something other than a node: nothing is written.
    director->ClearGenericBinding(Track());
    Instance(0)->SetFloat("_Glow", 7);
    At(2.6);
    EXPECT_EQ(Instance(0)->GetFloat("_Glow"), 7.0f);
}

TEST_F(MaterialTracksTest, OverridesSwapSlotsByPathAndGiveTheFirstSavedArrayBack) {
    Load("MaterialOverrideTrack", R"([{"start": 1, "asset": {"bindings": [
        {"rendererPath": "Body", "materialIndex": 0, "newMaterial": {"shader": "Stalwyn/Flash", "name": "FlashA"}},
        {"rendererPath": "Body", "materialIndex": 1, "newMaterial": {"shader": "Stalwyn/Flash", "name": "FlashB"}},
        {"rendererPath": "Body", "materialIndex": 2, "newMaterial": {"shader": "Stalwyn/Flash"}},
        {"rendererPath": "Nowhere", "materialIndex": 0},
        {"rendererPath": "Cloak", "materialIndex": 0}]}}])");
    EXPECT_DOUBLE_EQ(Track()->clips[0].duration, 0.5);
    Bind(hero);
    At(0.5);
    EXPECT_EQ(body->sharedMaterials, shared);
    At(1.2);
    ASSERT_EQ(body->sharedMaterials.size(), 2u);  // the index past the end was skipped
    EXPECT_EQ(body->sharedMaterials[0]->name(), "FlashA");
    EXPECT_EQ(body->sharedMaterials[1]->name(), "FlashB");  // on top of the first replacement
    EXPECT_EQ(cloak->sharedMaterials[0], nullptr);          // no material given: the slot is emptied
    At(1.7);
    EXPECT_EQ(body->sharedMaterials, shared);
    EXPECT_EQ(cloak->sharedMaterials[0]->name(), "Cloak");
    // Unbound: nothing to act on.
    director->ClearGenericBinding(Track());
    At(1.2);
    EXPECT_EQ(body->sharedMaterials, shared);
}

TEST_F(MaterialTracksTest, PresetsListTheShadersPropertiesAndNameThemForTheEditor) {
    const auto& base = MaterialPropertyPresets::GetProperties("Drelm/Character/BaseNew_NewStyle2_L1");
    ASSERT_EQ(base.size(), 6u);
    EXPECT_EQ(base[2].PropertyName, "_RoughnessCtrl");
    EXPECT_EQ(base[2].ValueType, MaterialPropertyValueType::Float);
    EXPECT_EQ(MaterialPropertyPresets::GetProperties("Drelm/Character/HairNew_NewStyle").size(), 3u);
    EXPECT_EQ(MaterialPropertyPresets::GetProperties("Drelm/Character/EyeNew_NewStyle2")[0].GetDisplayName(),
              "偏色[_Tint]");
    EXPECT_TRUE(MaterialPropertyPresets::GetProperties("Unknown").empty());
    MaterialPropertyPresetItem bare{"", "_Tint", MaterialPropertyValueType::Color};
    EXPECT_EQ(bare.GetDisplayName(), "_Tint[_Tint]");
    EXPECT_EQ(MaterialAnimationClip().ExportLua(), "");
    EXPECT_EQ(MaterialOverrideClip().ExportLua(), "");
}

TEST_F(MaterialTracksTest, BadMaterialDataIsRefusedWithItsPath) {
    struct Case {
        const char* type;
        const char* asset;
        const char* fault;
    } cases[] = {
        {"MaterialAnimationTrack", R"({"Groups": [{"Properties": [{"ValueType": "Colour"}]}]})", "ValueType"},
        {"MaterialAnimationTrack", R"({"Groups": [{"Properties": [{"Curves": [[], [], [], [], []]}]}]})", "Curves"},
        {"MaterialAnimationTrack", R"({"Groups": [{"Renderer": "Body"}]})", "unknown key"},
        {"MaterialAnimationTrack", R"({"Groups": {}})", "Groups"},
        {"MaterialOverrideTrack", R"({"bindings": [{"materialIndex": 65}]})", "materialIndex"},
        {"MaterialOverrideTrack", R"({"bindings": [{"newMaterial": {"name": "NoShader"}}]})", "newMaterial"},
        {"MaterialOverrideTrack", R"({"bindings": [{"newMaterial": "Flash"}]})", "newMaterial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        try {
            Load(c.type, std::string(R"([{"start": 0, "duration": 1, "asset": )") + c.asset + "}]");
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
