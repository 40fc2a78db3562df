// The rig builder evaluates a multi-aim constraint in the Constraints phase: the bone's aim axis
// turns towards the weighted sources, scaled by rig and constraint weight and held by the limits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/constraints/Rig.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using constraints::MultiAimConstraint;

// Aims a head bone at a target through a rig and measures the angle that is left after a frame.
// The builder on the character lists the rig as a layer, and the aim constraint sits on a child of
// the rig's node and turns the head. The target lies along +X while the unturned head faces +Z, so
// the angle starts at 90 degrees and shrinks by however much the constraint turns.
class RigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        character = engine::Node::Create("Girl");
        builder = character->AddComponent<constraints::RigBuilder>();
        auto rigNode = engine::Node::Create("HeadRig", character);
        rig = rigNode->AddComponent<constraints::Rig>();
        builder->layers.push_back({rig, true});
        head = engine::Node::Create("Head", character);
        aim = engine::Node::Create("Head Aim", rigNode)->AddComponent<MultiAimConstraint>();
        aim->constrainedObject = head;
        target = engine::Node::Create("Target");
        target->setPosition({1, 0, 0});
        aim->sourceObjects = {{target, 1.0f}};
    }
    float AngleToTarget() const {
        const Vector3 forward = head->rotation() * Vector3(0, 0, 1);
        // Rounding can push the dot product slightly outside -1 to 1, where acos returns NaN, so
        // it is clamped first.
        return glm::degrees(std::acos(std::clamp(glm::dot(forward, Vector3(1, 0, 0)), -1.0f, 1.0f)));
    }
    engine::Node::Ptr character, head, target;
    std::shared_ptr<constraints::RigBuilder> builder;
    std::shared_ptr<constraints::Rig> rig;
    std::shared_ptr<MultiAimConstraint> aim;
};

TEST_F(RigTest, TheWeightsBlendTheTurnAndTheLimitsHoldIt) {
    struct Case {
        float rigWeight, weight, maxLimit, angleLeft;
    };
    // Either weight at 0.5 takes half of the 90 degree turn and leaves 45. A rig weight of 0
    // leaves all 90, and a limit of 30 stops the turn early and leaves 60.
    for (const Case c : {Case{1, 1, 180, 0}, Case{0.5f, 1, 180, 45}, Case{1, 0.5f, 180, 45},
                         Case{0, 1, 180, 90}, Case{1, 1, 30, 60}}) {
        // The head keeps its rotation between frames, so each case starts again from the identity,
        // written with w first.
        head->setRotation(Quaternion(1, 0, 0, 0));
        rig->weight = c.rigWeight;
        aim->weight = c.weight;
        aim->maxLimit = c.maxLimit;
        Step(1);
        EXPECT_NEAR(AngleToTarget(), c.angleLeft, 0.01f) << c.rigWeight << " " << c.weight << " " << c.maxLimit;
    }
}

TEST_F(RigTest, AnInactiveLayerOrADisabledBuilderTurnsNothing) {
    builder->layers[0].active = false;
    Step(1);
    EXPECT_NEAR(AngleToTarget(), 90.0f, 0.01f);
    builder->layers[0].active = true;
    builder->setEnabled(false);
    Step(1);
    EXPECT_NEAR(AngleToTarget(), 90.0f, 0.01f);
    // The builder and the layer are both on again, so the empty source is what keeps the head
    // still in the last check.
    builder->setEnabled(true);
    target.reset();
    // The entry stays in the list with an empty node, which tests a missing source and not an
    // empty list.
    aim->sourceObjects[0].node.reset();
    Step(1);
    EXPECT_NEAR(AngleToTarget(), 90.0f, 0.01f) << "no live source: no aim";
}

}  // namespace
}  // namespace stalwyn::test
