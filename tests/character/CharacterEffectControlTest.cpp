// Binding characters to an effect's material controller: what is backed up, the count of users,
// the blacklist, and putting the materials back.
#include <gtest/gtest.h>

#include "character/CharacterEffectControl.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using render::Material;

std::shared_ptr<Material> CharacterMaterial(const char* name) {
    auto material = std::make_shared<Material>("Character/Toon", name);
    material->SetColor("_ToonLightColor", Color{1, 1, 1, 1});
    material->SetFloat("_DissolveFactor", 0.0f);
    material->SetFloat("_FXAdditionalLight", 0.0f);
    material->renderQueue = 2000;
    return material;
}

// What an effect does to a bound character's material while it runs.
void ApplyEffect(Material& material) {
    material.SetFloat("_DissolveFactor", 0.8f);
    material.SetFloat("_FXAdditionalLight", 1.0f);
    material.SetFloat("_UseDamagedColor", 1.0f);
    material.EnableKeyword("_FXADDITIONALLIGHT_ON");
    material.EnableKeyword("_CHARACTERDEPTHFOG_ON");
    material.setShader("Character/ToonFX");
    material.renderQueue = 3000;
}

class CharacterEffectControlTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hero = Node::Create("Hero");
        body = CharacterMaterial("Body");
        hair = CharacterMaterial("Hair");
        prop = std::make_shared<Material>("Unlit", "Prop");
        prop->SetFloat("_Cutoff", 0.5f);
        Node::Create("Body", hero)->AddComponent<render::SkinnedMeshRenderer>()->sharedMaterials = {
            body, nullptr};
        Node::Create("Body_hair_01", hero)->AddComponent<render::MeshRenderer>()->sharedMaterials =
            {hair};
        Node::Create("Prop", hero)->AddComponent<render::MeshRenderer>()->sharedMaterials = {prop};
        auto hidden = Node::Create("Hidden", hero);
        hidden->AddComponent<render::MeshRenderer>()->sharedMaterials = {CharacterMaterial("H")};
        hidden->SetActive(false);
        control = Node::Create("OwnEffect")->AddComponent<CharacterEffectControl>();
    }
    Node::Ptr hero;
    std::shared_ptr<Material> body, hair, prop;
    std::shared_ptr<CharacterEffectControl> control;
};

TEST_F(CharacterEffectControlTest, BindsTheActiveRenderersAndBacksUpControllableSlots) {
    control->AddCharacter(hero);
    const auto* container = control->FindContainer(hero.get());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->_count, 1);
    EXPECT_EQ(container->propFlags, CharacterEffectControl::kAllGroups);
    ASSERT_EQ(container->renderDatas.size(), 3u);  // the inactive one is not bound
    const auto& bodyData = container->renderDatas[0];
    ASSERT_EQ(bodyData.MaterialDatas.size(), 2u);
    EXPECT_TRUE(bodyData.MaterialDatas[0].CtrlAble);
    EXPECT_FALSE(bodyData.MaterialDatas[1].CtrlAble);  // empty slot
    EXPECT_FALSE(container->renderDatas[2].MaterialDatas[0].CtrlAble);
    EXPECT_EQ(bodyData.MaterialDatas[0].backup->GetFloat("_DissolveFactor"), 0.0f);
}

TEST_F(CharacterEffectControlTest, ClearingPutsBackWhatTheBindingBackedUpAndForgetsAll) {
    control->AddCharacter(hero);
    ApplyEffect(*body);
    ApplyEffect(*prop);
    control->ClearAllCharacter();
    EXPECT_EQ(control->characterCount(), 0u);
    EXPECT_EQ(body->GetFloat("_DissolveFactor"), 0.0f);
    EXPECT_EQ(body->GetFloat("_FXAdditionalLight"), 0.0f);
    EXPECT_EQ(body->GetFloat("_UseDamagedColor"), 0.0f);
    EXPECT_FALSE(body->IsKeywordEnabled("_FXADDITIONALLIGHT_ON"));
    EXPECT_EQ(body->shader(), "Character/Toon");
    EXPECT_EQ(body->renderQueue, 2000);
    // Depth fog keeps what the effect left; it has no backup.
    EXPECT_TRUE(body->IsKeywordEnabled("_CHARACTERDEPTHFOG_ON"));
    // Never the controller's to touch.
    EXPECT_EQ(prop->GetFloat("_DissolveFactor"), 0.8f);
    EXPECT_EQ(prop->renderQueue, 3000);
    // Nothing left to restore a second time.
    ApplyEffect(*body);
    control->ClearAllCharacter();
    EXPECT_EQ(body->GetFloat("_DissolveFactor"), 0.8f);
}

TEST_F(CharacterEffectControlTest, ASecondBindingOnlyCountsAndKeepsTheFirstBackup) {
    control->AddCharacter(hero);
    ApplyEffect(*body);
    control->AddCharacter(hero, {"body"});
    const auto* container = control->FindContainer(hero.get());
    EXPECT_EQ(container->_count, 2);
    EXPECT_EQ(container->renderDatas[0].propFlags, CharacterEffectControl::kAllGroups);
    control->ClearAllCharacter();
    EXPECT_EQ(body->GetFloat("_DissolveFactor"), 0.0f);
}

struct BlacklistCase {
    const char* name;
    std::vector<std::string> blacklist;
    uint32_t bodyFlags, hairFlags;
};

class Blacklists : public CharacterEffectControlTest,
                   public ::testing::WithParamInterface<BlacklistCase> {};

TEST_P(Blacklists, ReduceTheGroupsOfMatchingRenderers) {
    const BlacklistCase& c = GetParam();
    control->AddCharacter(hero, c.blacklist);
    const auto* container = control->FindContainer(hero.get());
    EXPECT_EQ(container->renderDatas[0].propFlags, c.bodyFlags);
    EXPECT_EQ(container->renderDatas[1].propFlags, c.hairFlags);
}

constexpr uint32_t kAll = CharacterEffectControl::kAllGroups;
constexpr uint32_t kFew = CharacterEffectControl::kBlacklistedGroups;
INSTANTIATE_TEST_SUITE_P(Table, Blacklists,
                         ::testing::Values(BlacklistCase{"None", {}, kAll, kAll},
                                           BlacklistCase{
                                               "CaseBlindSubstring", {"Hair"}, kAll, kFew},
                                           BlacklistCase{"AnyEntry", {"x", "HAIR"}, kAll, kFew},
                                           BlacklistCase{"AnywhereInTheName", {"BODY"}, kFew, kFew},
                                           BlacklistCase{"EmptyEntryMatchesAll", {""}, kFew, kFew}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterEffectControlTest, ABlacklistedRendererGetsOnlyItsFewGroupsBack) {
    control->AddCharacter(hero, {"hair"});
    ApplyEffect(*hair);
    control->ClearAllCharacter();
    EXPECT_EQ(hair->renderQueue, 2000);
    EXPECT_EQ(hair->GetFloat("_FXAdditionalLight"), 0.0f);
    EXPECT_FALSE(hair->IsKeywordEnabled("_FXADDITIONALLIGHT_ON"));
    EXPECT_EQ(hair->GetFloat("_UseDamagedColor"), 0.0f);
    EXPECT_EQ(hair->GetFloat("_DissolveFactor"), 0.8f);
    EXPECT_EQ(hair->shader(), "Character/ToonFX");
}

TEST_F(CharacterEffectControlTest, ControllableMaterialsAreTheCharacterShaders) {
    struct Case {
        std::vector<const char*> properties;
        bool controllable;
    };
    const Case cases[] = {{{}, false},
                          {{"_UseFresnelLight"}, false},
                          {{"_UseFresnelLight", "_UseCoatTex"}, true},
                          {{"_ToonLightColor"}, true},
                          {{"_RimDiffuseCorrect"}, true},
                          {{"_EnabelFresnelLine"}, true},
                          {{"_DamagedIntensity"}, true},
                          {{"_UseEmissive"}, true}};
    EXPECT_FALSE(CharacterEffectControl::IsCtrlAbleMat(nullptr));
    for (const auto& c : cases) {
        Material material;
        for (const char* p : c.properties) material.SetFloat(p, 1.0f);
        EXPECT_EQ(CharacterEffectControl::IsCtrlAbleMat(&material), c.controllable)
            << (c.properties.empty() ? "none" : c.properties.back());
    }
}

TEST_F(CharacterEffectControlTest, NullNodesAndDestroyedRenderersAreSkipped) {
    control->AddCharacter(nullptr);
    EXPECT_EQ(control->characterCount(), 0u);
    control->AddCharacter(hero);
    ApplyEffect(*body);
    engine::Object::DestroyImmediate(hero->Find("Body"));
    control->ClearAllCharacter();
    EXPECT_EQ(body->GetFloat("_DissolveFactor"), 0.8f);
    EXPECT_EQ(control->characterCount(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
