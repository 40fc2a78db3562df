// The head rig: the weight fades in at 1 / total time while the aim target moves, the body's turn
// caps the weight, removing the target drops it, and the script library's settings by kind.
#include <gtest/gtest.h>

#include <cmath>

#include "character/rig/HeadRigController.h"
#include "character/rig/HeadRigStatiscFunction.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::HeadRigController;
using F = character::HeadRigStatiscFunction;

class HeadRigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        character = engine::Node::Create("Girl");
        character->SetActive(false);
        rig = character->AddComponent<HeadRigController>();
        rig->BuildRigLayout();
        rig->animationTotalTime = 0.33f;
        character->SetActive(true);
        target = engine::Node::Create("Point");
        target->setPosition({0, 2, 4});
    }
    void TearDown() override {
        engine::Time::setTimeScale(1.0f);
        EngineTest::TearDown();
    }
    engine::Node::Ptr character, target;
    std::shared_ptr<HeadRigController> rig;
};

TEST_F(HeadRigTest, TheLayoutGivesTheHeadAConstraintAimingAtTheTarget) {
    ASSERT_TRUE(rig->headMultiAimConstraint);
    EXPECT_EQ(rig->headMultiAimConstraint->aimAxis, constraints::MultiAimConstraint::Axis::Y);
    EXPECT_FALSE(rig->leftEyeMultiAimConstraint);
    EXPECT_FLOAT_EQ(rig->LeftEyeWeight(), -1.0f);
    EXPECT_EQ(rig->LeyeRotMinMax(), (std::pair{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(rig->rigWeight(), 0.0f);
    ASSERT_TRUE(character->Find("HeadRig/Aim Target"));
}

TEST_F(HeadRigTest, TheWeightRisesByTheFadeSpeedOnTwiceScaledTime) {
    // The frame time comes scaled and the rig scales it again: at half speed a frame of 0.1 s
    // advances the fade by 0.025 s, and the 0.33 s move needs 1.32 s of frames.
    struct Case {
        float scale;
        int framesShort, framesDone;  // frames of 0.1 s just before and just after the end
    };
    for (const Case c : {Case{1.0f, 3, 4}, Case{0.5f, 13, 14}}) {
        rig->RemoveTarget();
        engine::Time::setTimeScale(c.scale);
        F::SetRigTransform(character, target, "", false);
        Step(1, 0.1f);
        EXPECT_NEAR(rig->rigWeight(), 0.1f * c.scale * c.scale / 0.33f, 1e-4f) << c.scale;
        Step(c.framesShort - 1, 0.1f);
        EXPECT_LT(rig->rigWeight(), 1.0f) << c.scale;
        EXPECT_LT(rig->animationTimerate, 1.0f) << c.scale;
        Step(c.framesDone - c.framesShort, 0.1f);
        EXPECT_FLOAT_EQ(rig->rigWeight(), 1.0f) << c.scale;
        EXPECT_FLOAT_EQ(rig->animationTimerate, 1.0f) << c.scale;
        EXPECT_EQ(rig->aimTargetTransform->position(), target->position()) << c.scale;
    }
}

TEST_F(HeadRigTest, ARetargetMovesFromWhereTheAimTargetIs) {
    F::SetRigTransform(character, target, "", true);
    EXPECT_FLOAT_EQ(rig->rigWeight(), 1.0f) << "doNow with 0.33 s puts the weight at its cap";
    auto second = engine::Node::Create("Second");
    second->setPosition({4, 2, 0});
    rig->SetTarget(second, false);
    EXPECT_EQ(rig->startPos, target->position());
    Step(1, 0.165f);
    EXPECT_NEAR(rig->aimTargetTransform->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(rig->aimTargetTransform->position().z, 2.0f, 1e-3f);
    F::RemoveRigTransform(character);
    EXPECT_FLOAT_EQ(rig->rigWeight(), 0.0f);
    F::RemoveRigTransform(character);  // at rest: nothing changes
    EXPECT_EQ(rig->animationState, HeadRigController::AnimationState::None);
}

TEST_F(HeadRigTest, TheBodysTurnCapsTheWeight) {
    F::SetRigWeightOrLimit(character, "rolerotlimit", 30.0f, 60.0f);
    struct Case {
        float yaw, cap;
    };
    for (const Case c : {Case{0, 1}, Case{30, 1}, Case{45, 0.5f}, Case{-45, 0.5f}, Case{60, 0}, Case{-90, 0}}) {
        character->setLocalEulerAngles({0, c.yaw, 0});
        F::SetRigTransform(character, target, "", true);
        Step(1, 0.01f);
        EXPECT_NEAR(rig->rigWeight(), c.cap, 1e-3f) << c.yaw;
        F::RemoveRigTransform(character);
    }
}

TEST_F(HeadRigTest, SettingsByKindAndAZeroTotalTimeStayFinite) {
    F::SetRigWeightOrLimit(character, "headweight", 0.5f, 0.0f);
    F::SetRigWeightOrLimit(character, "headrotlimit", -20.0f, 40.0f);
    F::SetRigWeightOrLimit(character, "HeadWeight", 0.1f, 0.0f);  // kinds are exact
    EXPECT_FLOAT_EQ(rig->HeadWeight(), 0.5f);
    EXPECT_EQ(rig->HeadRotMinMax(), (std::pair{-20.0f, 40.0f}));
    F::SetRigWeightOrLimit(character, "totaltime", 0.0f, 0.0f);
    engine::Time::setTimeScale(0.0f);
    F::SetRigTransform(character, target, "", false);
    Step(1, 0.1f);
    EXPECT_TRUE(std::isfinite(rig->rigWeight()));
    EXPECT_TRUE(std::isfinite(rig->aimTargetTransform->position().x));
    F::SetRigTransform(character, target, "No/Such", false);  // no node: nothing happens
    F::SetRigWeightOrLimit(engine::Node::Create("NoRig"), "headweight", 1.0f, 0.0f);
}

}  // namespace
}  // namespace stalwyn::test
