// The rain, snow and dust drivers: requests switch at once or fade (the first share of a fade
// changes nothing visible, the rest ramps the effect, its weight, the camera particles and the
// disappearing particles), main weathers displace one another, bad requests call back at once,
// and rain and snow hand the cameras their shader values and keywords.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "environment/EnvTestSupport.h"
#include "environment/core/EnvironmentDriver.h"
#include "environment/weather/DustDriver.h"
#include "environment/weather/RainDriver.h"
#include "environment/weather/SnowDriver.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/weather/RenderContext.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace environment;

/// The stock texture or texture object the last binding of `name` in `cmd` names.
const render::RenderOp* TextureBinding(const render::CommandBuffer& cmd, const std::string& name) {
    // Each match overwrites the one before, so the last binding wins, and null means there was
    // none. The pointer leads into the buffer's own list, so cmd must outlive it.
    const render::RenderOp* found = nullptr;
    for (const auto& op : cmd.ops())
        if (op.kind == render::RenderOpKind::SetGlobalTextureObject && op.name == render::PipelineId(name)) found = &op;
    return found;
}

// Puts all three drivers on one region, with one particle node for each camera weather. The
// drivers share the hidden renderer, and snow and dust also share the behaviour, so a test can see
// whether a weather that ends gives back what it switched off. The globals are reset on both sides
// of each test because they are static.
class WeatherDriversTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::MainWeatherFadePercentage = 0.0f;
        root = engine::Node::Create("Environment");
        region = engine::Node::Create("Region", root);
        // The smallest size of 0.5 is above zero so that the rain fade can show its lower limit on
        // the start size.
        rainCamera = Particles("RainCamera", 1000, 0.5f, 2.0f);
        rainDisappear = Particles("RainDisappear", 100, 0.0f, 1.0f);
        snowCamera = Particles("SnowCamera", 400, 0.0f, 1.0f);
        dustCamera = Particles("DustCamera", 200, 0.0f, 1.0f);
        hidden = engine::Node::Create("Puddles", root)->AddComponent<render::MeshRenderer>();
        frozen = engine::Node::Create("Leaves", root)->AddComponent<engine::ParticleSystem>();
        behaviour = engine::Node::Create("Wind", root)->AddComponent<render::MeshRenderer>();

        rain = region->AddComponent<RainDriver>();
        rain->m_RainCameraPS = {rainCamera};
        rain->m_RainDisappearPS = {rainDisappear};
        rain->m_RainHideRenders = {hidden};
        snow = region->AddComponent<SnowDriver>();
        snow->m_SnowCameraPS = {snowCamera};
        snow->m_SnowPausePS = {frozen};
        snow->m_SnowPauseBehaviours = {behaviour};
        snow->m_SnowHideRenders = {hidden};
        dust = region->AddComponent<DustDriver>();
        dust->m_DustCameraPS = {dustCamera};
        dust->m_DustPauseBehaviours = {behaviour};
        dust->m_DustHideRenders = {hidden};
        region->AddComponent<EnvironmentRegion>();
        system = root->AddComponent<EnvironmentDriver>();
        // The drivers found the camera weather while it was active; it shows only with its weather.
        for (const auto& node : {rainCamera, snowCamera, dustCamera}) node->SetActive(false);
    }
    void TearDown() override {
        if (root) engine::Object::DestroyImmediate(root);
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::MainWeatherFadePercentage = 0.0f;
        EngineTest::TearDown();
    }

    /// A particle object with one system.
    std::shared_ptr<engine::Node> Particles(const std::string& name, int max, float minSize, float maxSize) {
        auto node = engine::Node::Create(name, root);
        auto ps = node->AddComponent<engine::ParticleSystem>();
        // Only the capacity and the start size matter to the fades; they are the two settings the
        // drivers scale.
        ps->maxParticles = max;
        ps->startSize.constant = maxSize;
        ps->startSize.constantMin = minSize;
        ps->startSize.constantMax = maxSize;
        return node;
    }
    static std::shared_ptr<engine::ParticleSystem> PS(const std::shared_ptr<engine::Node>& node) {
        return node->GetComponent<engine::ParticleSystem>();
    }

    /// Sends a request and counts its callbacks.
    void Request(EnvironmentType type, EnvArgs args) {
        // The callback captures a copy of the shared pointer and not the fixture, so it stays
        // valid however long a driver keeps it.
        auto counter = calls;
        EnvironmentDriver::EnableEnvironment(type, [counter] { ++*counter; }, args);
    }
    /// Steps whole quarter seconds (exact in binary, so fade ticks land on their marks).
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 4.0f)), 0.25f); }
    // Records one apply into a fresh buffer, so the keywords and values read from it belong to
    // that call alone.
    render::CommandBuffer Apply() {
        render::CommandBuffer cmd("test");
        system->OnApply(cmd);
        return cmd;
    }

    std::shared_ptr<engine::Node> root, region, rainCamera, rainDisappear, snowCamera, dustCamera;
    std::shared_ptr<render::MeshRenderer> hidden, behaviour;
    std::shared_ptr<engine::ParticleSystem> frozen;
    std::shared_ptr<RainDriver> rain;
    std::shared_ptr<SnowDriver> snow;
    std::shared_ptr<DustDriver> dust;
    std::shared_ptr<EnvironmentDriver> system;
    std::shared_ptr<int> calls = std::make_shared<int>(0);
};

TEST_F(WeatherDriversTest, RainAtOnceShowsFullRainAndCallsBackBeforeReturning) {
    // The three arguments are the direction (true fades in), the fade time in seconds and the sky
    // share. A time of 0 finishes the change inside the call.
    Request(EnvironmentType::Rain, {true, 0.0, 0.3});
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(EnvironmentGlobals::MainWeatherType, EnvironmentType::Rain);
    EXPECT_FLOAT_EQ(EnvironmentGlobals::MainWeatherFadePercentage, 1.0f);
    EXPECT_FLOAT_EQ(rain->currentRainPercent(), 1.0f);
    EXPECT_TRUE(rainCamera->activeSelf());
    EXPECT_FALSE(hidden->enabled());
    EXPECT_EQ(PS(rainCamera)->maxParticles, 1000);
    // The disappearing particles run opposite to the rain: size 1 times (1 - 1) leaves 0.
    EXPECT_FLOAT_EQ(PS(rainDisappear)->startSize.constant, 0.0f);

    Seconds(1.25f);
    const auto cmd = Apply();
    // Order counts in this comparison. An active weather clears the other's keyword before setting
    // its own, an idle one clears its own, and rain's entries come before snow's, which is why
    // snow is cleared twice here.
    EXPECT_EQ(Keywords(cmd), (std::vector<std::string>{"-WEATHER_SNOW_ON", "+WEATHER_RAIN_ON", "-WEATHER_SNOW_ON"}));
    // At full rain q = 1: the ramps 0.1 and 0.15, the colour ramp -0.04 from 0.38 (0.38^2 = 0.1444).
    EXPECT_TRUE(Near(Written(cmd, "_RainPercent"), {10.0f, 1.0f / 0.15f, -3.0f, -0.5f / 0.15f}));
    // A ramp is sent as a scale of 1 / range and an offset of -start / range: 1 / -0.04 = -25 and
    // -0.1444 / -0.04 = 3.61.
    EXPECT_TRUE(Near(Written(cmd, "_RainPercentColor"), {-25.0f, 3.61f, 0.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(Near(Written(cmd, "_RainStrengths"), {0.95f, 1.0f, 0.6f, 0.0f}));
    EXPECT_TRUE(Near(Written(cmd, "_RainUVScale"), {24.0f, 40.0f, 0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(Written(cmd, "_RainRoughness").x, 0.2f);
    // 1.25 s at 24 frames a second on a 4 x 4 sheet: frame 30 is column 2 of row 3.
    EXPECT_TRUE(Near(Written(cmd, "_RainUVAdd"), {0.375f, -0.0625f, 0.375f, -0.1875f}));
    EXPECT_TRUE(Near(Written(cmd, "_RainNoiseUVScaleAdd"), {4.0f, -0.25f, -0.375f, 0.0f}));
    for (const char* name : {"_RainNormalTex", "_RainNoiseTex"}) {
        const auto* op = TextureBinding(cmd, name);
        // The pointer is dereferenced next, so a missing binding has to end the test.
        ASSERT_NE(op, nullptr) << name;
        // With no map assigned, the binding carries no texture object and names a stock texture
        // instead.
        EXPECT_EQ(op->texture, nullptr);
        EXPECT_EQ(op->stock, render::StockTexture::LinearGray);
    }
}

TEST_F(WeatherDriversTest, ATimedRainFadeChangesNothingVisibleUntilItsSkyShareThenRampsTheEffect) {
    // Over 10 seconds a share of 0.3 makes the first 3 seconds the sky phase and the other 7 the
    // effect phase.
    Request(EnvironmentType::Rain, {true, 10.0, 0.3});
    EXPECT_EQ(*calls, 0);
    struct Mark {
        float at;          // seconds since the request
        float percent;     // effect percentage = weather weight
        bool showing;      // camera rain shown, puddle renderer off
        int calls;
    };
    // Progress is the time divided by 10, and the effect is (progress - 0.3) / 0.7, never below 0.
    // At 5 seconds that is (0.5 - 0.3) / 0.7, about 0.286. The mark at 12 seconds shows that the
    // callback does not come a second time.
    const Mark marks[] = {
        {1.0f, 0.0f, false, 0},
        {2.75f, 0.0f, false, 0},
        {3.5f, 0.05f / 0.7f, true, 0},
        {5.0f, 0.2f / 0.7f, true, 0},
        {8.5f, 0.55f / 0.7f, true, 0},
        {10.0f, 1.0f, true, 1},
        {12.0f, 1.0f, true, 1},
    };
    float now = 0.0f;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.at);
        // The scene runs on from mark to mark, so only the difference is stepped.
        Seconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(rain->currentRainPercent(), m.percent, 1e-5f);
        EXPECT_NEAR(EnvironmentGlobals::MainWeatherFadePercentage, m.percent, 1e-5f);
        EXPECT_EQ(rainCamera->activeSelf(), m.showing);
        EXPECT_EQ(hidden->enabled(), !m.showing);
        // Before the effect phase the camera rain keeps its own settings; then its count and
        // largest start size follow the effect, the size never below its smallest.
        EXPECT_EQ(PS(rainCamera)->maxParticles, m.showing ? static_cast<int>(1000.0f * m.percent) : 1000);
        // At 3.5 seconds the scaled size is 2 x 0.071 = 0.14, so the lower limit of 0.5 holds; at
        // 5 seconds it is 2 x 0.286 = 0.57 and the ramp takes over.
        EXPECT_NEAR(PS(rainCamera)->startSize.constantMax, m.showing ? std::max(2.0f * m.percent, 0.5f) : 2.0f, 1e-4f);
        // This size follows the effect and not the elapsed time, so it stays at 1 through the
        // whole sky phase.
        EXPECT_NEAR(PS(rainDisappear)->startSize.constant, 1.0f - m.percent, 1e-5f);
        EXPECT_EQ(*calls, m.calls);
    }
    // A finished fade-in leaves the driver enabled, as rain is still the current weather.
    EXPECT_TRUE(rain->m_Enable);
    EXPECT_EQ(EnvironmentGlobals::MainWeatherType, EnvironmentType::Rain);
}

TEST_F(WeatherDriversTest, FadingOutFromFullRainHidesItAtTheSkyShareAndResetsAtTheEnd) {
    Request(EnvironmentType::Rain, {true, 0.0, 0.3});
    Request(EnvironmentType::Rain, {false, 10.0, 0.3});
    // The one call so far belongs to the instant rain; the fade-out has yet to report.
    EXPECT_EQ(*calls, 1);
    struct Mark {
        float at;
        float percent;
        bool showing;
        EnvironmentType main;
    };
    // Fading out reverses the phases: the effect goes first, as 1 - progress / 0.7, and the sky
    // share comes last. At 3.5 seconds this is 1 - 0.35 / 0.7 = 0.5, and it reaches 0 at 7
    // seconds. Rain remains the main weather until the fade ends at 10.
    const Mark marks[] = {
        {3.5f, 0.5f, true, EnvironmentType::Rain},
        {7.5f, 0.0f, false, EnvironmentType::Rain},
        {10.0f, 0.0f, false, EnvironmentType::None},
    };
    float now = 0.0f;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.at);
        Seconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(rain->currentRainPercent(), m.percent, 1e-5f);
        EXPECT_EQ(rainCamera->activeSelf(), m.showing);
        EXPECT_EQ(EnvironmentGlobals::MainWeatherType, m.main);
    }
    EXPECT_EQ(*calls, 2);
    EXPECT_FALSE(rain->m_Enable);
    EXPECT_FLOAT_EQ(EnvironmentGlobals::MainWeatherFadePercentage, 0.0f);
    // The reset also returns the renderer that the rain had switched off.
    EXPECT_TRUE(hidden->enabled());
}

TEST_F(WeatherDriversTest, SnowDisplacesRainAtOnceAndTheRainKeywordGoesOffAtTheNextCamera) {
    Request(EnvironmentType::Rain, {true, 0.0, 0.3});
    Request(EnvironmentType::Snow, {true, 10.0, 0.3});
    // Displaced rain is reset within the request and does not fade out, even though the snow has a
    // timed fade.
    EXPECT_FLOAT_EQ(rain->currentRainPercent(), 0.0f);
    // The weight now belongs to the snow, which is still at the start of its sky phase.
    EXPECT_FLOAT_EQ(EnvironmentGlobals::MainWeatherFadePercentage, 0.0f);
    EXPECT_FALSE(rainCamera->activeSelf());
    EXPECT_FALSE(rain->m_Enable);
    EXPECT_EQ(EnvironmentGlobals::MainWeatherType, EnvironmentType::Snow);
    const auto cmd = Apply();
    // Neither keyword is on: rain has ended, and snow sets its own only once its effect phase
    // begins.
    EXPECT_EQ(Keywords(cmd), (std::vector<std::string>{"-WEATHER_RAIN_ON", "-WEATHER_SNOW_ON"}));

    // Snow enters its effect phase: pause list frozen, behaviours and renderers off, then shown.
    Seconds(5.0f);
    EXPECT_TRUE(snow->snowing());
    EXPECT_TRUE(snowCamera->activeSelf());
    // The particles are frozen by a simulation speed of 0, so they stay in place and can go on
    // when the speed returns to 1.
    EXPECT_FLOAT_EQ(frozen->simulationSpeed, 0.0f);
    EXPECT_FALSE(behaviour->enabled());
    EXPECT_FALSE(hidden->enabled());
    EXPECT_NEAR(snow->currentSnowPercent(), 0.2f / 0.7f, 1e-5f);
    // The cast cuts off the fraction: 400 x 0.2857 = 114.28 gives 114 particles.
    EXPECT_EQ(PS(snowCamera)->maxParticles, static_cast<int>(400.0f * snow->currentSnowPercent()));
    EXPECT_EQ(Keywords(Apply()), (std::vector<std::string>{"-WEATHER_RAIN_ON", "-WEATHER_RAIN_ON", "+WEATHER_SNOW_ON"}));

    // Clearing the weather resets snow without calling back again.
    Request(EnvironmentType::None, {});
    EXPECT_FALSE(snow->snowing());
    EXPECT_FLOAT_EQ(frozen->simulationSpeed, 1.0f);
    EXPECT_TRUE(behaviour->enabled());
    EXPECT_TRUE(hidden->enabled());
    EXPECT_FALSE(snowCamera->activeSelf());
    // The single call came from the instant rain. Neither the interrupted snow fade nor the
    // request for None adds another.
    EXPECT_EQ(*calls, 1);
}

TEST_F(WeatherDriversTest, BadRequestsCallBackAtOnce) {
    struct Row {
        const char* what;
        EnvironmentType type;
        EnvArgs args;
        const char* error;  // null: none
        bool enabled;
        EnvironmentType main;
    };
    // The rows show two kinds of bad request. A wrong number of values (2, 0 or 4 in place of 3)
    // leaves the driver and the main weather untouched and logs nothing. Three values with one of
    // the wrong type still enable the driver and make it the main weather, but log an error that
    // names the field.
    const Row rows[] = {
        {"two values", EnvironmentType::Rain, {true, 1.0}, nullptr, false, EnvironmentType::None},
        {"none", EnvironmentType::Snow, {}, nullptr, false, EnvironmentType::None},
        {"four values", EnvironmentType::Dust, {true, 1.0, 0.0, 0.0}, nullptr, false, EnvironmentType::None},
        {"number for the direction", EnvironmentType::Rain, {1.0, 1.0, 0.3},
         "m_FadeIn : Specified cast is not valid,expected 'bool' but 'float'!", true, EnvironmentType::Rain},
        {"text for the time", EnvironmentType::Snow, {true, std::string("5"), 0.3},
         "m_TotalFadeTime : Specified cast is not valid,expected 'float' but 'string'!", true, EnvironmentType::Snow},
        {"null for the share", EnvironmentType::Dust, {true, 1.0, std::monostate{}},
         "m_SkyFadeMaxPercentage : Specified cast is not valid,expected 'float' but 'null'!", true,
         EnvironmentType::Dust},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Created anew for each row, so the count covers only that row's messages.
        ConsoleLines console;
        *calls = 0;
        Request(r.type, r.args);
        // A caller waiting for the end of a fade must get its call even when the request cannot be
        // carried out.
        EXPECT_EQ(*calls, 1);
        // Picks the driver that belongs to the row's type. The inner casts give all branches of
        // the conditional one common type.
        auto driver = std::static_pointer_cast<BaseEnvironment>(
            r.type == EnvironmentType::Rain   ? std::static_pointer_cast<BaseEnvironment>(rain)
            : r.type == EnvironmentType::Snow ? std::static_pointer_cast<BaseEnvironment>(snow)
                                              : std::static_pointer_cast<BaseEnvironment>(dust));
        EXPECT_EQ(driver->m_Enable, r.enabled);
        EXPECT_EQ(EnvironmentGlobals::MainWeatherType, r.main);
        if (r.error) {
            EXPECT_EQ(console.Count(engine::LogType::Error, r.error), 1);
            EXPECT_TRUE(static_cast<bool>(driver->m_FadeFinishedCallback));  // kept
        } else {
            EXPECT_TRUE(console.lines.empty());
        }
        // Clears the weather so that the next row starts with its driver disabled and None as the
        // main weather, which the wrong-count rows expect to find unchanged.
        Request(EnvironmentType::None, {});
    }
}

// Calls SetShaderParams directly with a percentage, so no request or fade is involved.
TEST_F(WeatherDriversTest, SnowWritesItsValuesOnlyWhereItsRampsAreNotSaturated) {
    struct Row {
        const char* what;
        float percentage, colorStart, colorRange, normalStart;
        bool writes;
        // Holds the normal scale, colour scale, normal offset and colour offset, in that order.
        // The colour offset is -c x c / range: with c = 0.69 and a range of 0.05 it is -0.4761 /
        // 0.05 = -9.522.
        Vector4 range;
    };
    // Full snow: q = 1, the normal ramp 0.15 from 0.5, the colour ramp -0.05 from 0.38.
    const Row rows[] = {
        {"full snow", 1.0f, 0.38f, -0.05f, 0.5f, true, {1.0f / 0.15f, -20.0f, -0.5f / 0.15f, 0.1444f / 0.05f}},
        {"quarter snow on a rising ramp", 0.25f, 0.38f, 0.05f, 0.5f, true,
         // q = 0.5, c = 0.38 + 0.5 x 0.62 = 0.69.
         {1.0f / 0.15f, 20.0f, -0.5f / 0.15f, -0.4761f / 0.05f}},
        {"no snow on a rising ramp", 0.0f, 0.38f, 0.05f, 0.5f, false, {}},
        {"no snow on a falling ramp", 0.0f, 0.38f, -0.05f, 0.5f, false, {}},
        {"normal ramp past its end", 1.0f, 0.38f, -0.05f, 1.0f, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row sets all three ramp fields, so nothing carries over from the row before.
        snow->m_ColorStart = r.colorStart;
        snow->m_ColorRange = r.colorRange;
        snow->m_NormalStart = r.normalStart;
        render::CommandBuffer cmd("snow");
        snow->SetShaderParams(cmd, r.percentage);
        if (!r.writes) {
            // When a ramp is saturated the call records nothing at all, not even the colour or the
            // texture.
            EXPECT_TRUE(cmd.ops().empty());
            continue;
        }
        EXPECT_TRUE(Near(Written(cmd, "_GlobalSnowRange"), r.range, 1e-3f));
        EXPECT_TRUE(Near(Written(cmd, "_GlobalSnowColor"), {0.8f, 0.8f, 0.8f, 0.8f}));
        EXPECT_FLOAT_EQ(Written(cmd, "_GlobalSnowStrength").x, 0.9f);
        EXPECT_FLOAT_EQ(Written(cmd, "_GlobalSnowUVScale").x, 0.25f);
        const auto* tex = TextureBinding(cmd, "_GlobalSnowTex");
        ASSERT_NE(tex, nullptr);
        // Without a snow texture the fallback is white, unlike the gray that the rain maps use.
        EXPECT_EQ(tex->stock, render::StockTexture::White);
    }
}

// Dust treats the two kinds of request differently: a timed one ends with its callback but never
// shows the dust, while an instant one switches it on.
TEST_F(WeatherDriversTest, ATimedDustFadeOnlyCountsDownAndDustAtOnceShowsIt) {
    Request(EnvironmentType::Dust, {true, 2.0, 0.0});
    Seconds(1.0f);
    EXPECT_FALSE(dustCamera->activeSelf());
    EXPECT_TRUE(hidden->enabled());
    EXPECT_EQ(*calls, 0);
    Seconds(1.0f);
    EXPECT_EQ(*calls, 1);
    // Even after the countdown has finished, the camera dust stays hidden and the weight below
    // stays 0.
    EXPECT_FALSE(dustCamera->activeSelf());
    EXPECT_FLOAT_EQ(EnvironmentGlobals::MainWeatherFadePercentage, 0.0f);

    Request(EnvironmentType::Dust, {true, 0.0, 0.0});
    // The instant request calls back within the call, raising the count from 1 to 2.
    EXPECT_EQ(*calls, 2);
    EXPECT_TRUE(dustCamera->activeSelf());
    EXPECT_FALSE(behaviour->enabled());
    EXPECT_FALSE(hidden->enabled());
    // Dust has no entry of its own in this list; rain and snow each just clear theirs.
    EXPECT_EQ(Keywords(Apply()), (std::vector<std::string>{"-WEATHER_RAIN_ON", "-WEATHER_SNOW_ON"}));

    // A pending dust fade-out calls back before the dust is reset when the system goes.
    Request(EnvironmentType::Dust, {false, 5.0, 0.0});
    EXPECT_EQ(*calls, 2);
    // Only the driver component is destroyed here. The nodes stay alive, so their state can still
    // be checked and TearDown can remove the root.
    engine::Object::DestroyImmediate(system);
    EXPECT_TRUE(hidden->enabled());
    EXPECT_FALSE(dustCamera->activeSelf());
    // The callback arrives although none of the 5 seconds have passed, so a caller is not left
    // waiting when the system goes away.
    EXPECT_EQ(*calls, 3);
    EXPECT_EQ(EnvironmentGlobals::MainWeatherType, EnvironmentType::None);
}

TEST_F(WeatherDriversTest, RainSheetTimeCountsFromTheSceneLoadAndTexturesFallBackToStockOnes) {
    Request(EnvironmentType::Rain, {true, 0.0, 0.0});
    Seconds(3.0f);
    // Restarts the clock that the rain sheet reads, so the 3 seconds already run no longer count
    // towards its frame.
    engine::Time::MarkLevelLoaded();
    EXPECT_DOUBLE_EQ(engine::Time::timeSinceLevelLoad(), 0.0);
    // Frame 0 of the sheet: column 0 of the top row.
    EXPECT_TRUE(Near(Written(Apply(), "_RainUVAdd"), {-0.125f, 0.6875f, -0.125f, 0.5625f}));
    Seconds(0.5f);
    // Two quarter-second steps add up to exactly 0.5 in binary, which allows an exact comparison.
    EXPECT_DOUBLE_EQ(engine::Time::timeSinceLevelLoad(), 0.5);

    auto normal = std::make_shared<engine::Texture2D>(2, 2);
    rain->m_NormalMap = normal;
    // Applying only records commands; the global textures change when the buffer is executed.
    render::RenderContext::ExecuteCommandBuffer(Apply());
    EXPECT_EQ(render::Shader::GetGlobalTexture("_RainNormalTex"), normal);
    // The noise map is still unset, so each map falls back on its own.
    EXPECT_EQ(render::Shader::GetGlobalTexture("_RainNoiseTex"), engine::Texture2D::linearGrayTexture());
    const auto& px = engine::Texture2D::linearGrayTexture()->pixels();
    EXPECT_EQ(px[0], 128);
    // A destroyed texture counts as missing.
    engine::Object::DestroyImmediate(normal);
    render::RenderContext::ExecuteCommandBuffer(Apply());
    // The test and the driver still hold pointers to the destroyed texture, so neither is null;
    // the fallback has to depend on the object having been destroyed.
    EXPECT_EQ(render::Shader::GetGlobalTexture("_RainNormalTex"), engine::Texture2D::linearGrayTexture());
}

}  // namespace
}  // namespace stalwyn::test
