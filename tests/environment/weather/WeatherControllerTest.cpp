// The scene's weather actions reach the drivers with their stored settings, rain's camera
// particles follow the main camera, and a camera's weather effects stop under shelter with a
// wider radius to start again.
#include <gtest/gtest.h>

#include <memory>

#include "environment/core/EnvironmentDriver.h"
#include "environment/sky/DayAndNightDriver.h"
#include "environment/sky/FlashDriver.h"
#include "environment/weather/CameraWeatherEffectCtrl.h"
#include "environment/weather/CorvaneWeatherCtrl.h"
#include "environment/weather/DustDriver.h"
#include "environment/weather/RainDriver.h"
#include "environment/weather/SnowDriver.h"
#include "platform/constraints/Constraint.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/pipeline/Camera.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace environment;

// Builds a controller on the root with its drivers on a child region, and gives it a fade time and
// sky share that the tests expect to find again in the drivers. No main camera exists until a test
// adds one.
class WeatherControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The globals are static and outlive a test, so they are reset here and again in TearDown;
        // a leftover main weather would change what the next request displaces.
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        root = engine::Node::Create("Environment");
        auto region = engine::Node::Create("Region", root);
        rainParticles = engine::Node::Create("RainCamera", root);
        // The empty source gives the constraint an entry at index 0, which the camera test later
        // reads back as the main camera.
        rainParticles->AddComponent<constraints::PositionConstraint>()->AddSource({});
        ctrl = root->AddComponent<CorvaneWeatherCtrl>();
        ctrl->rain = region->AddComponent<RainDriver>();
        ctrl->rain->m_RainCameraPS = {rainParticles};
        ctrl->snow = region->AddComponent<SnowDriver>();
        ctrl->dust = region->AddComponent<DustDriver>();
        ctrl->flash = region->AddComponent<FlashDriver>();
        ctrl->dayAndNight = region->AddComponent<DayAndNightDriver>();
        region->AddComponent<EnvironmentRegion>();
        ctrl->env = root->AddComponent<EnvironmentDriver>();
        // A fade time of 4 is stored by the drivers as the reciprocal 1 / 4 = 0.25. The sky share
        // below is also 0.25, but it is a separate setting.
        ctrl->fadeTime = 4.0f;
        ctrl->skyPercent = 0.25f;
    }
    void TearDown() override {
        // The root owns the whole scene, so destroying it removes the drivers before the globals
        // are reset.
        if (root) engine::Object::DestroyImmediate(root);
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::Day2NightPercentage = 0.0f;
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> root, rainParticles;
    std::shared_ptr<CorvaneWeatherCtrl> ctrl;
};

TEST_F(WeatherControllerTest, AnimationEventsCallTheActionsByName) {
    engine::AnimationEvent event;
    event.functionName = "Snow";
    // The return value tells whether functionName matched an action; the last case below expects
    // false for a name that matches none.
    EXPECT_TRUE(ctrl->ReceiveAnimationEvent(event));
    EXPECT_EQ(EnvironmentGlobals::MainWeatherType, EnvironmentType::Snow);
    EXPECT_TRUE(ctrl->snow->m_Enable);
    event.functionName = "Rain";
    EXPECT_TRUE(ctrl->ReceiveAnimationEvent(event));
    EXPECT_EQ(EnvironmentGlobals::MainWeatherType, EnvironmentType::Rain);
    EXPECT_FALSE(ctrl->snow->m_Enable) << "rain displaces the snow";
    event.functionName = "SetDayNightPer";
    // The event's float becomes the argument of the action, and the percentage changes without a
    // step in between.
    event.floatParameter = 0.5f;
    EXPECT_TRUE(ctrl->ReceiveAnimationEvent(event));
    EXPECT_FLOAT_EQ(EnvironmentGlobals::Day2NightPercentage, 0.5f);
    event.functionName = "OnAnimationEvent";
    EXPECT_FALSE(ctrl->ReceiveAnimationEvent(event)) << "no action of that name";
}

TEST_F(WeatherControllerTest, EachActionForwardsItsStoredSettings) {
    struct Row {
        const char* what;
        // A pointer to member lets one loop call each action on the same controller.
        void (CorvaneWeatherCtrl::*action)();
        EnvironmentType main;
        BaseEnvironment* driver;
    };
    const Row rows[] = {
        {"snow", &CorvaneWeatherCtrl::Snow, EnvironmentType::Snow, ctrl->snow.get()},
        {"rain", &CorvaneWeatherCtrl::Rain, EnvironmentType::Rain, ctrl->rain.get()},
        {"clear asks for dust", &CorvaneWeatherCtrl::Clear, EnvironmentType::Dust, ctrl->dust.get()},
    };
    // The rows run on one scene without a reset, so each action takes over from the weather before
    // it, and only the newly requested driver is checked.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        (ctrl.get()->*r.action)();
        EXPECT_EQ(EnvironmentGlobals::MainWeatherType, r.main);
        EXPECT_TRUE(r.driver->m_Enable);
        EXPECT_TRUE(r.driver->m_FadeIn);
        // No step runs between the action and this check, so the countdown still holds the full
        // fade time.
        EXPECT_FLOAT_EQ(r.driver->m_FadeTimeTick, 4.0f);
        EXPECT_FLOAT_EQ(r.driver->m_TotalFadeTime, 0.25f);  // the reciprocal of a timed fade
        EXPECT_FLOAT_EQ(r.driver->m_SkyFadeMaxPercentage, 0.25f);
    }
    ctrl->Flash();
    EXPECT_TRUE(ctrl->flash->flashing());
    ctrl->Day2Night();
    EXPECT_TRUE(ctrl->dayAndNight->m_Enable);
    EXPECT_FLOAT_EQ(ctrl->dayAndNight->m_TargetPercent, 1.0f);
    // Eight steps of 0.25 are 2 seconds, half of the 4 second fade, so the percentage is 2 / 4 =
    // 0.5.
    Step(8, 0.25f);
    EXPECT_NEAR(EnvironmentGlobals::Day2NightPercentage, 0.5f, 1e-5f);
    ctrl->Night2Day();
    // The percentage reads 0 right after the call, with no step taken.
    EXPECT_FLOAT_EQ(EnvironmentGlobals::Day2NightPercentage, 0.0f);
    ctrl->SetDayNightPer(0.75f);
    EXPECT_FLOAT_EQ(EnvironmentGlobals::Day2NightPercentage, 0.75f);
}

TEST_F(WeatherControllerTest, RainParticlesFollowTheMainCameraOrStayHiddenWithoutOne) {
    ctrl->Rain();
    // Without a main camera there is nothing to follow, so Rain leaves the particle node inactive.
    EXPECT_FALSE(rainParticles->activeSelf());

    auto cameraNode = engine::Node::Create("Camera", root);
    // The tag is what marks this camera as the main one. Rain is then requested again so that it
    // finds the camera.
    cameraNode->setTag("MainCamera");
    cameraNode->AddComponent<engine::Camera>();
    ctrl->Rain();
    EXPECT_TRUE(rainParticles->activeSelf());
    auto constraint = rainParticles->GetComponent<constraints::PositionConstraint>();
    // The source holds its node weakly, hence the lock before comparing. No step runs, so this
    // checks the link and not the movement.
    EXPECT_EQ(constraint->GetSource(0).sourceTransform.lock(), cameraNode);
    ctrl->DisableRainPS();
    EXPECT_FALSE(rainParticles->activeSelf());
}

TEST_F(WeatherControllerTest, SetDirectLightChangesOnlyTheLightsGiven) {
    auto main = engine::Node::Create("Main", root)->AddComponent<render::Light>();
    auto fill = engine::Node::Create("Fill", root)->AddComponent<render::Light>();
    ctrl->SetDirectLight(main, nullptr);
    // A null argument means leave that light alone; if it cleared the main light, the first check
    // below would fail.
    ctrl->SetDirectLight(nullptr, fill);
    EXPECT_EQ(ctrl->env->m_LightData.m_MainLight, main);
    EXPECT_EQ(ctrl->env->m_LightData.m_FillLight, fill);
}

// Uses the plain engine fixture, because the effect controller needs only a camera with child
// particles and a collider, not the weather drivers.
class CameraWeatherEffectCtrlTest : public EngineTest {};

TEST_F(CameraWeatherEffectCtrlTest, ShelterStopsTheEffectsAndTheyPlayAgainOnlyWellClear) {
    auto camera = engine::Node::Create("Camera");
    auto effects = engine::Node::Create("Rain", camera);
    auto ps = effects->AddComponent<engine::ParticleSystem>();
    // The system plays from the start, so the first rows can show that a distant roof leaves it
    // playing.
    ps->Play();
    auto ctrl = camera->AddComponent<CameraWeatherEffectCtrl>();
    // A 2 x 2 x 2 roof on the shelter layer; the check point is 2 units ahead of the camera (+z).
    auto roof = engine::Node::Create("Roof");
    // The constant goes to setLayer as it stands, so here it is a layer number and not a bit mask.
    roof->setLayer(CameraWeatherEffectCtrl::m_ColliderLayerMask);
    roof->AddComponent<physics::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    struct Row {
        const char* what;
        float roofZ;  // the roof's nearest face is roofZ - 1 - 2 from the check point
        bool stopped;
    };
    // The order of the rows matters, because the stopped state carries over. A roof at 6 is 6 - 1
    // - 2 = 3 units away in both of its rows, yet it gives playing before the stop and stopped
    // after it. The gap between stopping within 1 and resuming beyond 4 keeps the effects from
    // flickering at the edge of a shelter.
    const Row rows[] = {
        {"far away while playing", 10.0f, false},
        {"nearest point 3 away while playing", 6.0f, false},
        {"within one unit", 3.5f, true},
        {"nearest point 3 away while stopped", 6.0f, true},
        {"more than 4 away", 7.5f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        roof->setPosition({0.0f, 0.0f, r.roofZ});
        // The controller reacts to the moved roof only when a frame runs.
        Step();
        EXPECT_EQ(ctrl->m_isStopped, r.stopped);
        EXPECT_EQ(ps->isPlaying(), !r.stopped);
    }
    roof->setLayer(0);  // other layers give no shelter
    // The roof is now centred on the check point, closer than in the row that stopped the effects,
    // so only the layer can explain why they keep playing.
    roof->setPosition({0.0f, 0.0f, 2.0f});
    Step();
    EXPECT_FALSE(ctrl->m_isStopped);
    // Disabling stops the systems and also drops the controller's list of them.
    ctrl->setEnabled(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ctrl->m_particles.empty());
    engine::Object::DestroyImmediate(camera);
    // The roof is not a child of the camera, so it has to be destroyed separately.
    engine::Object::DestroyImmediate(roof);
}

}  // namespace
}  // namespace stalwyn::test
