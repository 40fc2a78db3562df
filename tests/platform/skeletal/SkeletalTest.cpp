// The 2D skeletal runtime: skeleton data from JSON (and what it refuses), the set-up pose and
// world transforms, track-0 entries advanced by the engine clock (loops, completion, end
// notifications, time scales, clearing and replacing), and bone followers.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/skeletal/BoneFollower.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/skeletal/SkeletonDataAsset.h"
#include "support/EngineFixture.h"

namespace stalwyn::skeletal {
namespace {

// Takes a three-bone skeleton, held as JSON text, through loading, posing and playback. The data
// tests parse text into assets, the skeleton test turns a bone by hand, and the avatar tests step
// the engine by 0.1 s a frame. SetAnimation returns a track entry; the steps advance its time and
// write the pose into the bones, from which a follower places another node. Listeners go on the
// entry after SetAnimation and before the step or call that should fire them. Expected positions
// rest on body at (0, 10) and hand 5 further along x, turned 90 degrees.
constexpr const char* kAvatar = R"({
  "scale": 0.5,
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 0, "y": 10},
    {"name": "hand", "parent": "body", "x": 5, "y": 0, "rotation": 90}
  ],
  "animations": {
    "idle": {"duration": 1.0},
    "wave": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 90}],
                                "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 4, "y": 0}]}}},
    "blink": {"duration": 0}
  }
})";

// The asset's name comes from the path with the folder and the ".skel.json" ending removed, here
// "hero". Each call parses the text again.
std::shared_ptr<SkeletonDataAsset> Avatar() { return SkeletonDataAsset::FromJson(kAvatar, "chars/hero.skel.json"); }

TEST(SkeletonDataTest, ReadsBonesAnimationsDurationsAndScale) {
    auto asset = Avatar();
    EXPECT_EQ(asset->name(), "hero");
    EXPECT_FLOAT_EQ(asset->scale(), 0.5f);
    const SkeletonData& data = *asset->GetSkeletonData();
    ASSERT_EQ(data.bones.size(), 3u);
    // A parent is stored as an index into the bone list: hand is bone 2 and its parent body is
    // bone 1.
    EXPECT_EQ(data.bones[2].parent, 1);
    ASSERT_NE(data.FindAnimation("idle"), nullptr);
    EXPECT_FLOAT_EQ(data.FindAnimation("idle")->duration(), 1.0f);
    EXPECT_FLOAT_EQ(data.FindAnimation("wave")->duration(), 2.0f);  // from its last key
    EXPECT_EQ(data.FindAnimation("run"), nullptr);
    // A file without a scale gets 0.01, and an empty bone list is accepted.
    EXPECT_FLOAT_EQ(SkeletonDataAsset::FromJson(R"({"bones": []})", "x.skel.json")->scale(), 0.01f);
}

TEST(SkeletonDataTest, RefusesDamagedFiles) {
    // A parent must be listed before its child, so "a" under a later "b" is refused. 1e30 would
    // fit a float but is still too large for a position. The case with "rotate": 5 does declare
    // bone "a", so the value is what fails there and not a missing bone.
    const std::vector<std::string> bad = {
        "not json",
        "[1, 2]",
        R"({"bones": [{"name": "a"}, {"name": "a"}]})",
        R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
        R"({"bones": [{"x": 1}]})",
        R"({"bones": [{"name": "a", "x": "far"}]})",
        R"({"bones": [{"name": "a", "x": 1e30}]})",
        R"({"animations": {"run": {"duration": -1}}})",
        R"({"animations": {"run": {"bones": {"ghost": {"rotate": []}}}}})",
        R"({"animations": {"run": {"bones": {"a": {"rotate": 5}}}}, "bones": [{"name": "a"}]})",
        R"({"scale": 0})",
        R"({"scale": "big"})",
    };
    for (const std::string& text : bad)
        EXPECT_THROW(SkeletonDataAsset::FromJson(text, "bad.skel.json"), std::runtime_error) << text;
}

TEST(SkeletonDataTest, RefusesMoreBonesThanTheLimit) {
    std::string text = R"({"bones": [)";
    // The loop includes kMaxBones itself, so the text holds one bone more than the limit. The
    // names are numbered because a repeated name would be refused for that reason instead.
    for (size_t i = 0; i <= SkeletonData::kMaxBones; ++i) text += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + "\"}";
    text += "]}";
    EXPECT_THROW(SkeletonDataAsset::FromJson(text, "big.skel.json"), std::runtime_error);
}

TEST(SkeletonTest, SetupPoseAndWorldTransformsFollowTheBoneTree) {
    // The constructor already applies the set-up pose and computes the world transforms, so hand
    // can be read at (0 + 5, 10 + 0) without an update.
    Skeleton skeleton(Avatar()->GetSkeletonData());
    const Bone* hand = skeleton.FindBone("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(hand->worldX, 5.0f, 1e-5);
    EXPECT_NEAR(hand->worldY, 10.0f, 1e-5);
    EXPECT_NEAR(hand->WorldRotation(), 90.0f, 1e-4);

    skeleton.FindBone("body")->rotation = 90;  // the hand swings round its parent
    // Changing a bone's rotation touches only its local pose until this call. Body turned by 90
    // swings the hand's offset from (5, 0) to (0, 5), which puts it at (0, 15), and the rotations
    // add up to 180.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(hand->worldX, 0.0f, 1e-4);
    EXPECT_NEAR(hand->worldY, 15.0f, 1e-4);
    EXPECT_NEAR(std::abs(hand->WorldRotation()), 180.0f, 1e-3);  // atan2 may give -180

    // Restores the world transforms along with the local pose; no separate update is needed before
    // the next check.
    skeleton.SetBonesToSetupPose();
    EXPECT_NEAR(hand->worldX, 5.0f, 1e-5);
    EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
}

class AvatarTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before the avatar's node is created.
        EngineTest::SetUp();
        avatar_ = SkeletonAnimation::NewSkeletonAnimationNode(Avatar());
        ASSERT_NE(avatar_, nullptr);
        state_ = avatar_->state();
    }
    /// Frames of 0.1 s.
    void Run(int frames) { Step(frames, 0.1f); }

    std::shared_ptr<SkeletonAnimation> avatar_;
    // A plain pointer that owns nothing; avatar_ holds the component it was taken from.
    AnimationState* state_ = nullptr;
};

TEST_F(AvatarTest, NewNodeIsNamedAfterTheAssetWithRendererAndSetupPose) {
    EXPECT_EQ(avatar_->node()->name(), "hero");
    EXPECT_NE(avatar_->renderer(), nullptr);
    EXPECT_TRUE(avatar_->valid());
    EXPECT_EQ(state_->GetCurrent(0), nullptr);
    // Without an asset the factory returns null and does not throw.
    EXPECT_EQ(SkeletonAnimation::NewSkeletonAnimationNode(nullptr), nullptr);
}

TEST_F(AvatarTest, LoopingEntryCompletesEachLoopAndNeverEnds) {
    auto entry = state_->SetAnimation(0, "idle", true);
    ASSERT_NE(entry, nullptr);
    int completes = 0, ends = 0;
    entry->AddComplete([&](TrackEntry&) { ++completes; });
    entry->AddEnd([&](TrackEntry&) { ++ends; });
    // 25 steps pass the 1 s and 2 s marks, hence two completions, and leave 0.5 s into the third
    // loop. A looping entry counts as complete after its first pass but goes on playing.
    Run(25);  // 2.5 s of a 1 s loop
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_NEAR(entry->AnimationTime(), 0.5f, 1e-3);
    EXPECT_EQ(state_->GetCurrent(0), entry);
}

TEST_F(AvatarTest, OneShotEntryEndsOnceAndHoldsItsLastPose) {
    auto entry = state_->SetAnimation(0, "wave", false);
    std::vector<std::string> events;
    entry->AddComplete([&](TrackEntry&) { events.push_back("complete"); });
    entry->AddEnd([&](TrackEntry& e) { events.push_back("end " + e.animation().name()); });
    // 1.9 s is still short of the 2 s duration, so nothing may have fired yet.
    Run(19);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(entry->IsComplete());
    // The total of 2.4 s runs past the end. Completion is reported before the end, each once,
    // although steps continue afterwards.
    Run(5);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "end wave"}));
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(state_->GetCurrent(0), entry);  // still current, at its end
    EXPECT_NEAR(avatar_->skeleton()->FindBone("body")->rotation, 90.0f, 1e-3);
    EXPECT_NEAR(avatar_->skeleton()->FindBone("body")->x, 4.0f, 1e-3);
}

TEST_F(AvatarTest, TimeScalesOfEntryStateAndComponentMultiplyWithTheEngineClock) {
    auto entry = state_->SetAnimation(0, "wave", false);
    entry->setTimeScale(2.0f);
    avatar_->timeScale = 0.5f;
    state_->setTimeScale(2.0f);
    engine::Time::setTimeScale(0.5f);  // scaled engine time drives avatars
    // One second of frames times 0.5 (engine), 0.5 (component), 2 (state) and 2 (entry) is 1 s of
    // track time. That is half-way between the keys at 0 and 2 s, so the body stands at 45 of 90
    // degrees.
    Run(10);
    EXPECT_NEAR(entry->trackTime(), 1.0f, 1e-4);
    EXPECT_NEAR(avatar_->skeleton()->FindBone("body")->rotation, 45.0f, 1e-2);
    // The engine time scale is shared by everything, so it is put back to 1 before the test
    // leaves.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(AvatarTest, ReplacingOrClearingEndsTheEntryOnceAndRemovedListenersStaySilent) {
    auto first = state_->SetAnimation(0, "idle", true);
    int ends = 0, removedCalls = 0;
    first->AddEnd([&](TrackEntry&) { ++ends; });
    // AddEnd returns an id, and removal goes by that id because the listeners themselves cannot be
    // compared.
    const auto removed = first->AddEnd([&](TrackEntry&) { ++removedCalls; });
    first->RemoveEnd(removed);
    first->RemoveEnd(12345);  // unknown ids are ignored
    // The old entry ends inside this call; no frame has to pass before its listener has run.
    auto second = state_->SetAnimation(0, "wave", true);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(first->ended());
    EXPECT_EQ(state_->GetCurrent(0), second);
    Run(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(first->trackTime(), 0.0f);  // a replaced entry no longer advances

    int secondEnds = 0;
    second->AddEnd([&](TrackEntry&) { ++secondEnds; });
    state_->ClearTrack(0);
    // Clearing a track that is already empty does nothing, so the end is still reported once.
    state_->ClearTrack(0);
    EXPECT_EQ(secondEnds, 1);
    EXPECT_EQ(state_->GetCurrent(0), nullptr);
    EXPECT_EQ(removedCalls, 0);
}

TEST_F(AvatarTest, UnknownNamesAndTracksChangeNothing) {
    auto entry = state_->SetAnimation(0, "idle", true);
    EXPECT_EQ(state_->SetAnimation(0, "run", true), nullptr);
    EXPECT_EQ(state_->SetAnimation(-1, "idle", true), nullptr);
    // Tracks are counted from 0, so kMaxTracks is the first index out of range.
    EXPECT_EQ(state_->SetAnimation(AnimationState::kMaxTracks, "idle", true), nullptr);
    EXPECT_EQ(state_->GetCurrent(0), entry);
    EXPECT_EQ(state_->GetCurrent(99), nullptr);
    // Nothing to compare here: clearing a track out of range only has to return quietly.
    state_->ClearTrack(99);
}

TEST_F(AvatarTest, ListenerMayReplaceTheTrackAndAThrowingOneIsLogged) {
    auto entry = state_->SetAnimation(0, "blink", false);  // empty: ends at the first step
    std::vector<std::string> messages;
    const auto sub = engine::Console::Subscribe(
        [&](const std::string& condition, const std::string&, engine::LogType) { messages.push_back(condition); });
    // The throwing listener is added first, so the one after it runs only if the exception is
    // caught for each listener separately.
    entry->AddEnd([](TrackEntry&) { throw std::runtime_error("listener failed"); });
    std::shared_ptr<TrackEntry> next;
    // The track is replaced while its end is being reported. The state must not clear or overwrite
    // the track after the listeners return, or the new entry would be lost.
    entry->AddEnd([&](TrackEntry&) { next = state_->SetAnimation(0, "idle", true); });
    Run(1);
    // The callback refers to the local messages list, so it is removed before the assertions,
    // which could return early and leave it pointing at a dead object.
    engine::Console::Unsubscribe(sub);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(state_->GetCurrent(0), next);
    EXPECT_EQ(next->animation().name(), "idle");
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find("listener failed"), std::string::npos);
}

TEST_F(AvatarTest, DestroyedAvatarStopsAdvancing) {
    auto entry = state_->SetAnimation(0, "idle", true);
    engine::Object::Destroy(avatar_->nodeShared());
    Run(1);  // destruction lands at the end of this frame
    // The entry is still held here and can be read after its avatar is gone; its time must stay at
    // this value.
    const float atDestruction = entry->trackTime();
    Run(3);
    EXPECT_EQ(entry->trackTime(), atDestruction);
}

TEST_F(AvatarTest, BoneFollowerTracksTheBoneThroughTheAvatarTransform) {
    // No animation plays, so the hand stays at (5, 10) in the skeleton. Scaled by 2 and moved by
    // 100 along x it lands at (110, 20), and the even scale leaves its 90 degrees unchanged.
    avatar_->node()->setLocalPosition({100, 0, 0});
    avatar_->node()->setLocalScale({2, 2, 1});
    auto effect = engine::Node::Create("spark");
    auto follower = effect->AddComponent<BoneFollower>();
    follower->skeletonAnimation = avatar_;
    follower->boneName = "hand";
    Run(1);
    EXPECT_NEAR(effect->position().x, 110.0f, 1e-3);
    EXPECT_NEAR(effect->position().y, 20.0f, 1e-3);
    EXPECT_NEAR(effect->eulerAngles().z, 90.0f, 1e-2);

    follower->boneName = "tail";
    EXPECT_FALSE(follower->Follow());
    // The valid name is put back so that the next failure to follow can only come from the
    // destroyed avatar. The fixture still holds avatar_, so the follower must notice the
    // destruction itself and cannot rely on the pointer having expired.
    follower->boneName = "hand";
    engine::Object::Destroy(avatar_->nodeShared());
    Run(1);
    EXPECT_FALSE(follower->Follow());
    EXPECT_NEAR(effect->position().x, 110.0f, 1e-3);  // stays where it was
}

}  // namespace
}  // namespace stalwyn::skeletal
