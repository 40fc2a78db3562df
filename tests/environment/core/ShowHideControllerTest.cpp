// A region's show/hide controller: objects show by the part of the day their flags name, fade
// out as a weather without their flag fades in, dim their light by the share shown, and settle
// until one of the region's drivers is enabled again.
#include <gtest/gtest.h>

#include <memory>

#include "environment/core/EnvironmentDriver.h"
#include "environment/sky/DayAndNightDriver.h"
#include "environment/weather/RainDriver.h"
#include "platform/engine/Node.h"
#include "platform/render/lighting/Light.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace environment;
// The conditions are kept as integers so that rows can join them with |; each test casts the
// result back to ShowCondition when it builds an item.
constexpr int32_t kDay = static_cast<int32_t>(ShowCondition::Day);
constexpr int32_t kNight = static_cast<int32_t>(ShowCondition::Night);
constexpr int32_t kRain = static_cast<int32_t>(ShowCondition::Rain);

// One region node carries both drivers and the region itself. The tests write the drivers' fields
// directly and call the controller's OnUpdate by hand, so each outcome belongs to one known
// update.
class ShowHideControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::Node::Create("Environment");
        regionNode = engine::Node::Create("Region", root);
        dayNight = regionNode->AddComponent<DayAndNightDriver>();
        rain = regionNode->AddComponent<RainDriver>();
        region = regionNode->AddComponent<EnvironmentRegion>();
    }
    void TearDown() override {
        // Every node made in these tests hangs under root, so destroying root is the only cleanup
        // they need, even when a failed assertion leaves a test early.
        if (root) engine::Object::DestroyImmediate(root);
        // This percentage is global and outlives the fixture, so it goes back to day for whichever
        // test runs next.
        EnvironmentGlobals::Day2NightPercentage = 0.0f;
        EngineTest::TearDown();
    }
    /// An object with a light of intensity 2 on an active child (none when `lit` is false).
    std::shared_ptr<engine::Node> Lamp(bool lit) {
        auto node = engine::Node::Create("Lamp", root);
        // The 2 is what Init records as the item's initValue, and the expected intensities are
        // shares of it.
        if (lit) engine::Node::Create("Bulb", node)->AddComponent<render::Light>()->intensity = 2.0f;
        return node;
    }
    /// Rain's fade share as its driver reports it, without running the fade.
    void RainShare(float share) {
        rain->m_Enable = share > 0.0f;
        rain->m_FadeIn = true;
        rain->m_TotalFadeTime = 0.1f;
        // Tick times m_TotalFadeTime is the part not yet faded in: a share of 0.25 gives a tick of
        // 7.5, and 7.5 * 0.1 = 0.75. The factor 10 is the inverse of 0.1, so the two must change
        // together.
        rain->m_FadeTimeTick = (1.0f - share) * 10.0f;
    }

    std::shared_ptr<engine::Node> root, regionNode;
    std::shared_ptr<DayAndNightDriver> dayNight;
    std::shared_ptr<RainDriver> rain;
    std::shared_ptr<EnvironmentRegion> region;
};

TEST_F(ShowHideControllerTest, ItemsShowByDayNightAndWeatherAndDimTheirLight) {
    struct Row {
        const char* what;
        int32_t flags;
        float dayNight, rain;
        bool active;
        // Rows that end hidden still expect 2, because hiding an item leaves its light at the
        // starting intensity.
        float intensity;
        bool stillFading;
    };
    // The day share is 1 - dayNight and the night share is dayNight; an item flagged for both
    // takes the larger, so 0.3 gives 0.7 and an intensity of 1.4. Rain at 0.25 leaves an item
    // without its flag 0.75, hence 1.5. Only shares strictly between 0 and 1 count as still
    // fading.
    const Row rows[] = {
        {"day item by day", kDay, 0.0f, 0.0f, true, 2.0f, false},
        {"day item at dusk", kDay, 0.5f, 0.0f, true, 1.0f, true},
        {"day item at night", kDay, 1.0f, 0.0f, false, 2.0f, false},
        {"day and night item at dusk", kDay | kNight, 0.5f, 0.0f, true, 1.0f, true},
        {"day and night item early evening", kDay | kNight, 0.3f, 0.0f, true, 1.4f, true},
        {"night item by day", kNight, 0.0f, 0.0f, false, 2.0f, false},
        {"night item late", kNight, 0.8f, 0.0f, true, 1.6f, true},
        {"day item as rain comes", kDay, 0.0f, 0.25f, true, 1.5f, true},
        {"day item through rain", kDay | kRain, 0.0f, 0.25f, true, 2.0f, false},
        {"day item in full rain", kDay, 0.0f, 1.0f, false, 2.0f, false},
        {"nothing flagged", 0, 0.3f, 0.0f, false, 2.0f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row needs a new lamp: the row before may have left its light dimmed, and Init would
        // then record that value as the starting one.
        auto lamp = Lamp(true);
        auto& controller = region->showHideController;
        controller.showHideItem = {ShowHideItem{lamp, static_cast<ShowCondition>(r.flags)}};
        controller.Init(region.get());  // finds the light while it is active
        // Starting from the opposite state means the check below passes only if OnUpdate itself
        // switched the lamp.
        lamp->SetActive(!r.active);
        dayNight->m_CurrentPercent = r.dayNight;
        RainShare(r.rain);
        controller.OnUpdate();
        const auto& item = controller.showHideItem[0];
        EXPECT_EQ(lamp->activeSelf(), r.active);
        // The lines below dereference the light, so a missing one has to end the test here.
        ASSERT_NE(item.light, nullptr);
        EXPECT_FLOAT_EQ(item.initValue, 2.0f);
        EXPECT_NEAR(item.light->intensity, r.intensity, 1e-5f);
        EXPECT_EQ(item.fading, r.stillFading);
        engine::Object::DestroyImmediate(lamp);
    }
}

TEST_F(ShowHideControllerTest, ASettledItemWaitsForADriverToBeEnabled) {
    auto lamp = Lamp(false);
    auto& controller = region->showHideController;
    controller.showHideItem = {ShowHideItem{lamp, static_cast<ShowCondition>(kDay)}};
    controller.Init(region.get());
    // Full night gives a day item a share of 0, so the next update hides it and it settles.
    dayNight->m_CurrentPercent = 1.0f;
    controller.OnUpdate();
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(controller.showHideItem[0].light, nullptr);  // shown and hidden only
    dayNight->m_CurrentPercent = 0.0f;
    // The percentage alone does not wake a settled item, so the lamp stays hidden although it is
    // day again.
    controller.OnUpdate();
    EXPECT_FALSE(lamp->activeSelf());
    // Enabling any driver of the region raises its change event.
    dayNight->DoEnable(nullptr, {false, 0.0});
    controller.OnUpdate();
    EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(ShowHideControllerTest, ARegionWithoutADayToNightDriverCountsAsDay) {
    auto bare = engine::Node::Create("Bare", root)->AddComponent<EnvironmentRegion>();
    auto day = Lamp(false), night = Lamp(false);
    // The day lamp starts hidden and the night lamp shown, so both have to be switched by the
    // single update.
    day->SetActive(false);
    auto& controller = bare->showHideController;
    controller.showHideItem = {ShowHideItem{day, static_cast<ShowCondition>(kDay)}, ShowHideItem{night, static_cast<ShowCondition>(kNight)}};
    controller.Init(bare.get());
    controller.OnUpdate();
    EXPECT_TRUE(day->activeSelf());
    EXPECT_FALSE(night->activeSelf());
}

}  // namespace
}  // namespace stalwyn::test
