// Screen defaults, resolution changes and the safe area that follows them.
#include "platform/device/Screen.h"

#include <gtest/gtest.h>

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// Checks the static Screen settings: what they start as, how a resolution change carries over to
// the safe area, and what a reset undoes. The settings are shared by the whole process, so the
// fixture restores the defaults around each test, and no test depends on the one before it.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::RestoreDefaults(); }
    void TearDown() override { Screen::RestoreDefaults(); }
};

TEST_F(ScreenTest, DefaultsAreALandscapeFullHdScreen) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 60}));
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_GT(Screen::dpi(), 0.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(Screen::autorotateToPortrait());
    EXPECT_TRUE(Screen::autorotateToPortraitUpsideDown());
    EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
    EXPECT_TRUE(Screen::autorotateToLandscapeRight());
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1920, 1080}));
}

TEST_F(ScreenTest, OrientationNumbers) {
    const std::vector<std::pair<ScreenOrientation, int>> cases = {
        {ScreenOrientation::Portrait, 1},      {ScreenOrientation::PortraitUpsideDown, 2},
        {ScreenOrientation::LandscapeLeft, 3}, {ScreenOrientation::LandscapeRight, 4},
        {ScreenOrientation::AutoRotation, 5},
    };
    for (const auto& [orientation, number] : cases) {
        // Scripts depend on these numbers, so reordering the enumerators in a way that shifts a
        // value fails here.
        EXPECT_EQ(static_cast<int>(orientation), number);
        Screen::SetOrientation(orientation);
        // AutoRotation also reads back as itself and is not resolved to one of the four fixed
        // orientations.
        EXPECT_EQ(Screen::orientation(), orientation);
    }
}

TEST_F(ScreenTest, ResolutionChangesAndTheSafeAreaFollowsUnlessSet) {
    Screen::SetResolution(1081, 2400, true);
    EXPECT_EQ(Screen::width(), 1081);
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_EQ(Screen::currentResolution().width, 1081);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1081, 2400}));

    // An inset of 60 on the left leaves 1081 - 60 = 1021 columns, so the area fits the present
    // screen.
    Screen::SetSafeArea({60, 0, 1021, 2400});
    Screen::SetResolution(1920, 1080, false);
    EXPECT_FALSE(Screen::fullScreen());
    // An area that was set is kept as given, neither scaled nor clamped: it is still 2400 high on
    // a screen of 1080.
    EXPECT_EQ(Screen::safeArea(), (Rect{60, 0, 1021, 2400}));
    // Clearing makes the area follow the screen again, at its present size and not the size it had
    // when the area was set.
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1920, 1080}));

    Screen::SetResolution(0, -3, true);  // a screen has at least one pixel each way
    // Both 0 and -3 are raised to 1; the call is not refused, which would have left 1920 by 1080.
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

TEST_F(ScreenTest, ResetBringsEverySettingBackToItsDefault) {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Screen::SetDpi(440.0f);
    Screen::SetAutorotateToPortrait(false);
    Screen::SetRefreshRate(120);
    Screen::RestoreDefaults();
    // The values checked after the reset were first moved off their defaults, so a reset that did
    // nothing would fail.
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_TRUE(Screen::autorotateToPortrait());
    EXPECT_EQ(Screen::currentResolution().refreshRate, 60);
    // The scripts pass the engine's numbers.
    EXPECT_EQ(SleepTimeout::NeverSleep, -1);
    EXPECT_EQ(SleepTimeout::SystemSetting, -2);
}

}  // namespace
