// The dodge component turns its collider into a trigger and switches it off at the first contact.
#include <gtest/gtest.h>

#include "assets/sceneobjects/DodgePlayComponent.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Puts the dodge component on a node with and without a box collider. Adding it sets the tag and,
// where a collider is found, makes it a trigger; contacts then come from stepping the engine by
// one fixed step at a time.
class DodgePlayComponentTest : public EngineTest {};

TEST_F(DodgePlayComponentTest, FirstContactSwitchesTheColliderOff) {
    engine::Time::setFixedDeltaTime(0.02f);
    auto node = Node::Create("Runner");
    auto box = node->AddComponent<physics::BoxCollider>();
    auto dodge = node->AddComponent<DodgePlayComponent>();
    EXPECT_EQ(dodge->selfCollider, box);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(node->tag(), "Dodge");

    // A step with no other collider around must leave the box on.
    Step(1, 0.02f);
    EXPECT_TRUE(box->enabled());
    auto wall = Node::Create("Wall");
    wall->AddComponent<physics::BoxCollider>();
    // Neither node was moved, so the two boxes overlap and this step brings the contact.
    Step(1, 0.02f);
    EXPECT_FALSE(box->enabled());
}

TEST_F(DodgePlayComponentTest, WithoutAColliderOnlyTheTagIsSet) {
    auto node = Node::Create("Ghost");
    auto dodge = node->AddComponent<DodgePlayComponent>();
    EXPECT_EQ(dodge->selfCollider, nullptr);
    EXPECT_EQ(node->tag(), "Dodge");
}

}  // namespace
}  // namespace stalwyn::test
