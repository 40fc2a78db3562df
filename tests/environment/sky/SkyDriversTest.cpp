// The day-to-night, time, flash, lens-flare and cloud drivers: fades toward a target at one range
// per fade time, one turn of the lights, a lightning burst after a second, the flare following
// day, night and weather, and the cloud's alpha fade.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "environment/EnvTestSupport.h"
#include "environment/core/EnvironmentDriver.h"
#include "environment/sky/CloudDriver.h"
#include "environment/sky/DayAndNightDriver.h"
#include "environment/sky/FlashDriver.h"
#include "environment/sky/LensFlareDriver.h"
#include "environment/sky/TimeDriver.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace environment;

// Builds a small environment with one region that holds the five drivers under test, and the
// objects they act on. Tests send requests through the static entry point and read the results
// from those objects, the static globals and the callback count.
class SkyDriversTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The weather type and the day-to-night percentage are static, so they are reset around
        // each test.
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        root = engine::Node::Create("Environment");
        region = engine::Node::Create("Region", root);
        dayOnly = engine::Node::Create("Sunshade", root)->AddComponent<render::MeshRenderer>();
        fireflies = engine::Node::Create("Fireflies", root);
        auto ps = fireflies->AddComponent<engine::ParticleSystem>();
        // The fireflies' full size, which the day-to-night fade scales down: at 25 % it is 2 *
        // 0.75 = 1.5.
        ps->startSize.constant = 2.0f;
        sun = engine::Node::Create("Sun", root);
        // Placed away from the origin, so a turn about the origin instead of about itself would
        // show as a change of position.
        sun->setPosition({5.0f, 10.0f, 0.0f});
        flare = engine::Node::Create("Flare", root)->AddComponent<render::MeshRenderer>();
        cloudNode = engine::Node::Create("Cloud", root);
        auto clouds = engine::Node::Create("Clouds", cloudNode);
        engine::Node::Create("Move", clouds);
        cloudPs = clouds->AddComponent<engine::ParticleSystem>();
        cloudPsr = clouds->AddComponent<render::ParticleSystemRenderer>();
        auto material = std::make_shared<render::Material>("Cloud");
        // Starts at full alpha with three different colour parts, so the test can tell an alpha
        // fade from a write to the whole colour.
        material->SetColor("_Color", {0.5f, 0.6f, 0.7f, 1.0f});
        cloudPsr->setSharedMaterial(material);

        dayNight = region->AddComponent<DayAndNightDriver>();
        dayNight->m_NightHideRenders = {dayOnly};
        dayNight->m_DisappearPSInNight = {fireflies};
        time = region->AddComponent<TimeDriver>();
        time->m_Sun.m_Lights = {sun};
        flash = region->AddComponent<FlashDriver>();
        lens = region->AddComponent<LensFlareDriver>();
        lens->m_LensFlare = flare;
        cloud = region->AddComponent<CloudDriver>();
        cloud->cloud = cloudNode;
        region->AddComponent<EnvironmentRegion>();
        // Added last, once the region and its drivers are complete below the root.
        system = root->AddComponent<EnvironmentDriver>();
    }
    void TearDown() override {
        if (root) engine::Object::DestroyImmediate(root);
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::Day2NightPercentage = 0.0f;
        EngineTest::TearDown();
    }
    // The callback owns a copy of the shared counter, so one that a driver stores keeps it alive
    // for as long as it is held.
    void Request(EnvironmentType type, EnvArgs args) {
        auto counter = calls;
        EnvironmentDriver::EnableEnvironment(type, [counter] { ++*counter; }, args);
    }
    /// Whole quarter seconds (exact in binary).
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 4.0f)), 0.25f); }
    // The flash driver does not show its colour itself; it arrives as an added colour in the
    // brightness driver of the weather manager.
    Color FlashAdded() const { return system->m_WeatherMgr.m_BrightnessDriver.m_FlashAddedColor; }

    std::shared_ptr<engine::Node> root, region, fireflies, sun, cloudNode;
    std::shared_ptr<render::MeshRenderer> dayOnly, flare;
    std::shared_ptr<engine::ParticleSystem> cloudPs;
    std::shared_ptr<render::ParticleSystemRenderer> cloudPsr;
    std::shared_ptr<DayAndNightDriver> dayNight;
    std::shared_ptr<TimeDriver> time;
    std::shared_ptr<FlashDriver> flash;
    std::shared_ptr<LensFlareDriver> lens;
    std::shared_ptr<CloudDriver> cloud;
    std::shared_ptr<EnvironmentDriver> system;
    std::shared_ptr<int> calls = std::make_shared<int>(0);
};

TEST_F(SkyDriversTest, DayToNightFadesAtOneRangePerFadeTimeAndSwitchesTheDayRenderersAtTheEnds) {
    // The arguments are the direction, true toward night, and the fade time. A full range in 10 s
    // is 0.1 per second, so 2.5 s reach 0.25.
    Request(EnvironmentType::Day2Night, {true, 10.0});
    // The time is counted from the request; the loop steps by the difference to the previous mark.
    struct Mark {
        float at, percent;
        bool dayOnlyShown;
        int calls;
    };
    // The percentage adds up in float steps, so it may reach 1 a frame after the 10 s.
    const Mark marks[] = {{2.5f, 0.25f, true, 0}, {7.5f, 0.75f, true, 0}, {9.75f, 0.975f, true, 0},
                          {10.5f, 1.0f, false, 1}};
    float now = 0.0f;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.at);
        Seconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(EnvironmentGlobals::Day2NightPercentage, m.percent, 1e-5f);
        EXPECT_NEAR(fireflies->GetComponent<engine::ParticleSystem>()->startSize.constant, 2.0f * (1.0f - m.percent),
                    1e-4f);
        // The day renderers do not fade. They stay on until the percentage reaches 1 and then go
        // off together with the callback.
        EXPECT_EQ(dayOnly->enabled(), m.dayOnlyShown);
        EXPECT_EQ(*calls, m.calls);
    }
    // Back toward 0.5 while running: the fade goes on from where it is at the same speed.
    Request(EnvironmentType::Day2Night, {false, 10.0});
    // From 1.0 toward day at 0.1 per second, 2.5 s give 0.75, which is where the next request has
    // to take over.
    Seconds(2.5f);
    Request(EnvironmentType::Day2Night, {true, 10.0, 0.5});
    EXPECT_NEAR(dayNight->m_CurrentPercent, 0.75f, 1e-5f);
    Seconds(1.25f);
    // The distance left is now 0.25 instead of a whole range, yet the speed is still 0.1 per
    // second: 0.75 - 0.125 = 0.625.
    EXPECT_NEAR(EnvironmentGlobals::Day2NightPercentage, 0.625f, 1e-5f);
    // The rest takes 1.25 s. The extra quarter second allows for the target being reached a frame
    // late.
    Seconds(1.5f);
    EXPECT_NEAR(EnvironmentGlobals::Day2NightPercentage, 0.5f, 1e-5f);
    EXPECT_FALSE(dayNight->m_Enable);
    EXPECT_EQ(*calls, 2);  // the fade toward day was replaced uncalled

    // At once toward day: the day renderers come back before the request returns.
    Request(EnvironmentType::Day2Night, {false, 0.0});
    // With a fade time of zero the callback runs inside the request, before any frame.
    EXPECT_EQ(*calls, 3);
    EXPECT_FLOAT_EQ(EnvironmentGlobals::Day2NightPercentage, 0.0f);
    EXPECT_TRUE(dayOnly->enabled());
}

TEST_F(SkyDriversTest, DayToNightRefusesShortOrMistypedRequests) {
    struct Row {
        EnvArgs args;
        const char* error;
    };
    // The first row is too short and expects no particular message. The others put a text where
    // the target percentage belongs, and a number where the restart flag belongs.
    const Row rows[] = {
        {{true}, nullptr},
        {{true, 5.0, std::string("half")}, "targetPercent : Specified cast is not valid,expected 'float' but 'string'!"},
        {{true, 5.0, 0.5, 0.0, 1.0}, "restart : Specified cast is not valid,expected 'bool' but 'float'!"},
    };
    for (const Row& r : rows) {
        // A new collector for each row, so the count of 1 belongs to this request.
        ConsoleLines console;
        *calls = 0;
        Request(EnvironmentType::Day2Night, r.args);
        // A refused request still calls back once, so a caller waiting for the end is not left
        // hanging.
        EXPECT_EQ(*calls, 1);
        if (r.error) {
            EXPECT_EQ(console.Count(engine::LogType::Error, r.error), 1);
        }
        // Running a second of frames shows that the refusal started no fade.
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(EnvironmentGlobals::Day2NightPercentage, 0.0f);
    }
}

TEST_F(SkyDriversTest, TimeSimulationTurnsTheLightsOnceAndCallsBackTheFrameAfter) {
    Request(EnvironmentType::TimeSimulation, {true, 60.0});
    // One turn in 60 s is 6 degrees per second, so 15 s give 90.
    Seconds(15.0f);
    EXPECT_NEAR(sun->eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_NEAR(sun->position().x, 5.0f, 1e-4f);  // turned about itself
    Seconds(45.0f);
    EXPECT_EQ(*calls, 0);
    // After a full turn the angle may read slightly above 0 or slightly below 360. Adding 0.5
    // before the remainder brings both close to 0.5, so one comparison covers them.
    EXPECT_NEAR(std::fmod(sun->eulerAngles().y + 0.5f, 360.0f), 0.5f, 1e-2f);
    Step(1, 0.25f);
    EXPECT_EQ(*calls, 1);
    EXPECT_FALSE(time->m_Enable);
    // More time must not turn the sun any further once the driver has switched itself off.
    Seconds(5.0f);
    EXPECT_NEAR(std::fmod(sun->eulerAngles().y + 0.5f, 360.0f), 0.5f, 1e-2f);
}

TEST_F(SkyDriversTest, AFlashFlickersAfterASecondThenClearsAndCallsBack) {
    flash->m_FlashColor = {1.0f, 0.5f, 0.25f, 1.0f};
    Request(EnvironmentType::Flash, {true});
    // Fifteen sixteenths stay just short of the one-second wait, and the step is exact in binary,
    // so no rounding can carry the time over it.
    Step(15, 1.0f / 16.0f);  // 0.9375 s
    EXPECT_EQ(FlashAdded(), (Color{0, 0, 0, 0}));
    EXPECT_TRUE(flash->flashing());
    // The burst runs 0.5 to 1 s in 0.05 s steps; the flash colour scales all four components.
    int lit = 0;
    // The limit of 40 frames, 2.5 s, ends the loop if the callback never comes, so the test fails
    // instead of hanging.
    for (int frame = 0; frame < 40 && *calls == 0; ++frame) {
        Step(1, 1.0f / 16.0f);
        const Color c = FlashAdded();
        // With red and alpha at 1 and green at 0.5, a flash strength f gives a red of f, a green
        // of f / 2 and an alpha of f. The relation also holds on dark frames, where f is 0.
        EXPECT_FLOAT_EQ(c.g, 0.5f * c.r);
        EXPECT_FLOAT_EQ(c.a, c.r);
        lit += c.r > 0.0f;
    }
    EXPECT_EQ(*calls, 1);
    EXPECT_GT(lit, 0);
    // The second of waiting plus a burst of 0.5 to 1 s puts the end between 1.5 and 2 s. The upper
    // limit has two frames to spare, since the steps of the burst are only noticed on frame
    // boundaries.
    EXPECT_GE(engine::Time::time(), 1.5 - 1e-6);
    EXPECT_LE(engine::Time::time(), 2.0 + 2.0 / 16.0);
    EXPECT_EQ(FlashAdded(), (Color{0, 0, 0, 0}));
    EXPECT_FALSE(flash->flashing());

    // Off while idle clears the colour and calls nobody.
    Request(EnvironmentType::Flash, {false});
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(FlashAdded(), (Color{0, 0, 0, 0}));
    // Off mid-flash stops it and calls both the stored and the given callback.
    Request(EnvironmentType::Flash, {true});
    // 1.25 s lies after the wait and before the earliest end at 1.5 s, so the request below always
    // interrupts a running burst.
    Seconds(1.25f);
    Request(EnvironmentType::Flash, {false});
    EXPECT_EQ(*calls, 3);
    EXPECT_EQ(FlashAdded(), (Color{0, 0, 0, 0}));
    // Long enough for the stopped burst to have ended, which shows that it writes no colour and
    // calls nobody later.
    Seconds(2.0f);
    EXPECT_EQ(FlashAdded(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(*calls, 3);
}

TEST_F(SkyDriversTest, TheLensFlareFollowsDayNightAndTheMainWeather) {
    // Three flags are switched on and the others left at their defaults, so a row that picks the
    // wrong flag shows up as a wrong result.
    lens->m_DayDefaultEnabled = true;
    lens->m_NightRainEnabled = true;
    lens->m_DaySnowEnabled = true;
    struct Row {
        float dayNight;
        EnvironmentType weather;
        bool shown;
    };
    // Night begins at exactly 0.5, as the two rain rows show with 0.49 and 0.5. Dust hides the
    // flare even by day, while Flash has no flag of its own here and follows the day default.
    const Row rows[] = {
        {0.0f, EnvironmentType::None, true},   {0.5f, EnvironmentType::None, false},
        {0.49f, EnvironmentType::Rain, false}, {0.5f, EnvironmentType::Rain, true},
        {0.2f, EnvironmentType::Snow, true},   {0.9f, EnvironmentType::Snow, false},
        {0.2f, EnvironmentType::Dust, false},  {0.2f, EnvironmentType::Flash, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dayNight);
        EnvironmentGlobals::Day2NightPercentage = r.dayNight;
        EnvironmentGlobals::MainWeatherType = r.weather;
        // Calls the driver directly instead of running a frame, so the globals set above are what
        // it reads.
        lens->DoUpdate(0.0f);
        EXPECT_EQ(flare->enabled(), r.shown);
    }
    lens->m_LensFlare = nullptr;
    lens->DoUpdate(0.0f);  // nothing to switch
}

TEST_F(SkyDriversTest, TheCloudFadesItsAlphaByTheFrameTimeAndTheLastFrameWritesNone) {
    // Starts inactive, so the check after the request shows that switching the cloud on activates
    // its node before any frame runs.
    cloudNode->SetActive(false);
    Request(EnvironmentType::Cloud, {true});
    EXPECT_TRUE(cloudNode->activeSelf());
    // Asks the renderer for its material again at each check instead of holding on to one from
    // before a fade.
    auto material = [&] { return cloudPsr->material(); };
    Seconds(0.25f);
    // The fade takes one second, so the alpha equals the time passed. The colour parts keep their
    // values, as the red below shows.
    EXPECT_FLOAT_EQ(material()->GetColor("_Color").a, 0.25f);
    EXPECT_FLOAT_EQ(material()->GetColor("_Color").r, 0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(material()->GetColor("_Color").a, 0.75f);
    EXPECT_EQ(*calls, 0);
    Seconds(0.25f);
    EXPECT_EQ(*calls, 1);
    EXPECT_FLOAT_EQ(material()->GetColor("_Color").a, 0.75f);  // the ending frame writes nothing
    EXPECT_EQ(cloud->status, CloudDriver::Status::Common);

    Request(EnvironmentType::Cloud, {false});
    Seconds(0.5f);
    // The alpha follows the time and not the last value written: half a second into fading out
    // gives 1 - 0.5 = 0.5, although the fade in had stopped at 0.75.
    EXPECT_FLOAT_EQ(material()->GetColor("_Color").a, 0.5f);
    Seconds(0.5f);
    // The node goes inactive only at the end of the fade, so the cloud stays visible while it
    // fades.
    EXPECT_FALSE(cloudNode->activeSelf());
    EXPECT_EQ(*calls, 2);

    ConsoleLines console;
    Request(EnvironmentType::Cloud, {});
    // A request without arguments still calls back at once and starts no fade.
    EXPECT_EQ(*calls, 3);
    EXPECT_EQ(cloud->status, CloudDriver::Status::Common);
}

}  // namespace
}  // namespace stalwyn::test
