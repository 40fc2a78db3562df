// The material library: copies that replace shared materials, renderer-instance writes that
// leave the shared assets alone, the effect clock switch and the asynchronous main texture.
#include <gtest/gtest.h>

#include <fstream>

#include "LibsTestSupport.h"
#include "assets/AssetsTestSupport.h"
#include "lua/libs/material/MaterialStaticFunctions.h"
#include "platform/engine/Texture2D.h"
#include "platform/eventsystem/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Shader.h"
#include "lua/libs/effect/EffectTime.h"

namespace stalwyn::test {
namespace {

using M = MaterialStaticFunctions;

std::shared_ptr<render::Material> Mat(const std::string& name) {
    return std::make_shared<render::Material>("Drelm/Effect", name);
}

class MaterialStaticFunctionsTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        root = engine::Node::Create("Effect");
        mesh = root->AddComponent<render::MeshRenderer>();
        hidden = engine::Node::Create("Hidden", root);
        hidden->AddComponent<render::MeshRenderer>()->setSharedMaterial(Mat("hidden"));
        hidden->SetActive(false);
    }
    void TearDown() override {
        EffectTime::needUpdate = true;
        LibsTest::TearDown();
    }
    std::shared_ptr<engine::Node> root, hidden;
    std::shared_ptr<render::MeshRenderer> mesh;
};

TEST_F(MaterialStaticFunctionsTest, ImageMaterialIsTheOneSetOnTheImage) {
    auto image = engine::Node::Create("Icon")->AddComponent<eventsystem::Image>();
    EXPECT_EQ(M::GetImageMaterial(image), nullptr);
    auto material = Mat("icon");
    image->setMaterial(material);
    EXPECT_EQ(M::GetImageMaterial(image), material);
    EXPECT_EQ(M::GetImageMaterial(nullptr), nullptr);
    Run("assert(MaterialStaticFunctions.GetImageMaterial(nil) == nil)");
}

TEST_F(MaterialStaticFunctionsTest, CopiesReplaceEverySlotWithACopyOfTheFirst) {
    auto first = Mat("first");
    first->SetFloat("_Cutoff", 0.25f);
    mesh->sharedMaterials = {first, Mat("second"), Mat("third")};
    auto copies = M::CopyAndUseMaterialsInChildren(root, false);
    ASSERT_TRUE(copies);
    ASSERT_EQ(copies->size(), 1u);  // the inactive child is skipped
    ASSERT_EQ(mesh->sharedMaterials.size(), 1u);
    EXPECT_EQ(mesh->sharedMaterials[0], copies->front());
    EXPECT_NE(copies->front(), first);
    EXPECT_FLOAT_EQ(copies->front()->GetFloat("_Cutoff"), 0.25f);

    EXPECT_EQ(M::CopyAndUseMaterialsInChildren(root, true)->size(), 2u);
    auto bare = engine::Node::Create("Bare");
    EXPECT_FALSE(M::CopyAndUseMaterialsInChildren(bare, true));
    EXPECT_FALSE(M::CopyAndUseParticleSystemRendererMaterialsInChildren(root, true));
}

TEST_F(MaterialStaticFunctionsTest, ParticleCopiesListEachMaterialThenItsTrail) {
    auto a = engine::Node::Create("A", root);
    a->AddComponent<render::ParticleSystemRenderer>()->setSharedMaterial(Mat("a"));
    auto b = engine::Node::Create("B", root);
    auto bRenderer = b->AddComponent<render::ParticleSystemRenderer>();
    bRenderer->setSharedMaterial(Mat("b"));
    auto trail = Mat("trail");
    bRenderer->trailMaterial = trail;
    auto copies = M::CopyAndUseParticleSystemRendererMaterialsInChildren(root, false);
    ASSERT_TRUE(copies);
    ASSERT_EQ(copies->size(), 3u);
    EXPECT_EQ((*copies)[0]->name(), "a");
    EXPECT_EQ((*copies)[1]->name(), "b");
    EXPECT_EQ((*copies)[2]->name(), "trail");
    EXPECT_EQ(bRenderer->trailMaterial, (*copies)[2]);
    EXPECT_NE((*copies)[2], trail);
}

TEST_F(MaterialStaticFunctionsTest, GetListsSharedMaterialsAndSkipsInactiveOnRequest) {
    auto shared = Mat("shared");
    mesh->setSharedMaterial(shared);
    EXPECT_EQ(M::Get(root), shared);
    EXPECT_EQ(M::GetMaterialsInChildren(root, false).size(), 1u);
    EXPECT_EQ(M::GetMaterialsInChildren(root, true).size(), 2u);
    EXPECT_THROW(M::Get(nullptr), std::invalid_argument);
    EXPECT_THROW(M::Get(engine::Node::Create("NoRenderer")), std::invalid_argument);
}

TEST_F(MaterialStaticFunctionsTest, WritesGoToRendererInstancesNotTheSharedAsset) {
    auto shared = Mat("liquid");
    shared->SetFloat("_LiquidHeight", 0.1f);
    shared->SetFloat("_BackGroundHeight", 0.2f);
    mesh->setSharedMaterial(shared);
    M::ChangeLiquidProgressValue(root, -1.0f, 0.3f);
    auto own = mesh->sharedMaterial();
    ASSERT_NE(own, shared);
    EXPECT_FLOAT_EQ(own->GetFloat("_LiquidHeight"), 0.1f);
    EXPECT_FLOAT_EQ(own->GetFloat("_BackGroundHeight"), 0.3f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_BackGroundHeight"), 0.2f);
    M::ChangeLiquidProgressValue(root, 0.7f, -1.0f);
    EXPECT_EQ(mesh->sharedMaterial(), own);  // the instance is made once
    EXPECT_FLOAT_EQ(own->GetFloat("_LiquidHeight"), 0.7f);
}

TEST_F(MaterialStaticFunctionsTest, ColourReachesOnlyTheSlotsAMaterialHas) {
    auto tinted = Mat("tinted");
    tinted->SetColor("_Tint", Color{0, 0, 0, 1});
    auto plain = Mat("plain");
    plain->SetFloat("_Cutoff", 1.0f);
    mesh->sharedMaterials = {tinted, plain};
    const Color red{1, 0, 0, 1};
    M::ChangeMaterialColor(root, red);
    auto own = mesh->sharedMaterials;
    EXPECT_EQ(own[0]->GetColor("_Tint"), red);
    EXPECT_FALSE(own[0]->HasProperty("_MainColor"));
    EXPECT_FALSE(own[1]->HasProperty("_Tint"));
    EXPECT_FALSE(own[1]->HasProperty("_MainColor"));
    EXPECT_EQ(tinted->GetColor("_Tint"), (Color{0, 0, 0, 1}));
}

TEST_F(MaterialStaticFunctionsTest, ScaleRuleAndTheEffectClockFromScripts) {
    auto material = Mat("rule");
    mesh->setSharedMaterial(material);
    root->AddComponent<EffectTime>();
    M::SetScaleRuleNum(material, 3);
    M::SetScaleRuleNum(nullptr, 3);
    EXPECT_EQ(material->GetInt(M::ScaleRuleNum()), 3);
    EXPECT_EQ(material->GetInt("_scaleRuleNum"), 3);

    Step(3);
    const Vector4 running = render::Shader::GetGlobalVector(EffectTime::kEffectTime);
    EXPECT_GT(running.y, 0.0f);
    EXPECT_FLOAT_EQ(running.x, running.y / 20.0f);
    EXPECT_FLOAT_EQ(running.w, running.y * 3.0f);
    Run("MaterialStaticFunctions.SetEffectTimeUpdate(false)");
    Step(3);
    EXPECT_EQ(render::Shader::GetGlobalVector(EffectTime::kEffectTime), running);
    Run("MaterialStaticFunctions.SetEffectTimeUpdate(true)");
    Step(1);
    EXPECT_GT(render::Shader::GetGlobalVector(EffectTime::kEffectTime).y, running.y);
}

class MaterialTextureTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        InitOffline("v1", [](const std::filesystem::path& source) {
            auto png = engine::Texture2D(4, 4).EncodeToPNG();
            std::ofstream(source / "assets/res/extra/Pic.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        });
        effect = engine::Node::Create("Effect");
        effect->AddComponent<render::MeshRenderer>()->setSharedMaterial(
            std::make_shared<render::Material>("Drelm/Effect", "m"));
    }
    std::shared_ptr<engine::Node> effect;
};

TEST_F(MaterialTextureTest, MainTextureArrivesThenTheCallbackRuns) {
    int calls = 0;
    M::ChangeMainTexture(effect, "assets/res/extra/pic", [&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    auto own = effect->GetComponent<render::MeshRenderer>()->sharedMaterial();
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(own->GetTexture("_MainTex"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
}

TEST_F(MaterialTextureTest, ANodeDestroyedBeforeTheTextureNeverCallsBack) {
    int calls = 0;
    M::ChangeMainTexture(effect, "assets/res/extra/pic", [&] { ++calls; });
    engine::Object::DestroyImmediate(effect);
    Step(10);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace stalwyn::test
