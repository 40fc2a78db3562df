// An environment authored as content: the driver's lights and sky, a region whose show/hide items
// fade with the day and the rain, drivers whose looks keep their presets where content leaves a
// part out, a simple source whose fog stays off unless content turns it on, and a template's
// lightmap slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/module/Module.h"
#include "environment/EnvironmentModule.h"
#include "environment/core/EnvironmentDriver.h"
#include "environment/drivers/EnvironmentPresets.h"
#include "environment/scene/SimpleEnvParams.h"
#include "environment/scene/TemplateLightmapData.h"
#include "environment/sky/DayAndNightDriver.h"
#include "environment/weather/DustDriver.h"
#include "environment/weather/RainDriver.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/LightingRecovery.h"
#include "platform/weather/Skybox.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace environment;

// References name a node by its path from the root, here "Env/...". The parts left out are
// deliberate: the rain look sets only the fog start, and m_SkyBoxData names no hill. DayLamp is to
// show by day only, RainLamp in all three conditions, and the bulb's intensity of 2 is the base
// for the dimming checked later.
const char* kScene = R"({"nodes": [{"name": "Env", "children": [
  {"name": "MainLight", "components": [{"type": "Light"}]},
  {"name": "FillLight", "components": [{"type": "Light"}]},
  {"name": "Sky", "components": [{"type": "Skybox"}]},
  {"name": "Sun", "components": [{"type": "MeshRenderer"}]},
  {"name": "DayLamp", "children": [{"name": "Bulb", "components": [{"type": "Light", "fields": {"intensity": 2}}]}]},
  {"name": "RainLamp"},
  {"name": "Region", "components": [
    {"type": "DayAndNightDriver"},
    {"type": "RainDriver", "fields": {
      "m_DayEnvir": {"m_Fog": {"m_Start": 5}},
      "m_NormalSheetRowCol": [8, 2]}},
    {"type": "EnvironmentRegion", "fields": {"showHideController": {"showHideItem": [
      {"_go": {"ref": "Env/DayLamp"}, "_ShowCondition": ["Day"]},
      {"_go": {"ref": "Env/RainLamp"}, "_ShowCondition": ["Day", "Night", "Rain"]}]}}}]}],
  "components": [{"type": "EnvironmentDriver", "fields": {
    "m_LightData": {"m_MainLight": {"ref": "Env/MainLight"}, "m_FillLight": {"ref": "Env/FillLight"}},
    "m_SkyBoxData": {"m_Skybox": {"ref": "Env/Sky"}, "m_Sun": {"ref": "Env/Sun"}}}}]}]})";

class EnvironmentContentTest : public EngineTest {
protected:
    // The content types must be registered before the first load. The static local does it once
    // per process, however many tests use the fixture.
    void SetUp() override {
        EngineTest::SetUp();
        // The content types as the client registers them (the module and what it builds on).
        static const bool registered = (RegisterModuleSurface(EnvironmentModule()), render::RegisterLightingRecoveryType(), true);
        (void)registered;
    }
    void TearDown() override {
        // The loaded trees are destroyed while the engine is still up, also when an ASSERT has
        // ended the test early.
        for (const auto& root : roots) engine::Object::DestroyImmediate(root);
        // The day and night share is a global that outlives the scene, so it goes back to 0 for
        // the next test.
        EnvironmentGlobals::Day2NightPercentage = 0.0f;
        EngineTest::TearDown();
    }
    // A test stores what it loads here, so that TearDown can find and destroy it.
    std::vector<std::shared_ptr<engine::Node>> roots;
};

TEST_F(EnvironmentContentTest, AnAuthoredEnvironmentGetsItsLightsSkyAndFadingItems) {
    roots = reflect::ContentLoader::InstantiateText(kScene, "env.json");
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(roots.size(), 1u);
    auto env = roots[0];
    auto driver = env->GetComponent<EnvironmentDriver>();
    ASSERT_NE(driver, nullptr);
    // Content names a node, while the field holds a component: the loader looks up the Light on
    // that node, and likewise the Skybox and MeshRenderer below.
    EXPECT_EQ(driver->m_LightData.m_MainLight, env->Find("MainLight")->GetComponent<render::Light>());
    EXPECT_EQ(driver->m_LightData.m_FillLight, env->Find("FillLight")->GetComponent<render::Light>());
    EXPECT_EQ(driver->m_SkyBoxData.m_Skybox, env->Find("Sky")->GetComponent<render::Skybox>());
    EXPECT_EQ(driver->m_SkyBoxData.m_Sun, env->Find("Sun")->GetComponent<render::MeshRenderer>());
    // Not named in the content, so it stays null and the load still succeeds.
    EXPECT_EQ(driver->m_SkyBoxData.m_Hill, nullptr);

    auto regionNode = env->Find("Region");
    auto rain = regionNode->GetComponent<RainDriver>();
    // The look content touched changes only where it says; the rest is still the rain preset.
    const ComEnvir preset = RainDriver().m_DayEnvir;
    EXPECT_EQ(rain->m_DayEnvir.m_Fog.m_Start, 5.0f);
    // The queue and distance sit in the same fog record as the changed start, so this shows that a
    // partly written record is merged into the preset and not replaced by a fresh one.
    EXPECT_EQ(rain->m_DayEnvir.m_Fog.m_Queue, preset.m_Fog.m_Queue);
    EXPECT_EQ(rain->m_DayEnvir.m_Fog.m_DistanceEV, preset.m_Fog.m_DistanceEV);
    EXPECT_EQ(rain->m_DayEnvir.m_EnvColor.m_SceneColor, preset.m_EnvColor.m_SceneColor);
    // The night look is not in the content at all and must equal that of a newly built driver.
    EXPECT_EQ(rain->m_NightEnvir.m_LightColor.m_MainLightIntensity, RainDriver().m_NightEnvir.m_LightColor.m_MainLightIntensity);
    EXPECT_EQ(rain->m_NormalSheetRowCol, glm::ivec2(8, 2));

    auto region = regionNode->GetComponent<EnvironmentRegion>();
    ASSERT_EQ(region->showHideController.showHideItem.size(), 2u);
    const auto& dayItem = region->showHideController.showHideItem[0];
    EXPECT_EQ(dayItem._go, env->Find("DayLamp"));
    // The list of condition names becomes one set of flags: Day 1, Night 2 and Rain 4 together
    // make 7.
    EXPECT_EQ(static_cast<int>(region->showHideController.showHideItem[1]._ShowCondition), 1 | 2 | 4);

    // By night the day lamp goes, the lamp that stays through everything stays.
    auto dayNight = regionNode->GetComponent<DayAndNightDriver>();
    // 1 is full night and 0 full day; the values between are the fade.
    dayNight->m_CurrentPercent = 1.0f;
    // The region passes the state of its drivers on to the items, so the node's active state can
    // be read right after it.
    region->OnUpdate();
    EXPECT_FALSE(env->Find("DayLamp")->activeSelf());
    EXPECT_TRUE(env->Find("RainLamp")->activeSelf());
    // At dusk the day lamp is half shown and its light dimmed to half.
    dayNight->m_CurrentPercent = 0.5f;
    // Tells the controller directly which driver changed; the update that follows comes before the
    // checks.
    region->showHideController.OnEnvironmnetChg(dayNight.get());
    region->OnUpdate();
    EXPECT_TRUE(env->Find("DayLamp")->activeSelf());
    // Half of the authored intensity, 2 x 0.5 = 1. The night step before it has not worn the base
    // down, since the dimming starts from 2 again.
    EXPECT_FLOAT_EQ(env->Find("DayLamp/Bulb")->GetComponent<render::Light>()->intensity, 1.0f);
    // In full rain by day the day lamp goes again; the rain lamp keeps showing.
    dayNight->m_CurrentPercent = 0.0f;
    // Enabled, fading in and with the tick at 0 is the state that counts as full rain here.
    rain->m_Enable = true;
    rain->m_FadeIn = true;
    rain->m_FadeTimeTick = 0.0f;
    region->showHideController.OnEnvironmnetChg(rain.get());
    region->OnUpdate();
    // The percentage is back at day, which alone would show this lamp; it goes because Rain is not
    // among its conditions.
    EXPECT_FALSE(env->Find("DayLamp")->activeSelf());
    EXPECT_TRUE(env->Find("RainLamp")->activeSelf());
}

// A field that does not fit must stop the load, and the message must name the place down to the
// record or field at fault.
TEST_F(EnvironmentContentTest, LooksAndRecordsRefuseWhatDoesNotFitAtTheirPlace) {
    struct Case {
        const char* fields;
        const char* place;
    };
    // In order: a misspelt field name, reported at the record that holds it; a colour with two
    // numbers; and three numbers where a pair is wanted.
    const Case cases[] = {
        {R"({"m_DayEnvir": {"m_Fog": {"m_Strat": 5}}})", "fields.m_DayEnvir.m_Fog"},
        {R"({"m_DayEnvir": {"m_EnvColor": {"m_SceneColor": [1, 1]}}})", "fields.m_DayEnvir.m_EnvColor.m_SceneColor"},
        {R"({"m_NormalSheetRowCol": [4, 4, 4]})", "fields.m_NormalSheetRowCol"},
    };
    for (const auto& c : cases) {
        // Wraps the fields of the case in the smallest scene that has a RainDriver, so nothing
        // else in the text can cause the error.
        const std::string text = std::string(R"({"nodes": [{"name": "R", "components": [{"type": "RainDriver", "fields": )") +
                                 c.fields + "}]}]}";
        try {
            reflect::ContentLoader::InstantiateText(text, "rain.json");
            // Reached only when the load did not throw. It records a failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.fields << " loaded";
        } catch (const reflect::ContentError& e) {
            // Looks for the place inside the message, so the wording around it may change; the
            // whole message is printed on a mismatch.
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

TEST_F(EnvironmentContentTest, SimpleSourcesDustAndTemplatesTakeTheirRecords) {
    // One node carries four kinds of record, and its references lead to its own children, again by
    // the path from the root. Both lightmap records name the same floor but with different slots,
    // 2 and 1, so a check can tell which of them was used.
    roots = reflect::ContentLoader::InstantiateText(R"({"nodes": [{"name": "T", "children": [
      {"name": "Floor", "components": [{"type": "MeshRenderer"}]},
      {"name": "Lamp", "components": [{"type": "Light"}]}],
      "components": [
        {"type": "SimpleEnvParams", "fields": {"m_envColor": {"m_SceneColor": [0.5, 0.5, 0.5]},
                                               "m_fog": {"m_Start": 8}}},
        {"type": "DustDriver", "fields": {"m_DustData": {"m_SpeedXYVec": [3, 2]}}},
        {"type": "TemplateLightmapData", "fields": {"m_RendererInfo": [
          {"renderer": {"ref": "T/Floor"}, "lightmapIndex": 2, "lightmapScaleOffset": [0.5, 0.5, 0, 0.5]}]}},
        {"type": "LightingRecovery", "fields": {
          "lightmapInfos": [{"renderer": {"ref": "T/Floor"}, "lightmapIndex": 1}],
          "lightBakingInfos": [{"light": {"ref": "T/Lamp"}, "isBaked": true, "lightmapBakeType": "Mixed",
                                "mixedLightingMode": "Shadowmask", "occlusionMaskChannel": 0}]}}]}]})",
                                                    "template.json");
    auto t = roots[0];
    auto simple = t->GetComponent<SimpleEnvParams>();
    // Three numbers are enough for a colour; alpha is then 1.
    EXPECT_EQ(simple->m_envColor.m_SceneColor, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(simple->m_fog.m_Start, 8.0f);
    // Setting one fog field does not switch the fog on.
    EXPECT_FALSE(simple->m_fog.m_Enabled);  // the simple source's fog starts off
    auto dust = t->GetComponent<DustDriver>();
    EXPECT_EQ(dust->m_DustData.m_SpeedXYVec, Vector2(3, 2));
    // The dust record was only partly written, so its texture name is still the preset's.
    EXPECT_EQ(dust->m_DustData.m_NoiseTexName, "Weather_Dust_Noise.png");
    auto floor = t->Find("Floor")->GetComponent<render::MeshRenderer>();
    auto lightmap = t->GetComponent<TemplateLightmapData>();
    ASSERT_EQ(lightmap->m_RendererInfo.size(), 1u);
    EXPECT_EQ(lightmap->m_RendererInfo[0].renderer, floor);
    EXPECT_EQ(lightmap->m_RendererInfo[0].lightmapIndex, 2);
    EXPECT_EQ(lightmap->m_RendererInfo[0].lightmapScaleOffset, Vector4(0.5f, 0.5f, 0.0f, 0.5f));
    auto recovery = t->GetComponent<render::LightingRecovery>();
    ASSERT_EQ(recovery->lightmapInfos.size(), 1u);
    // The content gives this entry no scale and offset, so it gets scale 1, 1 and offset 0, 0,
    // which leaves the coordinates unchanged.
    EXPECT_EQ(recovery->lightmapInfos[0].lightmapScaleOffset, Vector4(1, 1, 0, 0));
    ASSERT_EQ(recovery->lightBakingInfos.size(), 1u);
    // The enum fields are written in content by name and not by number.
    EXPECT_EQ(recovery->lightBakingInfos[0].mixedLightingMode, render::MixedLightingMode::Shadowmask);
    EXPECT_EQ(recovery->lightBakingInfos[0].lightmapBakeType, render::LightmapBakeType::Mixed);
    // Applying puts the slot back on the renderer.
    recovery->ApplyLightmaps();
    // Slot 1 is the recovery's own entry; the template record for the same floor says 2.
    EXPECT_EQ(floor->lightmapIndex, 1);
}

}  // namespace
}  // namespace stalwyn::test
