// The rotator turns its node about an axis of the node's own space.
#include <gtest/gtest.h>

#include "assets/sceneobjects/RotateObject.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;

class RotateObjectTest : public EngineTest {};

TEST_F(RotateObjectTest, TurnsBySpeedTimesFrameTimeAboutTheLocalAxis) {
    auto node = Node::Create("Fan");
    // Tilting the node first makes its own Y differ from the world's Y, so a turn about the wrong
    // space fails the check.
    node->setLocalEulerAngles(Vector3(0, 0, 90));
    const Quaternion start = node->localRotation();
    auto rotor = node->AddComponent<RotateObject>();
    EXPECT_FLOAT_EQ(rotor->rotationSpeed, 50.0f);
    EXPECT_EQ(rotor->rotationAxis, Vector3(0, 1, 0));
    rotor->rotationSpeed = 40.0f;
    Step(1, 0.25f);
    // 40 degrees per second for 0.25 s is 10 degrees; multiplying on the right turns about the
    // node's own axis.
    const Quaternion want = start * math::AngleAxis(10.0f, Vector3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(node->localRotation(), want)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace stalwyn::test
