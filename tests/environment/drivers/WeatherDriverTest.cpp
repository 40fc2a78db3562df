// The per-frame blend tree: pushed looks join on their sides of the fade, the root reaches the
// output drivers, the pool's nodes come back every frame and the sky is written only on change.
#include <gtest/gtest.h>

#include "environment/EnvTestSupport.h"
#include "environment/drivers/EnvironmentPresets.h"
#include "environment/drivers/EnvironmentType.h"
#include "environment/drivers/WeatherDriver.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"

namespace stalwyn::test {
namespace {

using namespace environment;

// Runs a WeatherDriver through whole frames without a scene. PreUpdate opens a frame, the two
// setters push day and night looks into the blend tree, PostUpdate hands the root to the
// brightness, lighting and sky drivers, and DoApply writes shader globals into a command buffer.
// The tree exists only between the pushes and PostUpdate, so tests read the root before that call
// and the output drivers after it. Both blend percentages are static globals shared with the
// driver.
class WeatherDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnvironmentGlobals::Day2NightPercentage = 0.0f;
        EnvironmentGlobals::MainWeatherFadePercentage = 0.0f;
        sunNode = engine::Node::Create("sun");
        sun = sunNode->AddComponent<render::MeshRenderer>();
        sun->setSharedMaterial(std::make_shared<render::Material>("Sky/Sun"));
        SkyBoxData data;
        // The sun already has its material when the data goes to Init, and the tests later read
        // the blended sky colour from that material's tint.
        data.m_Sun = sun;
        driver.Init(nullptr, {}, data, nullptr);
        driver.Enable(true);
    }
    void TearDown() override {
        // The percentages are static and outlive the fixture, so they are put back for whatever
        // test runs next in the same process.
        EnvironmentGlobals::Day2NightPercentage = 0.0f;
        EnvironmentGlobals::MainWeatherFadePercentage = 0.0f;
    }

    // The same grey goes into the scene colour and the sun colour, so one number can be followed
    // both through the colour drivers and through the sky.
    static ComEnvir Scene(float r) {
        ComEnvir e = ComEnvir::DefaultQueue(1);
        e.m_EnvColor.m_SceneColor = {r, r, r, 1};
        e.m_SkyBox.m_SunColor = {r, r, r, 1};
        return e;
    }

    std::shared_ptr<engine::Node> sunNode;
    std::shared_ptr<render::MeshRenderer> sun;
    WeatherDriver driver;
};

TEST_F(WeatherDriverTest, TheRootBlendsTheWeatherDefaultAndTheWeatherByTheFadeInEitherPushOrder) {
    EnvironmentGlobals::Day2NightPercentage = 0.25f;
    EnvironmentGlobals::MainWeatherFadePercentage = 0.5f;
    const ComEnvir wdDay = Scene(1.0f), wdNight = Scene(0.2f), wDay = Scene(0.6f), wNight = Scene(0.0f);
    // Day to night at 0.25 gives 0.8 for the weather default (1 - 0.25 * 0.8) and 0.45 for the
    // weather (0.6 - 0.25 * 0.6). The half fade then puts the root at 0.8 - 0.5 * 0.35 = 0.625.
    const float wd = 1.0f + 0.25f * (0.2f - 1.0f), w = 0.6f + 0.25f * (0.0f - 0.6f);
    for (bool weatherFirst : {false, true}) {
        SCOPED_TRACE(weatherFirst ? "weather pushed first" : "weather default pushed first");
        driver.PreUpdate();
        if (weatherFirst) driver.SetWeatherEnvir(wDay, wNight);
        driver.SetWeatherDefaultEnvir(wdDay, wdNight);
        if (!weatherFirst) driver.SetWeatherEnvir(wDay, wNight);
        const auto* root = driver.m_EnvMgr.Root();
        ASSERT_NE(root, nullptr);
        // The weather default must be the start and the weather the end whichever was pushed
        // first; swapped sides would turn the fade around.
        EXPECT_FLOAT_EQ(root->m_Start->m_Envir.m_EnvColor.m_SceneColor.r, wd);
        EXPECT_FLOAT_EQ(root->m_End->m_Envir.m_EnvColor.m_SceneColor.r, w);
        EXPECT_FLOAT_EQ(root->m_Envir.m_EnvColor.m_SceneColor.r, wd + 0.5f * (w - wd));
        // Four pushed looks, two day-to-night joins and the root make seven.
        EXPECT_EQ(driver.m_EnvMgr.freeCount(), 1u);  // 7 of the 8 pooled nodes
        driver.PostUpdate();
        EXPECT_FLOAT_EQ(driver.m_BrightnessDriver.m_CurEnvColor.m_SceneColor.r, wd + 0.5f * (w - wd));
        EXPECT_FLOAT_EQ(driver.m_LightingDriver.m_EnvColor.m_SceneColor.r, wd + 0.5f * (w - wd));
        // PostUpdate has copied the values out by now, so the tree can go and its nodes return to
        // the pool.
        EXPECT_EQ(driver.m_EnvMgr.Root(), nullptr);
        EXPECT_EQ(driver.m_EnvMgr.freeCount(), 8u);
    }
    // The sky blends between the two sides by the fade.
    EXPECT_FLOAT_EQ(driver.m_SkyBoxDriver.m_Percentage, 0.5f);
    EXPECT_FLOAT_EQ(sun->material()->GetColor("_Tint").r, wd + 0.5f * (w - wd));
}

// With no second side to fade to, the sky takes day and night themselves as its ends and the
// day-to-night value as its percentage: 1 + 0.75 * (0 - 1) = 0.25.
TEST_F(WeatherDriverTest, WithOnlyTheWeatherDefaultTheSkyBlendsDayAndNightByTheDayToNightPercentage) {
    EnvironmentGlobals::Day2NightPercentage = 0.75f;
    driver.PreUpdate();
    driver.SetWeatherDefaultEnvir(Scene(1.0f), Scene(0.0f));
    const auto* root = driver.m_EnvMgr.Root();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->m_Start, nullptr);
    // A start child without a start of its own is a leaf, which shows that no extra join sits
    // between the root and the looks.
    EXPECT_EQ(root->m_Start->m_Start, nullptr);  // the root joins the two leaves
    driver.PostUpdate();
    EXPECT_FLOAT_EQ(driver.m_SkyBoxDriver.m_Percentage, 0.75f);
    EXPECT_FLOAT_EQ(driver.m_SkyBoxDriver.m_SkyBoxStart.m_SunColor.r, 1.0f);
    EXPECT_FLOAT_EQ(driver.m_SkyBoxDriver.m_SkyBoxEnd.m_SunColor.r, 0.0f);
    EXPECT_FLOAT_EQ(sun->material()->GetColor("_Tint").r, 0.25f);
}

TEST_F(WeatherDriverTest, AFrameWithoutPushesKeepsTheOutputs) {
    driver.PreUpdate();
    driver.SetWeatherDefaultEnvir(Scene(0.5f), Scene(0.5f));
    driver.PostUpdate();
    render::CommandBuffer before;
    driver.DoApply(before);
    // The count is taken after the first frame's write, so the comparison at the end sees only
    // what the empty frame adds.
    const long long skyWrites = driver.m_SkyBoxDriver.appliedCount();
    driver.PreUpdate();
    driver.PostUpdate();
    // A fresh buffer makes sure the values compared were written again by this frame and not left
    // over from the first.
    render::CommandBuffer after;
    driver.DoApply(after);
    EXPECT_EQ(Written(after, "_GlobalSceneColor"), Written(before, "_GlobalSceneColor"));
    EXPECT_EQ(Written(after, "_GlobalFogParams"), Written(before, "_GlobalFogParams"));
    EXPECT_EQ(driver.m_SkyBoxDriver.appliedCount(), skyWrites);
}

TEST_F(WeatherDriverTest, ANinthNodeIsAnExtraOneAndTheNextFrameStartsFromThePool) {
    driver.PreUpdate();
    auto& mgr = driver.m_EnvMgr;
    // The eight creations use up the pool without any push, so the next request has to be served
    // from outside it.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(mgr.IsBufferNode(mgr.CreateComEnvirNode(ComEnvir::DefaultBase())));
    auto* ninth = mgr.CreateComEnvirNode(ComEnvir::DefaultBase());
    EXPECT_FALSE(mgr.IsBufferNode(ninth));
    EXPECT_EQ(mgr.extraCount(), 1u);
    driver.PostUpdate();
    driver.PreUpdate();
    // The whole pool is free again, and the extra node has not joined it.
    EXPECT_EQ(mgr.freeCount(), 8u);
    EXPECT_TRUE(mgr.IsBufferNode(mgr.CreateComEnvirNode(ComEnvir::DefaultBase())));
    // A missing child gives the other one back.
    auto* leaf = mgr.CreateComEnvirNode(ComEnvir::DefaultBase());
    EXPECT_EQ(mgr.CreateComEnvirNode(leaf, nullptr, 0.5f), leaf);
    // With neither child there is nothing to join, so the result is null and the caller must
    // expect that.
    EXPECT_EQ(mgr.CreateComEnvirNode(nullptr, nullptr, 0.5f), nullptr);
}

TEST_F(WeatherDriverTest, TheSameSkyOnConsecutiveFramesIsWrittenOnce) {
    // Init and Enable have already run, so any sky write they caused is part of the starting
    // count.
    const long long start = driver.m_SkyBoxDriver.appliedCount();
    for (int frame = 0; frame < 3; ++frame) {
        driver.PreUpdate();
        driver.SetWeatherDefaultEnvir(Scene(0.3f), Scene(0.3f));
        driver.PostUpdate();
    }
    EXPECT_EQ(driver.m_SkyBoxDriver.appliedCount(), start + 1);
    driver.PreUpdate();
    driver.SetWeatherDefaultEnvir(Scene(0.4f), Scene(0.4f));
    driver.PostUpdate();
    EXPECT_EQ(driver.m_SkyBoxDriver.appliedCount(), start + 2);
}

TEST_F(WeatherDriverTest, DisablingSilencesTheColoursAndLeavesTheDisabledFog) {
    driver.PreUpdate();
    driver.SetWeatherDefaultEnvir(presets::DefaultWeatherDefaultDay(), presets::DefaultWeatherDefaultNight());
    driver.PostUpdate();
    // A visible flash colour is set first so that the reset to black by Enable(false) can be
    // noticed below.
    driver.SetFlashAddedColor({1, 0, 0, 0});
    driver.Enable(false);
    render::CommandBuffer cmd;
    driver.DoApply(cmd);
    // Written gives NaN for a global the buffer does not hold, which tells a value that was not
    // written from a written zero.
    EXPECT_TRUE(std::isnan(Written(cmd, "_GlobalSceneColor").x));  // the brightness driver writes nothing
    EXPECT_EQ(Written(cmd, "_GlobalFogParams"), Vector4(0.0f));
    EXPECT_EQ(Written(cmd, "_GlobalFarFogParams"), Vector4(0, 1, 0, 0));
    EXPECT_EQ(driver.m_BrightnessDriver.m_FlashAddedColor, (Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(driver.m_LightingDriver.m_LightColor.m_MainLightIntensity, 1.0f);
}

TEST_F(WeatherDriverTest, TheSkyMaterialIsCopiedOncePerSkyBoxComponent) {
    auto camNode = engine::Node::Create("camera");
    auto box = camNode->AddComponent<render::Skybox>();
    auto original = std::make_shared<render::Material>("Sky/Box");
    box->material = original;
    SkyBoxData data;
    data.m_Skybox = box;
    driver.m_SkyBoxDriver.InitSkyBoxData(data, nullptr, true);
    auto copy = box->material;
    EXPECT_NE(copy, original);
    // The global skybox setting has to point at the copy too, so that both places show the same
    // material.
    EXPECT_EQ(render::SkyboxSettings::skybox(), copy);
    // Init, Destroy and Init again imitate a driver that is set up twice on one camera; the second
    // pass finds the copy on the component and must keep it.
    driver.m_SkyBoxDriver.Destroy();
    driver.m_SkyBoxDriver.InitSkyBoxData(data, nullptr, true);
    EXPECT_EQ(box->material, copy);  // no copy of the copy
    // The setting is static and would otherwise keep this test's material after the test ends.
    render::SkyboxSettings::setSkybox(nullptr);
}

}  // namespace
}  // namespace stalwyn::test
