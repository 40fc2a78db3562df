// Camera conversions between world, viewport and screen space; main-camera lookup.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Node.h"
#include "platform/engine/Screen.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

using CameraTest = test::EngineTest;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, CentreOfTheScreenLooksAlongForward) {
    auto node = Node::Create("cam");
    node->setPosition({0, 1, -10});
    auto cam = node->AddComponent<Camera>();
    const Vector3 centre(Screen::width() / 2.0f, Screen::height() / 2.0f, 0);
    const Ray ray = cam->ScreenPointToRay(centre);
    ExpectNear(ray.direction, {0, 0, 1});
    // The camera stands at z = -10 facing +z, so a point at z = 0 on its axis falls in the middle
    // of the viewport, and the third component is the distance ahead: 0 - (-10) = 10.
    ExpectNear(cam->WorldToViewportPoint({0, 1, 0}), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, WorldScreenRoundTripForPerspectiveAndOrthographic) {
    auto node = Node::Create("cam");
    node->setPosition({2, 3, -5});
    node->setEulerAngles({10, 20, 0});
    auto cam = node->AddComponent<Camera>();
    const Vector3 points[] = {{0, 0, 0}, {4, 2, 7}, {-3, 5, 1}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (const auto& p : points) {
            SCOPED_TRACE(testing::Message() << "ortho=" << ortho << " p=" << p.x << "," << p.y << "," << p.z);
            // The way back needs the depth that the screen point carries as its third component.
            // Two conversions add up their rounding, hence the wider tolerance.
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 2e-3f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto a = Node::Create("a");
    auto ca = a->AddComponent<Camera>();
    // Camera a is enabled but untagged, which is not enough.
    EXPECT_EQ(Camera::main(), nullptr);
    auto b = Node::Create("b");
    b->setTag("MainCamera");
    auto cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cb);
    cb->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Disabling cb also takes it out of this list, leaving ca.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
