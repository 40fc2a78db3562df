// Transform math: world/local conversion, Euler angles, LookAt and rotations, as tables.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// Checks node transforms and rotation math against poses worked out by hand, with +Z as forward,
// +Y as up and a positive yaw turning +Z towards +X. Results are compared component by component
// within a tolerance, because float trigonometry seldom lands on exact values. Local values are
// relative to the parent, so the node tests build small hierarchies and check that both views of a
// pose agree.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = test::EngineTest;

struct EulerCase {
    Vector3 euler;
    Vector3 forward;  // image of +Z
};

TEST_F(TransformTest, EulerAnglesRotateZThenXThenY) {
    // Only the last row tells the order of X and Y. Pitching by 45 first takes +Z to (0, -0.71,
    // 0.71), and the yaw of 90 then carries the z part to +X. With the yaw first, +Z would land on
    // +X and the pitch would leave it there.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},
        {{-90, 0, 0}, {0, 1, 0}},
        {{0, 0, 90}, {0, 0, 1}},
        {{45, 90, 0}, {0.70710678f, -0.70710678f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(math::Euler(c.euler) * Vector3(0, 0, 1), c.forward);
    }
}

TEST_F(TransformTest, EulerGettersRoundTripIntoZeroTo360) {
    // The pitches stay well within 90 degrees of zero. Beyond that the same rotation has another
    // triple, and the getter could rightly return different numbers.
    const Vector3 cases[][2] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{30, 200, 100}, {30, 200, 100}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0].x << "," << c[0].y << "," << c[0].z);
        const Vector3 e = math::ToEuler(math::Euler(c[0]));
        ExpectNear(e, c[1], 1e-2f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // A tiny negative angle such as -1e-6 plus 360 rounds to 360.0f in a float, which this
            // strict bound refuses.
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST_F(TransformTest, WorldAndLocalValuesFollowTheParentChain) {
    auto parent = Node::Create("p");
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    auto child = Node::Create("c", parent);
    child->setLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the yaw turns it to (2,
    // 0, 0), and adding 10 gives 12.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    child->setPosition({10, 0, 4});
    // The inverse runs backwards: the offset (0, 0, 4) is turned back to (-4, 0, 0) and halved.
    ExpectNear(child->localPosition(), {-2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    // A vector takes the parent's scale and a direction does not; neither takes its position.
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    auto parent = Node::Create("p");
    parent->setPosition({5, 5, 5});
    parent->setEulerAngles({0, 45, 0});
    auto a = Node::Create("a");
    a->setPosition({1, 2, 3});
    a->SetParent(parent, true);
    ExpectNear(a->position(), {1, 2, 3});
    auto b = Node::Create("b");
    b->setPosition({1, 2, 3});
    b->SetParent(parent, false);
    // Keeping the local pose moves the node in the world, here to about (7.83, 7, 6.41).
    ExpectNear(b->localPosition(), {1, 2, 3});
    // A node cannot become its own descendant's child.
    parent->SetParent(a);
    // The refused call leaves the parent a root; accepting it would close a loop in the parent
    // chain.
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, LookAtRotateAndRotateAround) {
    auto n = Node::Create("n");
    n->setPosition({0, 0, 0});
    n->LookAt(Vector3(0, 0, -5));
    ExpectNear(n->forward(), {0, 0, -1});
    n->LookAt(Vector3(3, 0, 0));
    ExpectNear(n->forward(), {1, 0, 0});
    ExpectNear(n->up(), {0, 1, 0});

    auto r = Node::Create("r");
    r->Rotate({0, 90, 0});
    ExpectNear(r->forward(), {1, 0, 0});
    r->Rotate(Vector3(1, 0, 0), 90, Space::World);
    // Forward already lies along the world X axis, so a turn about that axis leaves it alone and
    // only moves up. About the node's own X axis, the same pitch would have pointed forward
    // straight down.
    ExpectNear(r->forward(), {1, 0, 0});
    ExpectNear(r->up(), {0, 0, 1});

    auto o = Node::Create("o");
    o->setPosition({1, 0, 0});
    o->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(o->position(), {0, 0, -1});
}

TEST_F(TransformTest, HierarchyLookupsAndSiblingOrder) {
    auto root = Node::Create("Root");
    auto controller = Node::Create("Controller", root);
    auto pp = Node::Create("PostProcess", controller);
    auto second = Node::Create("Second", root);
    EXPECT_EQ(root->Find("Controller/PostProcess"), pp);
    EXPECT_EQ(root->Find("Controller/Missing"), nullptr);
    EXPECT_EQ(root->Find("PostProcess"), nullptr);  // direct children only
    // The path includes the root's own name, while the paths given to Find start below the node it
    // is called on.
    EXPECT_EQ(pp->GetPath(), "Root/Controller/PostProcess");
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    second->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), second);
    // An index past the end gives null, so callers must check the result.
    EXPECT_EQ(root->GetChild(5), nullptr);
    // The node is two levels down, so the test covers all ancestors and not just the direct
    // parent.
    EXPECT_TRUE(pp->IsChildOf(*root));
    EXPECT_FALSE(root->IsChildOf(*pp));
}

}  // namespace
