// The shared half-screen target: made once on demand at half the screen in whole pixels, kept
// until released, and made afresh at the next request.
#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "rendering/RtManager.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using rendering::RtManager;

using RtManagerTest = EngineTest;

TEST_F(RtManagerTest, TheHalfScreenTargetIsMadeOnceAndReleasedOnRequest) {
    RtManager::ReleaseCachedRt_HalfScreen();  // nothing held: nothing happens
    EXPECT_FALSE(RtManager::HasCachedRt_HalfScreen());
    auto first = RtManager::GetCachedRt_HalfScreen();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), engine::Screen::width() / 2);
    EXPECT_EQ(first->height(), engine::Screen::height() / 2);
    EXPECT_EQ(first->depth(), 0);
    RtManager::CreateCachedRt_HalfScreen();
    EXPECT_EQ(RtManager::GetCachedRt_HalfScreen(), first);
    RtManager::ReleaseCachedRt_HalfScreen();
    EXPECT_FALSE(first->IsCreated());
    EXPECT_NE(RtManager::GetCachedRt_HalfScreen(), first);
    RtManager::setNeedRenderScreenBroken(true);
    EXPECT_TRUE(RtManager::NeedRenderScreenBroken());
}

}  // namespace
}  // namespace stalwyn::test
