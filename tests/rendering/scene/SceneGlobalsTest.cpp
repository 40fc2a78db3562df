// Scene shader-global components: the scarlet tint and the depth fog write only what changed,
// the weather defaults, the baked-probe removal and the story light switch.
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Node.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "rendering/scene/DepthFogControl.h"
#include "rendering/scene/SceneEffectControl.h"
#include "rendering/scene/SceneLightComponents.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::Shader;
using namespace rendering;

// Checks components that write shader globals, where the point is often that a value was not
// written again. SetUp clears the globals, Mark fills them with a sentinel, the component runs,
// and a global still holding the sentinel was left alone. The tint is driven through its data
// object directly, the fog through frames, and the weather, probe and light-switch components act
// as soon as they are called or added.
class SceneGlobalsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Globals are shared by the whole process, so values left by an earlier test would
        // otherwise show up in this one.
        Shader::ClearGlobals();
    }
    /// Marks every global these components write, so a later read shows what was written.
    void Mark() {
        for (const char* f : {"_ScarletEnvEnable", "_ScarletContrrast", "_ScarletDesaruration", "_ScarletLightenReverse",
                              "_EffectDepthFogIntensity", "_EffectDepthFogStart"})
            Shader::SetGlobalFloat(f, -7.0f);
        // The sentinel -7 lies outside the values the tests expect, so it cannot be mistaken for a
        // written one.
        Shader::SetGlobalColor("_ScarletEnvColor", {-7, -7, -7, -7});
    }
    std::vector<std::shared_ptr<engine::Node>> nodes;
};

TEST_F(SceneGlobalsTest, TheScarletTintWritesOnlyWhatChanged) {
    SceneEffectControl::ScarletPropertyData data;
    Mark();
    data.UpdateProperty();  // defaults: nothing
    EXPECT_EQ(Shader::GetGlobalFloat("_ScarletContrrast"), -7.0f);
    EXPECT_EQ(Shader::GetGlobalColor("_ScarletEnvColor").r, -7.0f);
    data.color = {0.5f, 0, 0, 1};
    data.UpdateProperty();
    EXPECT_EQ(Shader::GetGlobalColor("_ScarletEnvColor"), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(Shader::GetGlobalFloat("_ScarletEnvEnable"), -7.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_ScarletContrrast"), -7.0f);
    // 1.0000001f is stored as the next float above 1, so an exact comparison would see a change
    // and write it; the tolerant one does not.
    data.contrrast = 1.0000001f;  // approximately equal: not written
    data.enableControl = true;
    data.UpdateProperty();
    EXPECT_EQ(Shader::GetGlobalFloat("_ScarletContrrast"), -7.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_ScarletEnvEnable"), 1.0f);
    EXPECT_TRUE(Shader::IsKeywordEnabled(SceneEffectControl::ScarletEnvEnableKeyword));
    // The reset writes the default colour back and clears the keyword, so the tint does not
    // outlive the object that set it.
    data.ResetProperty();
    EXPECT_FALSE(Shader::IsKeywordEnabled(SceneEffectControl::ScarletEnvEnableKeyword));
    EXPECT_EQ(Shader::GetGlobalColor("_ScarletEnvColor"), (Color{0, 0, 0, 0}));
}

TEST_F(SceneGlobalsTest, DepthFogWritesOnceWhileStillAndAgainWhenTheNodeMoves) {
    auto node = engine::Node::Create("Fog");
    nodes.push_back(node);
    auto fog = node->AddComponent<DepthFogControl>();
    fog->DepthFogOn = true;
    fog->FogColor = {0.5f, 1.0f, 0.0f, 0.25f};
    // Marked before the first frame, so the 0.9 read below must come from the component's first
    // write.
    Mark();
    Step();
    EXPECT_EQ(Shader::GetGlobalFloat("_EffectDepthFogIntensity"), 0.9f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_DEPTHFOG_ON"));
    // The colour is converted from sRGB to linear per channel: ((0.5 + 0.055) / 1.055)^2.4 ≈
    // 0.214. The ends 0 and 1 map to themselves, and alpha is passed through unconverted.
    Color c = Shader::GetGlobalColor("_EffectDepthFogColor");
    EXPECT_NEAR(c.r, 0.2140411f, 1e-6f);  // the sRGB curve
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    Mark();
    // Nothing changed since the last frame, so the sentinel survives.
    Step();
    EXPECT_EQ(Shader::GetGlobalFloat("_EffectDepthFogIntensity"), -7.0f);
    // The node's position feeds the pivot offset, so a move counts as a change although no field
    // of the component was touched.
    node->setPosition({0, 2, 0});
    Step();
    EXPECT_EQ(Shader::GetGlobalFloat("_EffectDepthFogIntensity"), 0.9f);
    EXPECT_EQ(Shader::GetGlobalVector("_EffectDepthFogPivotOffset"), Vector4(0, 2, 0, 0));
    Mark();
    fog->ResetProperty();  // forced, even with nothing changed
    EXPECT_EQ(Shader::GetGlobalFloat("_EffectDepthFogStart"), 5.0f);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_DEPTHFOG_ON"));
    fog->DepthFogOn = true;
    Step();
    // The keyword goes off at once, without a frame in between; otherwise the fog would stay on
    // after its component was disabled.
    fog->setEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_DEPTHFOG_ON"));
    Mark();
    // No field changes while the component is disabled, yet enabling it must write everything
    // again, since other code may have changed the globals meanwhile.
    fog->setEnabled(true);
    Step();
    EXPECT_TRUE(Shader::IsKeywordEnabled("_DEPTHFOG_ON"));
    EXPECT_EQ(Shader::GetGlobalFloat("_EffectDepthFogIntensity"), 0.9f);
}

TEST_F(SceneGlobalsTest, WeatherDefaultsAndProbeRemoval) {
    WeatherIniital::Intial();
    EXPECT_EQ(Shader::GetGlobalColor("_GlobalSceneColor"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(Shader::GetGlobalFloat("_WeatherStrengthAdjust"), 0.0f);
    // The environment reads the light colours as vectors: the same globals.
    EXPECT_EQ(Shader::GetGlobalVector("_GlobalCharacterMainLightColor"), Vector4(1, 1, 1, 1));
    EXPECT_EQ(Shader::GetGlobalVector("_GlobalSceneMainLightColor"), Vector4(1, 1, 1, 1));
    // Real probes are set first, so the null read below proves that adding the component removed
    // them; no frame is stepped.
    render::LightmapSettings::setLightProbes(std::make_shared<render::LightProbes>());
    auto node = engine::Node::Create("Clear");
    nodes.push_back(node);
    node->AddComponent<EnvBakedColorClear>();
    EXPECT_EQ(render::LightmapSettings::lightProbes(), nullptr);
}

TEST_F(SceneGlobalsTest, TheStoryLightSwitchNeedsBothLights) {
    auto scene = engine::Node::Create("Scene");
    nodes.push_back(scene);
    auto lights = engine::Node::Create("Lights", scene);
    auto main = engine::Node::Create("MixedLight", lights);
    auto story = engine::Node::Create("MixedLight_Story", lights);
    auto control = scene->AddComponent<SceneLightControl>();
    // True shows the story light and hides MixedLight, which is the reverse of what the method's
    // name suggests.
    control->SetMainLight(true);
    EXPECT_TRUE(story->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    control->SetMainLight(false);
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(story->activeSelf());

    auto plain = engine::Node::Create("Plain");
    nodes.push_back(plain);
    auto only = engine::Node::Create("MixedLight", plain);
    auto alone = plain->AddComponent<SceneLightControl>();
    // With no story light to take over, the switch leaves MixedLight on, so the scene does not go
    // dark.
    alone->SetMainLight(true);
    EXPECT_TRUE(only->activeSelf());
}

}  // namespace
}  // namespace stalwyn::test
