// The capsule trigger factory works on the capsule the node already carries.
#include <gtest/gtest.h>

#include <stdexcept>

#include "assets/sceneobjects/SceneLayers.h"
#include "assets/sceneobjects/SceneObjectCapsuleTrigger.h"
#include "platform/engine/Node.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Checks that the capsule trigger factory configures a capsule the node must already carry, and
// that it refuses a node without one.
class SceneObjectCapsuleTriggerTest : public EngineTest {};

TEST_F(SceneObjectCapsuleTriggerTest, SetsUpTheNodesCapsuleAndReusesTheComponent) {
    auto node = Node::Create("Pillar");
    auto capsule = node->AddComponent<physics::CapsuleCollider>();
    auto trigger = SceneObjectCapsuleTrigger::GetSceneObjectTrigger(node, 1.5f, 3);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(node->layer(), 3);
    EXPECT_FLOAT_EQ(capsule->radius, 1.5f);
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_EQ(capsule->includeLayers, 1 << SceneLayers::Default);
    // The component is reused, but the new radius is applied to the capsule, unlike the box
    // factory, which keeps its first padding.
    EXPECT_EQ(SceneObjectCapsuleTrigger::GetSceneObjectTrigger(node, 2.0f, 3), trigger);
    EXPECT_FLOAT_EQ(capsule->radius, 2.0f);
    // A null node yields null; only a real node that lacks the capsule throws.
    EXPECT_EQ(SceneObjectCapsuleTrigger::GetSceneObjectTrigger(nullptr, 1.0f, 3), nullptr);
}

TEST_F(SceneObjectCapsuleTriggerTest, WithoutACapsuleItFailsAndChangesNothing) {
    auto node = Node::Create("Bare");
    EXPECT_THROW(SceneObjectCapsuleTrigger::GetSceneObjectTrigger(node, 1.0f, 3),
                 std::invalid_argument);
    // The capsule has to be checked before anything is written: a later throw would leave the
    // component behind or layer 3 on the node.
    EXPECT_EQ(node->GetComponent<SceneObjectCapsuleTrigger>(), nullptr);
    EXPECT_EQ(node->layer(), 0);
}

}  // namespace
}  // namespace stalwyn::test
