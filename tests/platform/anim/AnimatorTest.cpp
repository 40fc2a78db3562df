// The animator's playback on the game clock and the events it raises: authored clip events,
// per-instance end events, looping, holding at the end, and listeners coming and going.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorState;

// Drives a two-state animator with fixed time steps and checks which events reach its listeners
// and where the state time ends up. The fixture builds a one-second state that holds and a
// half-second state that loops, and its listener appends each event's string parameter to a shared
// list that the tests compare. Most tests move time with Step, and one calls Update by hand to
// control the exact amount.
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto controller = std::make_shared<AnimatorController>();
        AnimatorState once{"Once", 1.0f, false, {}};
        // The list of raised events holds string parameters, so this event shows up there as
        // "Mid", not by its function name.
        once.events.push_back({0.5f, "OnAnimationEvent", "Mid"});
        controller->states = {once, AnimatorState{"Loop", 0.5f, true, {}}};
        auto node = engine::Node::Create("Anim");
        // The node stays inactive until the controller and the listener are set, so activation
        // finds both in place.
        node->SetActive(false);
        animator = node->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        animator->AddEventListener(
            [this](const engine::AnimationEvent& e) { raised.push_back(e.stringParameter); });
        node->SetActive(true);
    }
    std::shared_ptr<Animator> animator;
    std::vector<std::string> raised;
};

TEST_F(AnimatorTest, EntersTheFirstStateAndRaisesItsEventsOnceThenHolds) {
    EXPECT_TRUE(animator->hasController());
    EXPECT_EQ(animator->currentStateName(), "Once");
    animator->AddEndEvent("OnEnd");
    Step(1, 0.25f);
    EXPECT_TRUE(raised.empty());
    Step(1, 0.25f);
    EXPECT_EQ(raised, (std::vector<std::string>{"Mid"}));
    // Six more steps add 1.5 s to the 0.5 already played, well past the end at 1.0. The end event
    // still comes once, and the time stays at 1.0 instead of running on.
    Step(6, 0.25f);
    EXPECT_EQ(raised, (std::vector<std::string>{"Mid", "OnEnd"}));
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 1.0f);
}

TEST_F(AnimatorTest, ALoopingStateEndsOncePerPassAndSpeedScalesIt) {
    animator->AddEndEvent("OnEnd");
    ASSERT_TRUE(animator->Play("Loop"));
    Step(5, 0.25f);  // 1.25 s over a 0.5 s loop
    EXPECT_EQ(raised, (std::vector<std::string>{"OnEnd", "OnEnd"}));
    raised.clear();
    // At speed 2 a step of 0.25 s moves the state by 0.5, from 0.25 to 0.75 on the running time,
    // which passes the loop end at 0.5 once.
    animator->speed = 2.0f;
    Step(1, 0.25f);  // 0.25 + 0.5 crosses the end once
    EXPECT_EQ(raised, (std::vector<std::string>{"OnEnd"}));
}

TEST_F(AnimatorTest, UnknownStatesAndMissingControllersChangeNothing) {
    EXPECT_FALSE(animator->Play("Nope"));
    EXPECT_EQ(animator->currentStateName(), "Once");
    animator->runtimeAnimatorController = nullptr;
    EXPECT_FALSE(animator->hasController());
    EXPECT_FALSE(animator->Play("Once"));
    // Two seconds would cover both the authored event and the end of the state, so an empty list
    // shows that nothing plays without a controller.
    Step(8, 0.25f);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(animator->currentStateName(), "");
}

TEST_F(AnimatorTest, RemovedListenersAndClearedEndEventsAreSilent) {
    std::vector<std::string> second;
    const auto token = animator->AddEventListener(
        [&](const engine::AnimationEvent& e) { second.push_back(e.stringParameter); });
    animator->AddEndEvent("OnEnd");
    // The token removes just the second listener. The fixture's own listener stays and still
    // receives "Mid".
    animator->RemoveEventListener(token);
    animator->ClearEndEvents();
    Step(8, 0.25f);
    EXPECT_EQ(raised, (std::vector<std::string>{"Mid"}));
    EXPECT_TRUE(second.empty());
}

TEST_F(AnimatorTest, AListenerMayRestartTheStateFromTheEndEvent) {
    animator->AddEndEvent("OnEnd");
    animator->AddEventListener([this](const engine::AnimationEvent& e) {
        if (e.stringParameter == "OnEnd") animator->Play("Once");
    });
    // Four steps reach the end at 1.0, where the listener calls Play from inside the event. The
    // time must read 0 afterwards, so the update that raised the event may not write its own end
    // time over the restart.
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.0f);
    Step(2, 0.25f);
    EXPECT_EQ(raised, (std::vector<std::string>{"Mid", "OnEnd", "Mid"}));
}

TEST_F(AnimatorTest, PlayingByNameHashAndUpdatingByHandMoveOnlyByTheGivenTime) {
    // The state is one second long, so a start of 0.25 reads back as 0.25 s.
    ASSERT_TRUE(animator->Play(Animator::StringToHash("Once"), 0, 0.25f));
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.25f);
    EXPECT_FALSE(animator->Play(Animator::StringToHash("Nope"), 0, 0.0f));
    EXPECT_FALSE(animator->Play(Animator::StringToHash("Once"), 1, 0.0f));  // no such layer
    EXPECT_EQ(animator->currentStateName(), "Once");
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.25f);
    animator->Update(0.25f);  // passes the event at 0.5
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.5f);
    EXPECT_EQ(raised, (std::vector<std::string>{"Mid"}));
    // Negative and NaN steps are ignored. A NaN that got into the state time would stay there
    // through every later addition.
    animator->Update(-1.0f);
    animator->Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.5f);
    // A rebind applied with no time puts the layer back on its first state.
    ASSERT_TRUE(animator->Play("Loop"));
    animator->Rebind();
    animator->Update(0.0f);
    EXPECT_EQ(animator->currentStateName(), "Once");
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.0f);
}

}  // namespace
}  // namespace stalwyn::test
