// Per-character material effects: highlight, fade, shadow modes, the renderer feature, the
// material animation player, and the attach-point cache.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

#include "assets/pools/DataAssetPool.h"
#include "character/effects/CacheUnitState.h"
#include "character/effects/CharacterEffectsLua.h"
#include "character/effects/CharacterEffect.h"
#include "core/CoreTypes.h"
#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPass.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using render::Material;
using HM = CharacterEffect::HighlightMode;

// Checks how character effects change materials, passes and renderers, and that they put the old
// values back. The fixture builds a hero with a Body of two skin materials and an empty Proxy,
// then adds the effect last so that both renderers exist by then. Tests set a mode or start an
// animation, advance game time, and read the body's materials; the numbers set in this function
// are the ones expected back once an effect ends. Curve data comes from `Animation`, and
// `Recorder` catches the error lines of the attach-point cache. Some changes act at once and
// others wait for the next frame, so the places where a test steps are part of what it checks.
std::shared_ptr<Material> SkinMaterial(const char* name) {
    auto m = std::make_shared<Material>("Stalwyn/Character", name);
    m->SetFloat("_BlendMode", 0);
    // 5 is binary 101, so the bit of value 2 is free; a highlight sets it and the value reads 5 +
    // 2 = 7.
    m->SetFloat("_StencilRef", 5);
    m->SetFloat("_OpacityScale", 1);
    m->SetFloat("_CharacterDarkerPercent", 0);
    m->SetFloat("_Glow", 0.25f);
    m->SetColor("_Tint", Color{1, 1, 1, 1});
    m->renderQueue = 2450;
    return m;
}

class CharacterEffectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hero = Node::Create("Hero");
        body = Node::Create("Body", hero)->AddComponent<render::SkinnedMeshRenderer>();
        // Both names contain "Body" but only the first begins with it, which lets the animation
        // tests tell a match on the beginning from a match anywhere.
        body->sharedMaterials = {SkinMaterial("Body_02"), SkinMaterial("Face_Body")};
        // The proxy's renderer gets no materials, so it adds to the count of renderers but not to
        // that of materials.
        Node::Create("Proxy", hero)->AddComponent<render::SkinnedMeshRenderer>();
        effect = hero->AddComponent<CharacterEffect>();
    }
    std::shared_ptr<Material> Mat(size_t i) { return body->materials()[i]; }
    // Steps frames of at most 0.05 s until `seconds` of game time have passed.
    void Advance(double seconds) {
        // The end is fixed up front and the last frame is cut to what remains: 0.12 s runs as
        // 0.05, 0.05 and 0.02. The margin of 1e-9 avoids one more tiny frame from rounding. Game
        // time must be running, since the loop has no other way out.
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9)
            Step(1, static_cast<float>(std::min(0.05, end - engine::Time::time())));
    }

    Node::Ptr hero;
    std::shared_ptr<render::SkinnedMeshRenderer> body;
    std::shared_ptr<CharacterEffect> effect;
};

TEST_F(CharacterEffectTest, RecordsTheBlendableSkinMaterialsOfEveryRendererWithoutASkinList) {
    // No skin-node list: every skinned renderer below, the proxy's included.
    EXPECT_EQ(effect->SkinRenderers().size(), 2u);
    // Both belong to Body; the proxy has none to record.
    EXPECT_EQ(effect->materials().size(), 2u);
    EXPECT_FALSE(Mat(0)->GetShaderPassEnabled("OutSideHighlight"));
    EXPECT_TRUE(Mat(0)->GetShaderPassEnabled("OutLine"));
    EXPECT_EQ(Mat(0)->GetFloat("_DissolveFactor"), 0.0f);  // a "Character" shader
}

TEST_F(CharacterEffectTest, AHighlightSetsTheStencilBitAndPulsesAfterItsOpeningPhase) {
    effect->EnableHighLight(HM::_SINGLE);
    // A frame of zero length applies the highlight without moving the clock, so `start` below is
    // also the moment the opening phase begins.
    Step(1, 0.0f);
    EXPECT_EQ(Mat(0)->GetFloat("_StencilRef"), 7.0f);
    EXPECT_TRUE(Mat(0)->GetShaderPassEnabled("OutSideHighlight"));
    EXPECT_FALSE(Mat(0)->GetShaderPassEnabled("OutLine"));
    // Width and colour factor over the default opening phase, then the pulse.
    struct Sample {
        float t, width, colourFactor;
    };
    const double start = engine::Time::time();
    // The colour factor climbs from 1 to 3 over the first 0.25 s (at 0.1 s: 1 + 2 * 0.4 = 1.8) and
    // falls back to 1 by 0.5 s (at 0.3 s: 3 - 2 * 0.2 = 2.6). The width holds 0.005 during the
    // climb and shrinks with the fall, to 0.004 at 0.3 s. After 0.5 s the width follows |sin| of
    // the time since then, here 1 s, and the factor stays at 1.
    const Sample samples[] = {{0.1f, 0.005f, 1.8f}, {0.25f, 0.005f, 3.0f}, {0.3f, 0.004f, 2.6f},
                              {0.45f, 0.001f, 1.4f}, {0.5f + 1.0f, 0.005f * std::fabs(std::sin(1.0f)), 1.0f}};
    for (const auto& s : samples) {
        // Each sample is reached from `start`, not from the sample before, so small timing errors
        // do not add up.
        Advance(start + s.t - engine::Time::time());
        SCOPED_TRACE(s.t);
        EXPECT_NEAR(Mat(0)->GetFloat("_OutSideHighlightWidth"), std::max(s.width, 0.001f), 2e-4);
        // The highlight's red is 2 before the factor, so it peaks at 2 * 3 = 6 at 0.25 s.
        EXPECT_NEAR(Mat(0)->GetColor("_OutSideHighlightColor").r, 2.0f * s.colourFactor, 2e-2);
    }
    // Switching the mode off reaches the material with the next frame, hence the step before the
    // checks.
    effect->EnableHighLight(HM::_NONE);
    Step();
    EXPECT_EQ(Mat(0)->GetFloat("_StencilRef"), 5.0f);
    EXPECT_TRUE(Mat(0)->GetShaderPassEnabled("OutLine"));
}

TEST_F(CharacterEffectTest, ResetHighLightTakesItOffUntilTheNextFrameReappliesIt) {
    effect->EnableHighLight(HM::_DOUBLE);
    Step();
    EXPECT_TRUE(Mat(0)->GetShaderPassEnabled("OutSideAdditionalHighlight"));
    // The reset acts at once, without a frame, but leaves the chosen mode in place; that is why
    // the next step brings the highlight back.
    effect->ResetHighLight();
    EXPECT_EQ(Mat(0)->GetFloat("_StencilRef"), 5.0f);
    EXPECT_FALSE(Mat(0)->GetShaderPassEnabled("OutSideAdditionalHighlight"));
    Step();
    EXPECT_EQ(Mat(0)->GetFloat("_StencilRef"), 7.0f);
    // A mode outside the enumeration sets the bit and leaves the outline on.
    effect->EnableHighLight(static_cast<HM>(5));
    Step();
    EXPECT_EQ(Mat(0)->GetFloat("_StencilRef"), 7.0f);
    EXPECT_TRUE(Mat(0)->GetShaderPassEnabled("OutLine"));
    EXPECT_FALSE(Mat(0)->GetShaderPassEnabled("OutSideHighlight"));
}

TEST_F(CharacterEffectTest, AFadeBlendsInTheTransparentQueueAndPutsTheBlendModeBack) {
    struct Case {
        float opacity;
        bool preDepth, caster;
    };
    // Unlike the opacity value, the switch itself changes blend mode and queue straight away; no
    // frame is stepped before the checks.
    effect->setEnableOpacity(true);
    EXPECT_EQ(Mat(0)->GetFloat("_BlendMode"), 1.0f);
    EXPECT_EQ(Mat(0)->renderQueue, 3050);
    EXPECT_EQ(Mat(0)->GetFloat("_SrcBlend"), 5.0f);
    EXPECT_EQ(Mat(0)->GetFloat("_DstBlend"), 10.0f);
    // Passes drop out as the opacity falls: at 1 both are on, at 0.3 the shadow caster is off, and
    // at 0.01 the depth pass is off too. The exact limits between these values are not pinned down
    // here.
    for (const Case& c : {Case{1, true, true}, Case{0.3f, true, false}, Case{0.01f, false, false}}) {
        // A plain field, so the new value reaches the materials only when the next frame runs.
        effect->m_Opacity = c.opacity;
        Step();
        EXPECT_EQ(Mat(0)->GetFloat("_OpacityScale"), c.opacity);
        EXPECT_EQ(Mat(0)->GetShaderPassEnabled("TranslucentPreDepth"), c.preDepth) << c.opacity;
        EXPECT_EQ(Mat(0)->GetShaderPassEnabled("ShadowCaster"), c.caster) << c.opacity;
    }
    // The last opacity written was 0.01, so the 1 read below shows that the recorded value is put
    // back, not just the blend mode.
    effect->setEnableOpacity(false);
    EXPECT_EQ(Mat(0)->GetFloat("_BlendMode"), 0.0f);
    EXPECT_EQ(Mat(0)->renderQueue, 2450);
    EXPECT_EQ(Mat(0)->GetFloat("_OpacityScale"), 1.0f);
    EXPECT_EQ(Mat(0)->GetFloat("_CharacterDarkerPercent"), 0.0f);
}

// A feature that draws nothing; the test only watches its `isActive` switch.
class HighLightFeature : public render::RendererFeature {
public:
    HighLightFeature() : RendererFeature("HighLightEffect", "HighLightFeature") {}
    void AddRenderPasses(render::PipelineRenderer&, render::RenderingData&) override {}
};

TEST_F(CharacterEffectTest, TheHighlightFeatureIsOnWhileAnyCharacterEffectIsEnabled) {
    auto camera = Node::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto& renderer = render::RenderPipeline::RendererFor(render::GraphicsSettings::currentRenderPipeline().get());
    auto feature = std::make_shared<HighLightFeature>();
    // Starts off, so that the true seen after the refresh can only come from the refresh.
    feature->isActive = false;
    renderer.AddFeature(feature);
    // The hero's effect was enabled in SetUp, before this feature existed, so the state has to be
    // brought up to date by hand once.
    CharacterEffect::RefreshRenderFeatureState();
    EXPECT_TRUE(feature->isActive);
    auto second = Node::Create("Second")->AddComponent<CharacterEffect>();
    // One of two effects goes off and the feature stays on; only when the second follows does it
    // switch off.
    effect->setEnabled(false);
    EXPECT_TRUE(feature->isActive);
    second->setEnabled(false);
    EXPECT_FALSE(feature->isActive);
    effect->setEnabled(true);
    EXPECT_TRUE(feature->isActive);
    // The renderer comes from the pipeline and not from this test, so the feature is taken off
    // again.
    renderer.RemoveFeature(*feature);
}

TEST_F(CharacterEffectTest, ShadowModesSwitchPassesAndTheProxy) {
    auto proxy = effect->GetProxyMeshRenderer();
    ASSERT_TRUE(proxy);
    // Shadow changes act at once, without a frame. The planar mode trades the caster pass of the
    // skin materials for the planar pass and keeps the proxy on.
    effect->SetShadowState(CharacterEffect::ShadowState::PlanarShadow);
    EXPECT_TRUE(Mat(0)->GetShaderPassEnabled("PlanarShadow"));
    EXPECT_FALSE(Mat(0)->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_TRUE(proxy->enabled());
    effect->SetShadowState(7);  // as ShadowOff
    EXPECT_FALSE(Mat(0)->GetShaderPassEnabled("PlanarShadow"));
    EXPECT_FALSE(Mat(0)->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_FALSE(proxy->enabled());
    EXPECT_EQ(proxy->shadowCastingMode, render::ShadowCastingMode::Off);
}

TEST_F(CharacterEffectTest, TheEffectProxyIsMadeHiddenAndShownOnRequest) {
    // Without a proxy material there is nothing to return. Once one is set, the same call gives a
    // renderer, which stays disabled until the state is refreshed with true.
    EXPECT_FALSE(effect->GetEffectProxyMeshRenderer(false));
    auto material = std::make_shared<Material>("Fx", "Glow");
    effect->SetProxyMeshMaterial(material);
    auto proxy = effect->GetEffectProxyMeshRenderer(false);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->node()->name(), "ProxyEffect");
    EXPECT_FALSE(proxy->enabled());
    EXPECT_EQ(proxy->sharedMaterial(), material);
    effect->RefreshProxyMeshState(true);
    EXPECT_TRUE(proxy->enabled());
    EXPECT_EQ(proxy->shadowCastingMode, render::ShadowCastingMode::On);
}

// Builds animation data from tuples of renderer name, material name, property, start value and end
// value, one group for each. An empty renderer or material name matches all of them. Groups keep
// the order given, which matters when two write the same property.
std::shared_ptr<MaterialAnimationData> Animation(
    std::vector<std::tuple<std::string, std::string, std::string, float, float>> groups) {
    std::vector<std::shared_ptr<const MatAniGroupData>> records;
    for (const auto& [renderer, material, property, from, to] : groups) {
        auto group = std::make_shared<MatAniGroupData>();
        group->TargetRendererName = renderer;
        group->TargetMaterialName = material;
        auto slot = std::make_shared<MaterialAnimationProperty>();
        slot->PropertyName = property;
        // Both keys use the slope `to - from`, which makes the curve a straight line over 0 to 1:
        // from 0 to 1 it reads 0.25 at a quarter of the way.
        slot->Curves.Curves = MultiCurve::Lanes{engine::AnimationCurve({{0, from, to - from, to - from}, {1, to, to - from, to - from}})};
        group->Properties.push_back({slot});
        records.push_back(group);
    }
    auto data = std::make_shared<MaterialAnimationData>();
    data->groups = std::make_shared<MaterialAnimationGroups>(std::move(records));
    return data;
}

TEST_F(CharacterEffectTest, AMaterialAnimationFollowsItsCurveAndPutsTheValueBack) {
    effect->PlayMaterialAnimation(Animation({{"Body", "Body", "_Glow", 0, 1}}), 2.0f);
    ASSERT_TRUE(effect->materialAnimationPlaying());
    Advance(0.5);
    EXPECT_NEAR(Mat(0)->GetFloat("_Glow"), 0.25f, 1e-4);  // n = 0.25
    EXPECT_EQ(Mat(1)->GetFloat("_Glow"), 0.25f);           // "Face_Body" does not begin with "Body"
    // The value at 0.5 s equals the material's starting 0.25, so this later sample is the one that
    // shows movement: 1.5 s of 2 s gives 0.75.
    Advance(1.0);
    EXPECT_NEAR(Mat(0)->GetFloat("_Glow"), 0.75f, 1e-4);
    Advance(0.55);  // reaches the end: written at 1, then put back in the same frame
    EXPECT_FALSE(effect->materialAnimationPlaying());
    EXPECT_EQ(Mat(0)->GetFloat("_Glow"), 0.25f);
}

TEST_F(CharacterEffectTest, APausedGameHoldsTheAnimationAndDisablingPutsEverythingBack) {
    // Two groups drive the same property in opposite directions, and a third names a property the
    // materials lack. The length of 0 plays here as one second: 0.3 s in, the first group gives
    // 0.3 and the second 0.7, and 0.7 is what remains.
    effect->PlayMaterialAnimation(Animation({{"", "", "_Glow", 0, 1}, {"", "", "_Glow", 1, 0}, {"", "", "_Missing", 0, 1}}), 0);
    engine::Time::setTimeScale(0);
    Step(1, 0.3f);
    // The later group writes last; nothing moved while paused.
    EXPECT_NEAR(Mat(0)->GetFloat("_Glow"), 1.0f, 1e-4);
    engine::Time::setTimeScale(1);
    Step(1, 0.3f);
    EXPECT_NEAR(Mat(0)->GetFloat("_Glow"), 0.7f, 1e-4);
    // A property the material does not have is passed over, not created.
    EXPECT_FALSE(Mat(0)->HasProperty("_Missing"));
    effect->setEnabled(false);
    EXPECT_FALSE(effect->materialAnimationPlaying());
    EXPECT_EQ(Mat(0)->GetFloat("_Glow"), 0.25f);
}

TEST_F(CharacterEffectTest, AnAnimationThatBindsNothingLeavesThePlayerStopped) {
    effect->PlayMaterialAnimation(Animation({{"Body", "", "_Glow", 0, 1}}), 1);
    // Brings the value to 0.5, so the 0.25 read further down proves that it was put back.
    Step(1, 0.5f);
    // The running animation is stopped even though the new one finds no renderer to bind. A null
    // animation and an unknown path, tried below, leave the player stopped as well.
    effect->PlayMaterialAnimation(Animation({{"NoSuchRenderer", "", "_Glow", 0, 1}}), 1);
    EXPECT_FALSE(effect->materialAnimationPlaying());
    EXPECT_EQ(Mat(0)->GetFloat("_Glow"), 0.25f);  // the earlier one was stopped and put back
    effect->PlayMaterialAnimation(nullptr, 1);
    effect->PlayMaterialAnimationByPath("assets/res/fx/none.asset", 1);
    EXPECT_FALSE(effect->materialAnimationPlaying());
}

TEST_F(CharacterEffectTest, APooledAnimationStaysHeldWhileItPlaysAndGoesBackWhenItStops) {
    // The engine's classes first, as the client's start registers them (also when this test runs
    // alone).
    reflect::RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterCharacterEffectTypes();
    const std::string path = "assets/res/fx/glowpulse";
    DataAssetPool::RegisterTemplateInternal(path, Animation({{"Body", "", "_Glow", 0, 1}}), nullptr);
    const auto* entry = DataAssetPool::Find(path);
    ASSERT_NE(entry, nullptr);
    effect->PlayMaterialAnimationByPath(path, 1);
    ASSERT_TRUE(effect->materialAnimationPlaying());
    EXPECT_EQ(DataAssetPool::IdleCount(entry->TemplateId), 0u);  // the copy is held, not idle
    Advance(0.5);
    EXPECT_NEAR(Mat(0)->GetFloat("_Glow"), 0.5f, 1e-4);
    effect->StopMaterialAnimation();
    // Stopping hands the copy back, so the idle count goes from 0 to 1.
    EXPECT_EQ(DataAssetPool::IdleCount(entry->TemplateId), 1u);
    EXPECT_EQ(Mat(0)->GetFloat("_Glow"), 0.25f);
    // The pool is shared by all callers, so the template registered here is cleared before other
    // tests use it.
    DataAssetPool::ClearAll();
}

// Keeps error lines as "tag|message" and drops info lines. The lock keeps each append whole if
// errors arrive from more than one thread.
class Recorder : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        std::lock_guard lock(mutex_);
        lines.push_back(std::string(tag) + "|" + std::string(message));
    }
    std::mutex mutex_;
    std::vector<std::string> lines;
};

TEST_F(CharacterEffectTest, AttachPointsAreSearchedOnceAndCached) {
    auto bip = Node::Create("Bip001", hero->Find("Body"));
    auto hit = Node::Create("S_Hit", bip);
    auto cache = hero->AddComponent<CacheUnitState>();
    // Bip001 lies under Body, not directly under the hero, so a path may begin at any depth below
    // the node.
    EXPECT_EQ(cache->GetPoint("Bip001/S_Hit"), hit);
    EXPECT_EQ(cache->GetPoint("S_Hit"), hit);
    // After the rename a new search for "S_Hit" would find nothing, so a hit can only come from
    // the cache.
    hit->setName("Renamed");
    EXPECT_EQ(cache->GetPoint("S_Hit"), hit);  // from the cache, no search
    auto log = Log::OpenLogger<Recorder>();
    EXPECT_EQ(cache->GetPoint("S_Nowhere"), nullptr);
    // A miss is not cached: the second request searches again and logs a second error under the
    // node's name.
    EXPECT_EQ(cache->GetPoint("S_Nowhere"), nullptr);
    // The lines are copied out before the loggers are closed.
    const auto lines = log->lines;
    Log::CloseAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"Hero|挂点未找到: S_Nowhere", "Hero|挂点未找到: S_Nowhere"}));
}

TEST_F(CharacterEffectTest, SkinNodesAreTheDirectChildrenWithRenderersOutsideTheProxy) {
    // Weapon has a renderer and Bones has none, so the list holds Body and Weapon in child order;
    // Proxy is left out although it has a renderer too.
    Node::Create("Weapon", hero)->AddComponent<render::MeshRenderer>();
    Node::Create("Bones", hero);
    auto cache = hero->AddComponent<CacheUnitState>();
    cache->BuildSkinSceneNodes();
    ASSERT_EQ(cache->skinSceneNodes.size(), 2u);
    EXPECT_EQ(cache->skinSceneNodes[0]->name(), "Body");
    EXPECT_EQ(cache->skinSceneNodes[1]->name(), "Weapon");
    EXPECT_TRUE(CacheUnitState::IsIgnoredSkinSceneNode(hero.get(), hero->Find("Proxy").get()));
    // With the list, the proxy's renderer is no skin renderer.
    EXPECT_EQ(effect->SkinRenderers().size(), 1u);
}

}  // namespace
}  // namespace stalwyn::test
