// The character controller: standing on the ground, stepping up low steps only, stopping and
// sliding at walls, falling without ground, and passing through triggers and other controllers.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using physics::BoxCollider;
using physics::CharacterController;

// Drives a character controller through single moves against a flat ground and a few boxes, then
// checks its position, its grounded state and the collision flags returned. The ground is built in
// SetUp, and both helpers record their nodes so that TearDown can destroy them before the base
// fixture shuts down. Movement happens only through Move, with no engine steps in between.
class CharacterControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Centred at -0.5 and 1 high, so the top lies at y = 0 and a resting character has y = 0.
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    }
    void TearDown() override {
        for (auto& n : nodes_) engine::Object::DestroyImmediate(n);
        nodes_.clear();
        EngineTest::TearDown();
    }
    std::shared_ptr<BoxCollider> Box(const char* name, Vector3 at, Vector3 size) {
        auto n = engine::Node::Create(name);
        n->setPosition(at);
        nodes_.push_back(n);
        auto box = n->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    std::shared_ptr<CharacterController> Character(Vector3 at) {
        auto n = engine::Node::Create("Character");
        n->setPosition(at);
        nodes_.push_back(n);
        auto cc = n->AddComponent<CharacterController>();
        // With the centre 1 above the node and a height of 2, the foot is at 1 - 2 / 2 = 0, so the
        // node's position is the position of the foot.
        cc->center = {0, 1, 0};
        cc->height = 2;
        cc->radius = 0.3f;
        cc->stepOffset = 0.3f;
        return cc;
    }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndWalksOnIt) {
    auto cc = Character({0, 2, 0});
    cc->Move({0, -1, 0});
    // The first move ends at y = 1 with free space below. The second reaches the ground and sets
    // the flag.
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(cc->node()->position().y, 1, 1e-4);
    cc->Move({0, -1, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->node()->position().y, 0, 1e-4) << "the foot rests on the ground, not below";
    // Masked, so other flags set by the same move don't matter. A purely sideways move must still
    // report the ground below.
    EXPECT_EQ(cc->Move({1, 0, 0}) & physics::CollisionBelow, physics::CollisionBelow);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->node()->position().x, 1, 1e-4);
}

TEST_F(CharacterControllerTest, StepsUpLowStepsAndStopsAtHighOnes) {
    Box("Step", {3, 0.1f, 0}, {2, 0.2f, 10});  // top at 0.2: under the step offset
    Box("Wall", {-3, 1, 0}, {2, 2, 10});        // top at 2
    auto up = Character({1.5f, 0, 0});
    // A short downward move first puts the character on the ground, so the step is met by one that
    // is standing.
    up->Move({0, -0.1f, 0});
    up->Move({1.0f, -0.1f, 0});
    EXPECT_NEAR(up->node()->position().y, 0.2f, 1e-3);
    EXPECT_TRUE(up->isGrounded());

    auto blocked = Character({-1.5f, 0, 0});
    const int flags = blocked->Move({-1.0f, 0, 0});
    EXPECT_TRUE(flags & physics::CollisionSides);
    // The wall's face is at -3 + 1 = -2. The move asks for x = -2.5, but the centre stops one
    // radius plus the skin width before the face.
    EXPECT_NEAR(blocked->node()->position().x, -2 + 0.3f + blocked->skinWidth, 1e-3);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallMetAtAnAngle) {
    Box("Wall", {0, 1, 2}, {20, 2, 1});  // face at z = 1.5
    auto cc = Character({0, 0, 1.0f});
    // Unblocked, this would end at z = 1.5. The radius of 0.3 limits the centre to 1.2, while x
    // has to travel its full 0.5.
    cc->Move({0.5f, 0, 0.5f});
    EXPECT_LT(cc->node()->position().z, 1.5f - 0.3f + 1e-3);
    EXPECT_NEAR(cc->node()->position().x, 0.5f, 1e-3) << "the sideways part is kept";
}

TEST_F(CharacterControllerTest, TriggersAndOtherControllersDoNotBlock) {
    auto trigger = Box("Trigger", {1, 1, 0}, {0.5f, 2, 2});
    trigger->isTrigger = true;
    // Both obstacles stand in the path from x = 0 to 3: the trigger covers 0.75 to 1.25 and this
    // controller stands at 2.
    Character({2, 0, 0});
    auto cc = Character({0, 0, 0});
    cc->Move({3, 0, 0});
    EXPECT_NEAR(cc->node()->position().x, 3, 1e-4);
}

TEST_F(CharacterControllerTest, TinyOrInvalidMotionsDoNothing) {
    auto cc = Character({0, 0, 0});
    cc->Move({0.0001f, 0, 0});
    cc->Move({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    // Compared exactly, so even a drift of 0.0001 fails, and so does a NaN that reached the
    // position.
    EXPECT_EQ(cc->node()->position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace stalwyn::test
