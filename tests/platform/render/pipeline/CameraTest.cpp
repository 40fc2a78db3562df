// Camera conversions between world, viewport and screen space; main-camera lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

using CameraTest = test::EngineTest;

// Checks a camera's conversions between spaces, its lens maths, the main-camera lookup, explicit
// rendering and the static active render target. Cameras are components, so a test places or tags
// the node and then asks the camera. Results of matrix work are compared through ExpectNear, whose
// tolerance absorbs rounding. Tests that change the screen size, the active target or the
// observers put them back themselves, because that state is static.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, CentreOfTheScreenLooksAlongForward) {
    auto node = Node::Create("cam");
    node->setPosition({0, 1, -10});
    auto cam = node->AddComponent<Camera>();
    // Half the width and height is the middle at any resolution, so the expected ray does not
    // depend on the screen's size.
    const Vector3 centre(Screen::width() / 2.0f, Screen::height() / 2.0f, 0);
    const Ray ray = cam->ScreenPointToRay(centre);
    ExpectNear(ray.direction, {0, 0, 1});
    // The third component is the distance along the view direction: from z = -10 to z = 0 is 10.
    ExpectNear(cam->WorldToViewportPoint({0, 1, 0}), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, WorldScreenRoundTripForPerspectiveAndOrthographic) {
    auto node = Node::Create("cam");
    node->setPosition({2, 3, -5});
    // Pitch and yaw together mix the axes, so a wrong rotation order or sign in either direction
    // would break the round trip.
    node->setEulerAngles({10, 20, 0});
    auto cam = node->AddComponent<Camera>();
    const Vector3 points[] = {{0, 0, 0}, {4, 2, 7}, {-3, 5, 1}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (const auto& p : points) {
            SCOPED_TRACE(testing::Message() << "ortho=" << ortho << " p=" << p.x << "," << p.y << "," << p.z);
            // The screen point keeps its depth in z, and without it the way back could not tell
            // points on one ray apart.
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 2e-3f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto a = Node::Create("a");
    auto ca = a->AddComponent<Camera>();
    // An enabled camera exists, but it has no tag, and the lookup does not fall back to it.
    EXPECT_EQ(Camera::main(), nullptr);
    auto b = Node::Create("b");
    b->setTag("MainCamera");
    auto cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cb);
    cb->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Two cameras exist and one is disabled, so the list holds enabled cameras only.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace

namespace {

TEST_F(CameraTest, PhysicalLensGivesTheFieldOfViewByGateFit) {
    auto cam = Node::Create("cam")->AddComponent<Camera>();
    // The target texture sets the aspect, which keeps the expected angles independent of the
    // screen.
    cam->targetTexture = std::make_shared<RenderTexture>(1600, 900);  // aspect 16:9
    cam->fieldOfView = 33.0f;
    EXPECT_FLOAT_EQ(cam->effectiveFieldOfView(), 33.0f);  // off: the plain value
    cam->usePhysicalProperties = true;
    // Half the sensor is 18 by 12, so a focal length of 12 gives half-tangents of 1.5 across and 1
    // up.
    cam->sensorSize = {36.0f, 24.0f};
    cam->focalLength = 12.0f;
    cam->gateFit = Camera::GateFitMode::Vertical;
    EXPECT_NEAR(cam->effectiveFieldOfView(), 90.0f, 1e-3);  // 2 atan(12 / 12)
    cam->gateFit = Camera::GateFitMode::Horizontal;
    // Horizontal half-tangent 1.5, vertical 1.5 / (16/9).
    const float expected = glm::degrees(2.0f * std::atan(1.5f / (16.0f / 9.0f)));
    // 1.5 / 1.7778 = 0.84375, a vertical view of about 80.3 degrees.
    EXPECT_NEAR(cam->effectiveFieldOfView(), expected, 1e-3);
    cam->gateFit = Camera::GateFitMode::Fill;  // 16:9 is wider than the 3:2 sensor: fit the width
    EXPECT_NEAR(cam->effectiveFieldOfView(), expected, 1e-3);
    // Overscan takes the opposite fit to Fill, the wider of the two views: 90 degrees against
    // 80.3.
    cam->gateFit = Camera::GateFitMode::Overscan;
    EXPECT_NEAR(cam->effectiveFieldOfView(), 90.0f, 1e-3);
    // The projection follows: a point on the top edge of a 90-degree view at distance 1.
    cam->gateFit = Camera::GateFitMode::Vertical;
    ExpectNear(cam->WorldToViewportPoint({0, 1, 1}), {0.5f, 1.0f, 1.0f});
    EXPECT_NEAR(Camera::FocalLengthToFieldOfView(12.0f, 24.0f), 90.0f, 1e-3);
}

TEST_F(CameraTest, ExplicitRenderRunsObserversWithTheTargetAndVisibleLayers) {
    auto root = Node::Create("root");
    auto shown = Node::Create("shown", root);
    auto hidden = Node::Create("hidden", root);
    hidden->setLayer(31);
    auto camNode = Node::Create("cam");
    auto cam = camNode->AddComponent<Camera>();
    // Only bit 0 is set, so the node on layer 31 is left out while its parent and sibling pass.
    cam->cullingMask = 1 << 0;
    cam->setEnabled(false);  // renders only when asked
    auto texture = std::make_shared<RenderTexture>(64, 32, 24, RenderTextureFormat::ARGB32);
    cam->targetTexture = texture;

    std::vector<std::string> seen;
    // The observer captures locals by reference, so it has to be removed before this test returns.
    const auto id = Camera::AddRenderObserver([&](Camera& c) {
        for (Node* n : c.VisibleNodes(*root)) seen.push_back(n->name());
        EXPECT_EQ(c.targetTexture, texture);
    });
    cam->Render();
    Camera::RemoveRenderObserver(id);
    // With the observer gone this render still counts, but adds no names to the list.
    cam->Render();
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "shown"}));
    EXPECT_EQ(cam->renderCount(), 2);
}

TEST_F(CameraTest, ActiveRenderTargetIsSavedAndRestoredAndClearsAreRecorded) {
    EXPECT_EQ(RenderTexture::active(), nullptr);
    auto a = std::make_shared<RenderTexture>(8, 8);
    auto b = std::make_shared<RenderTexture>(4, 4);
    RenderTexture::setActive(a);
    const auto saved = RenderTexture::active();
    RenderTexture::setActive(b);
    RenderTexture::ClearActive(true, true, 0, 0, 0, 0);
    // The clear is recorded against the target active at the call. The record holds it weakly,
    // hence the lock.
    EXPECT_EQ(RenderTexture::lastClear().target.lock(), b);
    RenderTexture::setActive(saved);
    EXPECT_EQ(RenderTexture::active(), a);
    // The local pointer still holds the texture, so it is the destruction, not the end of its
    // memory, that makes it inactive.
    Object::DestroyImmediate(a);
    EXPECT_EQ(RenderTexture::active(), nullptr);  // a destroyed target is no target

    RenderTargetHandle handle(b, "blur");
    b->Create();
    handle.Release();
    // A second release must be harmless.
    handle.Release();
    EXPECT_TRUE(handle.released());
    EXPECT_FALSE(b->IsCreated());
    RenderTexture::setActive(nullptr);
}

TEST_F(CameraTest, PixelSizesRoundTheViewportFraction) {
    // The 16:9 letterbox on the 1920 x 1080 design screen leaves a rect height a hair under 1;
    // the camera still covers every row.
    const int width = Screen::width(), height = Screen::height();
    Screen::SetResolution(1920, 1080, true);
    auto node = Node::Create("cam");
    auto cam = node->AddComponent<Camera>();
    struct Row {
        Rect rect;
        int width, height;
    };
    // 0.99999988 * 1080 is 1079.9999, which truncation would turn into 1079. The last row gives
    // 0.19 by 0.11 pixels, which would round to 0 but is held at 1.
    for (const Row& row : {Row{{0.0f, 0.0f, 1.0f, 0.99999988f}, 1920, 1080}, Row{{0.0f, 0.0f, 0.5f, 0.5f}, 960, 540},
                           Row{{0.0f, 0.0f, 0.33333334f, 0.33333334f}, 640, 360},
                           Row{{0.0f, 0.0f, 0.0001f, 0.0001f}, 1, 1}}) {
        cam->rect = row.rect;
        EXPECT_EQ(cam->pixelWidth(), row.width) << row.rect.width;
        EXPECT_EQ(cam->pixelHeight(), row.height) << row.rect.height;
    }
    Screen::SetResolution(width, height, true);
}

}  // namespace
