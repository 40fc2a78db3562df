// Scene info: the fog and tint blend between its two light states, applied when the fade moves,
// and the renderers' trip to the fade layer and back.
#include <gtest/gtest.h>

#include "assets/scenes/SceneInfo.h"
#include "platform/engine/Node.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::RenderSettings;
using render::Shader;

class SceneInfoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Shader globals are shared by the whole process, so values left by an earlier test could
        // satisfy a check by accident.
        Shader::ClearGlobals();
        node = engine::Node::Create("Scene");
        info = node->AddComponent<SceneInfo>();
        // The two states differ by 0 and 1 in the blended channels, so a blended channel equals t,
        // or 1 - t in the last tint, which runs from white to black.
        info->srcLightState = {{0, 0, 0, 1}, 0.0f, {0, 0, 0, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}};
        info->lightState = {{1, 1, 1, 1}, 1.0f, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 0, 1}};
    }
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<SceneInfo> info;
};

TEST_F(SceneInfoTest, TheFadeIsPassedAsItIsAndTheBlendUsesItClamped) {
    struct Case {
        float fade, t;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    // At fade 1.5 the shader receives 1.5 but the blend stops at t = 1; at -0.5 it stops at 0. At
    // 0.25 the fog is grey 0.25 and the third tint 0.75.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fade);
        info->fade = c.fade;
        info->UpdateLightState();
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_EnvironmentFade"), c.fade);
        EXPECT_EQ(RenderSettings::fogColor(), (Color{c.t, c.t, c.t, 1}));
        EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), c.t);
        EXPECT_EQ(Shader::GetGlobalColor("_EffectTint01"), (Color{c.t, 0, 0, 1}));
        EXPECT_EQ(Shader::GetGlobalColor("_EffectTint02"), (Color{0, c.t, 0, c.t}));
        EXPECT_EQ(Shader::GetGlobalColor("_EffectTint03"), (Color{1 - c.t, 1 - c.t, 1 - c.t, 1}));
    }
}

TEST_F(SceneInfoTest, EachFrameAppliesOnlyAFadeThatMoved) {
    Step();  // the first frame applies the initial fade
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_EnvironmentFade"), 1.0f);
    // The 7 is a marker: if a frame applied the unchanged fade again, it would be overwritten with
    // 1.
    Shader::SetGlobalFloat("_EnvironmentFade", 7.0f);
    Step();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_EnvironmentFade"), 7.0f);  // unchanged fade
    // Writing the field is enough; the next frame notices the difference and applies it.
    info->fade = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_EnvironmentFade"), 0.5f);
}

TEST_F(SceneInfoTest, CollectedRenderersGoToTheFadeLayerAndBack) {
    auto a = engine::Node::Create("A", node);
    a->setLayer(3);
    auto ra = a->AddComponent<render::MeshRenderer>();
    auto hidden = engine::Node::Create("Hidden", node);
    hidden->SetActive(false);
    hidden->AddComponent<render::MeshRenderer>();
    // CollectInfo copies the current render settings into lightState, so the fog is set to values
    // that differ from those of SetUp.
    RenderSettings::setFogColor({0.1f, 0.2f, 0.3f, 1});
    RenderSettings::setFogDensity(0.05f);

    info->CollectInfo();
    ASSERT_EQ(info->states.size(), 1u);  // inactive descendants are not collected
    EXPECT_EQ(info->states[0].renderer, ra);
    EXPECT_EQ(info->states[0].layer, 3);
    EXPECT_TRUE(info->states[0].active);
    EXPECT_EQ(info->lightState.fogColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(info->lightState.fogDensity, 0.05f);

    // The move relies on the states recorded by CollectInfo, and RevertLayer puts back the
    // recorded layer 3, not a default one.
    info->SetToFadeLayer();
    EXPECT_EQ(a->layer(), SceneInfo::EnvironmentFadeLayer);
    info->RevertLayer();
    EXPECT_EQ(a->layer(), 3);
}

}  // namespace
}  // namespace stalwyn::test
