// Fixed ambient light: renderers under the roots take the component's spherical harmonics in
// place of the scene's probes and get their own probe usage back when they leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "environment/light/FixedAmbientLight.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/LightProbes.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "support/EngineFixture.h"
#include "../EnvTestSupport.h"

namespace stalwyn::test {
namespace {

using environment::FixedAmbientLight;
using render::LightProbeUsage;

// Puts a FixedAmbientLight on an owner node and checks the renderers below a separate root node.
// An update collects the active renderers under the targets, or under the owner when no targets
// are listed, switches them to custom probes and writes the ambient into a property block per
// material slot. Those no longer found get their saved probe usage back. Updates run each frame
// and also at once when the target list changes or the component is enabled, so many checks need
// no Step.
class FixedAmbientLightTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner_ = engine::Node::Create("Ambient");
        root_ = engine::Node::Create("Hero");
    }
    void TearDown() override {
        // The scene's probes are a static setting, so they are cleared for the tests that follow.
        render::LightmapSettings::setLightProbes(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<render::MeshRenderer> Renderer(const std::shared_ptr<engine::Node>& parent, const std::string& name,
                                                   int slots = 1) {
        auto n = engine::Node::Create(name);
        n->SetParent(parent);
        auto r = n->AddComponent<render::MeshRenderer>();
        // Each material is one slot, and the component writes one property block per slot.
        for (int i = 0; i < slots; ++i) r->sharedMaterials.push_back(std::make_shared<render::Material>("Body"));
        return r;
    }
    std::shared_ptr<FixedAmbientLight> Light() {
        auto f = owner_->AddComponent<FixedAmbientLight>();
        // The light is added after the component exists, so it takes effect with the next update.
        // The three channels differ, and the tests follow the red one.
        f->m_SH[0].AddAmbientLight(Color{0.5f, 0.25f, 1.0f, 1.0f});
        return f;
    }
    // The red constant term a slot's block carries, or NaN without one.
    static float AmbientRed(const render::Renderer& r, int slot) {
        render::MaterialPropertyBlock b;
        r.GetPropertyBlock(b, slot);
        const int id = render::Shader::PropertyToID("_SHAr");
        // The constant term sits in w of the red vector. NaN fails any EXPECT_NEAR, so a slot
        // without a block cannot pass by accident.
        return b.HasVector(id) ? b.GetVector(id).w : std::nanf("");
    }

    std::shared_ptr<engine::Node> owner_;
    std::shared_ptr<engine::Node> root_;
};

TEST_F(FixedAmbientLightTest, RenderersUnderTheRootsTakeTheAmbientInEverySlotKeepingTheirOtherValues) {
    auto body = Renderer(root_, "Body", 2);
    // The cape hangs below the body and not directly below the root, so the search has to go
    // through all levels.
    auto cape = Renderer(body->node()->shared(), "Cape");
    auto outside = Renderer(owner_, "Outside");
    render::MaterialPropertyBlock own;
    own.SetFloat(render::Shader::PropertyToID("_Dissolve"), 0.25f);
    // Only slot 1 carries a value of its own. The component must add its vectors to that block,
    // because replacing it would lose the dissolve value.
    body->SetPropertyBlock(own, 1);

    auto f = Light();
    f->AddTarget(root_);  // enabled: the update runs at once
    for (const auto& r : {body, cape}) EXPECT_EQ(r->lightProbeUsage, LightProbeUsage::CustomProvided);
    EXPECT_EQ(outside->lightProbeUsage, LightProbeUsage::BlendProbes);  // the own node is no root now
    EXPECT_NEAR(AmbientRed(*body, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(AmbientRed(*body, 1), 0.5f, 1e-6f);
    EXPECT_NEAR(AmbientRed(*cape, 0), 0.5f, 1e-6f);
    render::MaterialPropertyBlock slot1;
    body->GetPropertyBlock(slot1, 1);
    EXPECT_FLOAT_EQ(slot1.GetFloat(render::Shader::PropertyToID("_Dissolve")), 0.25f);
    EXPECT_EQ(slot1.GetVector(render::Shader::PropertyToID("_ProbesOcclusion")), Vector4(1.0f));
    // Entries count renderers, not slots: body has two slots and cape one, which still makes two.
    ASSERT_EQ(f->takenOver().size(), 2u);

    // Each frame re-applies a changed ambient.
    f->m_SH[0].Clear();
    // AddAmbientLight adds to what is there; without the Clear above, red would be 0.625 and not
    // 0.125.
    f->m_SH[0].AddAmbientLight(Color{0.125f, 0, 0, 1});
    Step();
    EXPECT_NEAR(AmbientRed(*cape, 0), 0.125f, 1e-6f);
}

TEST_F(FixedAmbientLightTest, RenderersLeavingTheSetGetTheirProbeUsageBackAndLoseTheirBlocks) {
    auto body = Renderer(root_, "Body");
    auto cape = Renderer(root_, "Cape");
    auto sword = Renderer(root_, "Sword");
    // A usage other than the default proves that the restore brings back the saved value.
    body->lightProbeUsage = LightProbeUsage::Off;
    sword->setEnabled(false);  // disabled when first met: not taken over
    auto f = Light();
    f->AddTarget(root_);
    EXPECT_EQ(f->takenOver().size(), 2u);
    EXPECT_EQ(sword->lightProbeUsage, LightProbeUsage::BlendProbes);
    EXPECT_FALSE(sword->HasPropertyBlock());

    // Body leaves and sword joins within the same update, so the list has to drop one entry and
    // gain another.
    body->node()->SetActive(false);  // inactive nodes are not found: restored at the next update
    sword->setEnabled(true);
    Step();
    EXPECT_EQ(body->lightProbeUsage, LightProbeUsage::Off);
    EXPECT_FALSE(body->HasPropertyBlock());
    EXPECT_EQ(sword->lightProbeUsage, LightProbeUsage::CustomProvided);
    // -1 means that the renderer has no restore entry; a valid index starts at 0.
    EXPECT_EQ(f->GetRestoreRenderIdx(body.get()), -1);
    EXPECT_GE(f->GetRestoreRenderIdx(sword.get()), 0);

    // A renderer that is disabled after being taken over stays taken over, untouched.
    cape->setEnabled(false);
    Step();
    EXPECT_EQ(cape->lightProbeUsage, LightProbeUsage::CustomProvided);

    // The flag is read when a renderer is given back, so it must be changed before the component
    // is disabled.
    f->m_ClearAllPropertiesOnRemove = false;
    f->setEnabled(false);  // everything goes back
    EXPECT_TRUE(f->takenOver().empty());
    for (const auto& r : {cape, sword}) {
        EXPECT_EQ(r->lightProbeUsage, LightProbeUsage::BlendProbes);
        EXPECT_TRUE(r->HasPropertyBlock());  // kept: clearing was switched off
    }
}

TEST_F(FixedAmbientLightTest, TheTargetListRunsAnUpdateOnEachChangeWhileEnabled) {
    auto own = Renderer(owner_, "OwnMesh");
    auto hero = Renderer(root_, "Body");
    auto f = Light();
    Step();  // no roots: the own node is the root
    EXPECT_EQ(own->lightProbeUsage, LightProbeUsage::CustomProvided);

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the light and
        // the root come in as arguments.
        void (*change)(FixedAmbientLight&, const std::shared_ptr<engine::Node>&);
        LightProbeUsage own, hero;
    };
    const Case cases[] = {
        {"add", [](FixedAmbientLight& l, const std::shared_ptr<engine::Node>& r) { l.AddTarget(r); },
         LightProbeUsage::BlendProbes, LightProbeUsage::CustomProvided},
        {"add null", [](FixedAmbientLight& l, const std::shared_ptr<engine::Node>&) { l.AddTarget(nullptr); },
         LightProbeUsage::BlendProbes, LightProbeUsage::CustomProvided},
        {"remove", [](FixedAmbientLight& l, const std::shared_ptr<engine::Node>& r) { l.RemoveTarget(r); },
         LightProbeUsage::CustomProvided, LightProbeUsage::BlendProbes},
        {"add again", [](FixedAmbientLight& l, const std::shared_ptr<engine::Node>& r) { l.AddTarget(r); },
         LightProbeUsage::BlendProbes, LightProbeUsage::CustomProvided},
        {"clear", [](FixedAmbientLight& l, const std::shared_ptr<engine::Node>&) { l.ClearTargets(); },
         LightProbeUsage::CustomProvided, LightProbeUsage::BlendProbes},
    };
    // The cases build on each other and their order matters. With the hero listed, adding null
    // changes nothing; removing the hero empties the list and makes the owner the root again, and
    // so does the final clear.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        k.change(*f, root_);  // no frame in between: the change itself updated
        EXPECT_EQ(own->lightProbeUsage, k.own);
        EXPECT_EQ(hero->lightProbeUsage, k.hero);
    }

    // The list is empty after the last case, so the hero is restored already and only the owner's
    // mesh is given back here.
    f->setEnabled(false);
    f->AddTarget(root_);  // disabled: listed, nothing taken over
    EXPECT_EQ(hero->lightProbeUsage, LightProbeUsage::BlendProbes);
    f->setEnabled(true);  // enabled with roots: one update at once
    EXPECT_EQ(hero->lightProbeUsage, LightProbeUsage::CustomProvided);
    EXPECT_EQ(own->lightProbeUsage, LightProbeUsage::BlendProbes);
}

// The saved usage is whatever the renderer had when it was met, even the custom mode itself, so
// restoring leaves the mode alone and only removes the block.
TEST_F(FixedAmbientLightTest, ARendererAlreadyOnCustomAmbientIsWarnedAboutAndKeepsThatModeOnRestore) {
    // The log capture starts before the component exists, so no warning can come too early to be
    // counted.
    ConsoleLines log;
    auto r = Renderer(root_, "Glow");
    r->lightProbeUsage = LightProbeUsage::CustomProvided;
    auto f = Light();
    f->AddTarget(root_);
    f->AddTarget(root_);  // listed twice: found once, warned once
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Glow lightProbeUsage already in CustomProvided mode!"), 1);
    f->setEnabled(false);
    EXPECT_EQ(r->lightProbeUsage, LightProbeUsage::CustomProvided);
    EXPECT_FALSE(r->HasPropertyBlock());

    f->LogTargets("targets: ");
    // The list keeps duplicates, so the hero is logged twice although its renderer was taken over
    // once. Logging also works while the component is disabled.
    EXPECT_EQ(log.Count(engine::LogType::Error, "targets: Hero"), 2);
}

TEST_F(FixedAmbientLightTest, RenderersDestroyedWhileTakenOverAreDroppedQuietly) {
    auto r = Renderer(root_, "Body");
    auto f = Light();
    f->AddTarget(root_);
    // The renderer dies without leaving the set first, so the next update meets an entry whose
    // object is gone and must drop it without restoring anything.
    engine::Object::DestroyImmediate(r->node()->shared());
    Step();
    EXPECT_TRUE(f->takenOver().empty());
    engine::Object::DestroyImmediate(root_);  // a dead root is skipped
    Step();
    EXPECT_TRUE(f->takenOver().empty());
}

TEST_F(FixedAmbientLightTest, TheSceneAmbientIsTheProbesLightAtTheOrigin) {
    // With no probes set the result is all zero.
    EXPECT_EQ(FixedAmbientLight::GetShByCurrentScene(), render::SphericalHarmonicsL2{});
    auto probes = std::make_shared<render::LightProbes>();
    render::SphericalHarmonicsL2 lit;
    lit.AddAmbientLight(Color{1, 1, 1, 1});
    probes->positions = {{0, 0, 3}, {0, 0, -3}};
    probes->bakedProbes = {lit, render::SphericalHarmonicsL2{}};
    render::LightmapSettings::setLightProbes(probes);
    // The origin lies midway between a probe lit with 1 and a dark one, so both weigh the same and
    // the light is 0.5.
    EXPECT_NEAR(FixedAmbientLight::GetShByCurrentScene().Evaluate({1, 0, 0}).g, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace stalwyn::test
