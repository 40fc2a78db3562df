// Constraints evaluated by the frame loop after LateUpdate.
#include <gtest/gtest.h>

#include "platform/constraints/Constraint.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::constraints {
namespace {

using engine::Node;

// Places a source and a target node, puts a constraint on the target, runs frames and compares the
// resulting pose within a small tolerance. The fixture's Constrain adds the constraint with the
// source at weight 1 and sets its locked and active flags; each test then adjusts offsets, axes or
// weights before stepping. A constraint reads the source's pose when the frame reaches it, so a
// source moved in LateUpdate counts in that same frame.
void ExpectVec(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

/// Moves its node in LateUpdate, the way a camera rig or animation would.
class LateMover : public engine::Component {
public:
    Vector3 to{0.0f};
protected:
    void LateUpdate() override { node()->setPosition(to); }
};

class ConstraintTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        source_ = Node::Create("source");
        target_ = Node::Create("target");
        source_->setPosition({1, 2, 3});
        target_->setPosition({0, 9, 0});
    }
    template <class C>
    std::shared_ptr<C> Constrain(bool locked = true, bool active = true) {
        auto c = target_->AddComponent<C>();
        c->AddSource({source_, 1.0f});
        c->locked = locked;
        c->constraintActive = active;
        return c;
    }
    std::shared_ptr<Node> source_, target_;
};

TEST_F(ConstraintTest, PositionFollowsTheSourceInTheSameFrameAfterLateUpdate) {
    auto c = Constrain<PositionConstraint>();
    c->translationOffset = {0, 1, 0};
    auto mover = source_->AddComponent<LateMover>();
    mover->to = {5, 5, 5};
    // The source starts the frame at (1, 2, 3), which would put the target at (1, 3, 3). The
    // expected (5, 6, 5) needs the constraint to run after the mover's LateUpdate.
    Step();
    ExpectVec(target_->position(), {5, 6, 5});
}

TEST_F(ConstraintTest, AxisMaskKeepsTheOtherAxes) {
    auto c = Constrain<PositionConstraint>();
    // Y is left out of the mask, so the target keeps its own 9 there and takes X and Z from the
    // source.
    c->translationAxis = Axis::X | Axis::Z;
    Step();
    ExpectVec(target_->position(), {1, 9, 3});
}

TEST_F(ConstraintTest, WeightsBlend) {
    auto second = Node::Create("second");
    second->setPosition({3, 2, 3});
    auto c = Constrain<PositionConstraint>();
    c->AddSource({second, 3.0f});
    // This weight blends between the target's own position and the result. It is separate from the
    // source weights 1 and 3, which are divided by their sum.
    c->weight = 0.5f;
    Step();
    // Sources: (1,2,3)·¼ + (3,2,3)·¾ = (2.5, 2, 3); half way from (0, 9, 0).
    ExpectVec(target_->position(), {1.25f, 5.5f, 1.5f});
}

TEST_F(ConstraintTest, InactiveAndUnlockedConstraintsDoNotMoveTheNode) {
    Constrain<PositionConstraint>(true, false);
    Step();
    ExpectVec(target_->position(), {0, 9, 0});
    target_->GetComponent<PositionConstraint>()->constraintActive = true;
    target_->GetComponent<PositionConstraint>()->locked = false;
    Step();
    ExpectVec(target_->position(), {0, 9, 0});
    // Unlocked, it took its offset from where the node stands; locked, it keeps that offset.
    target_->GetComponent<PositionConstraint>()->locked = true;
    // While unlocked the offset became (0, 9, 0) - (1, 2, 3) = (-1, 7, -3). Added to the new
    // source position (2, 2, 3), it gives (1, 9, 0).
    source_->setPosition({2, 2, 3});
    Step();
    ExpectVec(target_->position(), {1, 9, 0});
}

TEST_F(ConstraintTest, RotationWithOffset) {
    source_->setEulerAngles({0, 90, 0});
    auto c = Constrain<RotationConstraint>();
    c->rotationOffset = {0, 45, 0};
    Step();
    // The offset adds to the source's turn, 90 + 45 = 135 degrees, and the position is left alone.
    EXPECT_NEAR(target_->eulerAngles().y, 135.0f, 1e-3);
    ExpectVec(target_->position(), {0, 9, 0});
}

TEST_F(ConstraintTest, ParentTakesTheSourcePoseWithItsPerSourceOffsets) {
    source_->setEulerAngles({0, 90, 0});
    auto c = Constrain<ParentConstraint>();
    Step();
    ExpectVec(target_->position(), {1, 2, 3});
    EXPECT_NEAR(target_->eulerAngles().y, 90.0f, 1e-3);
    c->SetTranslationOffset(0, {0, 0, 1});  // one unit along the source's forward, now +X
    Step();
    ExpectVec(target_->position(), {2, 2, 3});
}

TEST_F(ConstraintTest, SourcesThatAreGoneCountForNothing) {
    auto c = Constrain<PositionConstraint>();
    engine::Object::DestroyImmediate(source_);
    // The fixture's pointer is dropped as well, so it does not keep the destroyed node alive.
    source_.reset();
    Step();
    ExpectVec(target_->position(), {0, 9, 0});
    // A dead source keeps its entry in the list until it is removed by index.
    EXPECT_EQ(c->sourceCount(), 1);
    c->RemoveSource(5);  // out of range: ignored
    c->RemoveSource(0);
    EXPECT_EQ(c->sourceCount(), 0);
}

}  // namespace
}  // namespace stalwyn::constraints
