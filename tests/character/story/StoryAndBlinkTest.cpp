// Story characters: a separate clip over the controller handed back when it ends unless locked,
// the hybrid player's own controller fade, and eye blinking on "Blinkable" states with seeded
// delays.
#include <gtest/gtest.h>

#include <limits>

#include "character/RegisterCharacterLua.h"
#include "character/story/CharacterEyeBlinkManager.h"
#include "character/story/StoryRoleAnimPlayer.h"
#include "platform/math/Random.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::CharacterEyeBlinkManager;
using character::StoryRoleAnimPlayer;
using engine::AnimationLayerPlayer;

class StoryRoleTest : public EngineTest {
protected:
    // The player and the mask are assigned before activation, because activation is what passes
    // "Eyes" on to layer 1. The 1 s clip is set afterwards and is read when a test starts the
    // fade. Layer 0 carries the separate clip and layer 1 the blink.
    void SetUp() override {
        EngineTest::SetUp();
        role = engine::Node::Create("Role");
        role->SetActive(false);
        player = role->AddComponent<AnimationLayerPlayer>();
        story = role->AddComponent<StoryRoleAnimPlayer>();
        story->_AnimPlayer = player;
        story->_ActionMask = "Eyes";
        role->SetActive(true);
        clip = std::make_shared<engine::AnimationClip>("bow");
        clip->length = 1.0f;
        story->_SeparateAnimation = clip;
    }
    engine::Node::Ptr role;
    std::shared_ptr<AnimationLayerPlayer> player;
    std::shared_ptr<StoryRoleAnimPlayer> story;
    std::shared_ptr<engine::AnimationClip> clip;
};

TEST_F(StoryRoleTest, AnUnlockedClipHandsBackWhenItEndsALockedOneStays) {
    EXPECT_EQ(player->layer(1)->mask, "Eyes");
    // The unlocked round comes first because it brings layer 0 back to weight 0, so the locked
    // round starts from the same state.
    for (const bool locked : {false, true}) {
        story->FadeSeparateAnimation(0.5f, locked);
        // The target weight is set by the call itself, while the actual weight follows over the
        // coming frames.
        EXPECT_FLOAT_EQ(player->layer(0)->targetWeight, 1.0f);
        // The 7 frames cover 1.75 s against the 1.5 s needed, which leaves one frame to spare.
        Step(7, 0.25f);  // past the clip's end at 1 s, and the 0.5 s hand-back fade after it
        EXPECT_FLOAT_EQ(player->layer(0)->weight, locked ? 1.0f : 0.0f) << locked;
    }
}

TEST_F(StoryRoleTest, TheHybridPlayerUsesItsOwnControllerFade) {
    player->hybrid = true;
    player->controllerFadeDuration = 1.0f;
    // A fade time of 0 moves the weight within the call, so the controller's weight can be checked
    // at 0 without a step.
    story->FadeSeparateAnimation(0.0f, true);
    auto controllerState = player->controllerState();
    ASSERT_TRUE(controllerState);
    EXPECT_FLOAT_EQ(controllerState->weight, 0.0f) << "the clip took over at once";
    story->FadeAnimatorController(0.1f);
    Step(1, 0.25f);
    // One frame of 0.25 s over the controller's own 1.0 s fade gives 0.25. Had the 0.1 s argument
    // been used, the fade would be finished and the weight 1.
    EXPECT_FLOAT_EQ(controllerState->weight, 0.25f) << "fadeTime 0.1 is not used";
}

TEST_F(StoryRoleTest, WithoutAClipNothingPlaysAndABlinkFadesItsLayerOut) {
    story->_SeparateAnimation = nullptr;
    story->FadeSeparateAnimation(0.2f, false);
    EXPECT_EQ(player->layer(0)->current, nullptr);
    auto blink = std::make_shared<engine::AnimationClip>("blink");
    blink->length = 0.25f;
    // The fade of 0 puts layer 1 at full weight as soon as PlayBlink returns, so the fall back to
    // 0 below can only come from the blink's end.
    story->_blinkTransition = {blink, 0.0f, 1.0f};
    story->PlayBlink(1);
    EXPECT_FLOAT_EQ(player->layer(1)->weight, 1.0f);
    Step(1, 0.25f);  // the blink ends: its layer fades out over 0.25 s
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(player->layer(1)->weight, 0.0f);
}

// A template gives the blink transition as its clip's location with the clip's own fade
// settings; anything else in that record is refused and leaves what was there.
TEST_F(StoryRoleTest, ContentGivesTheBlinkTransitionAsClipFadeAndSpeed) {
    // The field is looked up by class and field name, so the types are registered first.
    RegisterCharacterTypes();
    const auto* field = reflect::TypeRegistry::Get().FindField("StoryRoleAnimPlayer", "_blinkTransition");
    ASSERT_NE(field, nullptr);
    using reflect::Value;
    using reflect::ValueMap;
    // Content writes to the field called "_blinkTransition", but the values are read back from
    // blinkTransitionSource, where the clip is still a location in text and not a loaded clip.
    field->set(story.get(), Value(ValueMap{{"clip", Value(std::string("assets/arts/anim/story/eyelids"))},
                                           {"fadeDuration", Value(0.05)}}));
    EXPECT_EQ(story->blinkTransitionSource.clip, "assets/arts/anim/story/eyelids");
    EXPECT_FLOAT_EQ(story->blinkTransitionSource.fadeDuration, 0.05f);
    EXPECT_FLOAT_EQ(story->blinkTransitionSource.speed, 1.0f) << "a missing entry keeps its default";
    // The refused values are, in order, a bare string in place of a record, a clip that is not
    // text, a negative fade, a fade above the upper limit, a speed that is not a number, and an
    // unknown key. NaN needs its own case because every ordered comparison with it is false, so a
    // simple "below or above" test would let it through.
    const std::vector<Value> bad = {
        Value(std::string("assets/arts/anim/story/eyelids")),
        Value(ValueMap{{"clip", Value(int64_t{3})}}),
        Value(ValueMap{{"fadeDuration", Value(-1.0)}}),
        Value(ValueMap{{"fadeDuration", Value(1000.0)}}),
        Value(ValueMap{{"speed", Value(std::numeric_limits<double>::quiet_NaN())}}),
        Value(ValueMap{{"mask", Value(std::string("Eyes"))}}),
    };
    for (const Value& value : bad) EXPECT_ANY_THROW(field->set(story.get(), value));
    // The clip set before the bad values is still there, so a refused record does not clear it.
    EXPECT_EQ(story->blinkTransitionSource.clip, "assets/arts/anim/story/eyelids");
}

class BlinkTest : public EngineTest {
protected:
    // The state's tag decides whether the character may blink, and the two triggers are what a
    // blink sets. The controller has one state and no transitions, so the tests can read a trigger
    // with GetBool after the frame that set it.
    engine::Node::Ptr Character(const char* name, const char* tag) {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameters = {{"Blink1", engine::AnimatorControllerParameterType::Trigger},
                                  {"Blink2", engine::AnimatorControllerParameterType::Trigger}};
        engine::AnimatorState idle("Idle", 1.0f, true);
        idle.tag = tag;
        controller->states = {idle};
        auto node = engine::Node::Create(name);
        node->SetActive(false);
        node->AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
        node->SetActive(true);
        return node;
    }
};

TEST_F(BlinkTest, TheFirstBlinkComesAfterTwoBlinkableSecondsAndNeverOnOtherStates) {
    auto manager = CharacterEyeBlinkManager::Instance();
    EXPECT_EQ(manager->node()->name(), "CharacterEyeBlinkManager");
    auto blinker = Character("Girl", "Blinkable");
    auto still = Character("Statue", "Idle");
    auto record = manager->Add(blinker);
    auto stillRecord = manager->Add(still);
    ASSERT_TRUE(record && stillRecord);
    EXPECT_EQ(manager->Add(blinker), record) << "added once";
    EXPECT_EQ(manager->count(), 2u);
    EXPECT_EQ(manager->Add(nullptr), nullptr);
    EXPECT_EQ(manager->Add(engine::Node::Create("NoAnimator")), nullptr);
    // A separate generator with the same seed tells which number the shared one must give next. If
    // blinking drew from the shared generator or reseeded it during the 8 frames, the comparison
    // near the end would fail.
    const uint32_t globalBefore = engine::Random(77).Next();
    engine::Random::Global().InitState(77);
    // Seven frames reach 1.75 s, just short of the first delay of 2 s, and the eighth reaches it,
    // blinks and resets the counter. Steps of 0.25 add up exactly in binary, so the limit is not
    // missed by rounding.
    Step(7, 0.25f);
    EXPECT_FLOAT_EQ(record->_timeCounter, 1.75f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(record->_timeCounter, 0.0f);
    auto animator = blinker->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool("Blink1") || animator->GetBool("Blink2"));
    const bool doubled = animator->GetBool("Blink2");
    // The next delay is between 2 and 7 s, and a double blink adds 0.8 s to both ends, giving 2.8
    // to 7.8 s.
    EXPECT_GE(record->_blinkDelayTime, doubled ? 2.8f : 2.0f);
    EXPECT_LE(record->_blinkDelayTime, doubled ? 7.8f : 7.0f);
    // The statue's state is tagged "Idle", so its counter does not even start to add up time.
    EXPECT_FLOAT_EQ(stillRecord->_timeCounter, 0.0f);
    EXPECT_FALSE(still->GetComponent<engine::Animator>()->GetBool("Blink1"));
    EXPECT_EQ(engine::Random::Global().Next(), globalBefore) << "the shared generator is not reseeded";
    manager->Remove(blinker);
    EXPECT_EQ(manager->count(), 1u);
}

TEST_F(BlinkTest, RecordsWithTheSameSeedThatBlinkInOneFrameChooseAlike) {
    auto manager = CharacterEyeBlinkManager::Instance();
    auto a = manager->Add(Character("A", "Blinkable"));
    auto b = manager->Add(Character("B", "Blinkable"));
    // Both records are added in the same frame and count alike, so once the seeds are equal their
    // blinks fall in the same frames.
    b->_randomSeed = a->_randomSeed;
    // Forty frames are 10 s, enough for the first blink at 2 s and a second one even after the
    // longest delay of 7.8 s, so a delay chosen after a blink is compared too.
    for (int i = 0; i < 40; ++i) {
        Step(1, 0.25f);
        EXPECT_FLOAT_EQ(a->_blinkDelayTime, b->_blinkDelayTime);
    }
}

}  // namespace
}  // namespace stalwyn::test
