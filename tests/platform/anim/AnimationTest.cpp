// The legacy animation component: one named clip at a time on the game clock, stopping at the end
// of a clip that does not loop and wrapping one that does.
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Animation;
using engine::AnimationClip;

// Plays two clips on one Animation component, moves the game clock with Step, and reads back the
// time, the playing flag and the clip name. "Open" lasts 1 s and stops, while "Idle" lasts 0.5 s
// and wraps. Each test gets a new node and new clips from SetUp, so playback starts out stopped.
// The steps are quarter seconds, which floats hold exactly, so the expected times carry no
// rounding drift.
class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = engine::Node::Create("Door");
        animation = node->AddComponent<Animation>();
        auto open = std::make_shared<AnimationClip>("open");
        open->length = 1.0f;
        auto idle = std::make_shared<AnimationClip>("idle");
        idle->length = 0.5f;
        // The wrap mode alone makes this clip loop; isLooping is not touched.
        idle->wrapMode = engine::WrapMode::Loop;
        // The key "Open" differs in case from the clip's own name "open", which lets the tests
        // tell which of the two a lookup uses.
        animation->AddClip(open, "Open");
        animation->AddClip(idle, "Idle");
    }
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<Animation> animation;
};

TEST_F(AnimationTest, AClipPlaysToItsEndAndStopsThere) {
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->currentClipName(), "");
    ASSERT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->IsPlaying("Open"));
    EXPECT_FALSE(animation->IsPlaying("Idle"));
    Step(3, 0.25f);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->time(), 0.75f);
    // Five quarter steps make 1.25 s, but the time is held at the clip's length of 1.0. The clip
    // name stays readable after the stop.
    Step(2, 0.25f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->time(), 1.0f);
    EXPECT_EQ(animation->currentClipName(), "Open");
}

TEST_F(AnimationTest, ALoopingClipWrapsAndAnotherPlayRestartsFromZero) {
    ASSERT_TRUE(animation->Play("Idle"));
    Step(3, 0.25f);  // 0.75 s over a 0.5 s clip
    EXPECT_TRUE(animation->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(animation->time(), 0.25f);
    ASSERT_TRUE(animation->Play("Open"));
    // No Step has run since Play, so the 0.25 s left by "Idle" must have been cleared by Play
    // itself.
    EXPECT_FLOAT_EQ(animation->time(), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("Open"));
}

TEST_F(AnimationTest, UnknownClipsChangeNothingAndStopEndsPlayback) {
    ASSERT_TRUE(animation->Play("Idle"));
    // A refused Play returns false and leaves the running clip alone.
    EXPECT_FALSE(animation->Play("Close"));
    EXPECT_FALSE(animation->Play("open"));  // clip names are matched exactly
    EXPECT_TRUE(animation->IsPlaying("Idle"));
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_EQ(animation->GetClip("Open")->name(), "open");
    EXPECT_EQ(animation->GetClip("Close"), nullptr);
}

TEST_F(AnimationTest, ReplacingThePlayingClipStopsIt) {
    ASSERT_TRUE(animation->Play("Open"));
    auto longer = std::make_shared<AnimationClip>("open2");
    longer->length = 2.0f;
    animation->AddClip(longer, "Open");
    // The key is the one being played, so swapping its clip ends playback; the count stays at 2
    // because the entry is replaced, not added.
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->GetClipCount(), 2);
    ASSERT_TRUE(animation->Play("Open"));
    // 1.5 s is past the old clip's 1 s but short of the new 2 s, so still playing proves that the
    // new clip is in use.
    Step(6, 0.25f);
    EXPECT_TRUE(animation->isPlaying());
}

}  // namespace
}  // namespace stalwyn::test
