// The animator action: what init records, playing with and without a state to switch to, and
// stopping back onto the recorded state and enabled flag.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "sequences/scene/SceneActionAnimator.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Animator;

// Drives a SceneActionAnimator through Init, Play and Stop on a node that also carries an
// Animator, and compares the animator's state, time and enabled flag after the calls. Init takes
// the record, Play changes the animator, and Stop has to return to the record, so the three calls
// keep that order. The fixture's controller has a 2 s "Idle" to start from and a 1 s "Open" to
// switch to.
class SceneActionAnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->states = {engine::AnimatorState{"Idle", 2.0f, true}, engine::AnimatorState{"Open", 1.0f, false}};
        node = engine::Node::Create("Gate");
        animator = node->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        action = node->AddComponent<SceneActionAnimator>();
    }
    void TearDown() override {
        node.reset();
        animator.reset();
        action.reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<Animator> animator;
    std::shared_ptr<SceneActionAnimator> action;
};

TEST_F(SceneActionAnimatorTest, PlaySwitchesOrRebindsAndStopPutsTheRecordedStateBack) {
    struct Case {
        const char* name;
        const char* switchTo;
        bool enabledBefore;
        const char* playing;  // after Play
        float recordedTime;   // enabling a disabled animator starts its layer over
    };
    const Case cases[] = {
        {"switching, from disabled", "Open", false, "Open", 0.0f},
        {"switching, from enabled", "Open", true, "Open", 0.25f},
        {"rebinding", "", true, "Idle", 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one animator, and the first leaves it disabled, so it is enabled again
        // before "Idle" is placed.
        animator->setEnabled(true);
        ASSERT_TRUE(animator->Play("Idle", 0, 0.25f));  // half a second into its 2 s
        animator->setEnabled(c.enabledBefore);
        // Without this, the binding found in an earlier round would satisfy the check below even
        // if Init looked nothing up.
        action->binding = nullptr;
        action->SwitchStateName = c.switchTo;
        action->Init();
        ASSERT_EQ(action->binding, animator) << "the node's animator";
        EXPECT_EQ(animator->enabled(), c.enabledBefore);

        action->Play();
        EXPECT_TRUE(animator->enabled());
        EXPECT_EQ(animator->currentStateName(), c.playing);
        EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.0f);
        // Moves 0.75 s on, which is 0.375 of "Idle" or 0.75 of "Open". Neither equals a recorded
        // time, so Stop passes only by really going back.
        Step(6, 0.125f);

        action->Stop();
        EXPECT_EQ(animator->enabled(), c.enabledBefore);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, Animator::StringToHash("Idle"));
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.recordedTime);
    }
}

// The node holds nothing but the action, so Init has no animator to bind. Play and Stop must cope
// with the null binding although a state to switch to is named.
TEST_F(SceneActionAnimatorTest, WithoutAnAnimatorEveryStepDoesNothing) {
    auto bare = engine::Node::Create("Bare")->AddComponent<SceneActionAnimator>();
    bare->SwitchStateName = "Open";
    bare->Init();
    bare->Play();
    bare->Stop();
    EXPECT_EQ(bare->binding, nullptr);
}

}  // namespace
}  // namespace stalwyn::test
