// The camera library's main camera: the base camera while it lives, the engine's main camera
// otherwise; switching a scene's camera onto the base camera.
#include <gtest/gtest.h>

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

// Drives the static main-camera state with real nodes and cameras. MakeCamera puts each camera on
// its own node and records that node; TearDown clears the static base camera first and then
// destroys the nodes, so nothing passes into the next test. The first test follows the main camera
// before, during and after a base camera's life, the second checks what a switch writes to each of
// the two cameras.
class CameraStaticFunctionTest : public test::EngineTest {
protected:
    void TearDown() override {
        CameraStaticFunction::SetBaseCamera(nullptr);
        // The first test has already destroyed one of these nodes, so this call must also accept a
        // dead node.
        for (auto& node : nodes_) engine::Object::DestroyImmediate(node);
        nodes_.clear();
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Camera> MakeCamera(const char* name, bool mainTag) {
        auto node = engine::Node::Create(name);
        if (mainTag) node->setTag("MainCamera");
        nodes_.push_back(node);
        return node->AddComponent<engine::Camera>();
    }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
};

TEST_F(CameraStaticFunctionTest, TheBaseCameraIsTheMainCameraWhileItLives) {
    EXPECT_EQ(CameraStaticFunction::GetMainCamera(), nullptr);
    auto tagged = MakeCamera("Tagged", true);
    EXPECT_EQ(CameraStaticFunction::GetMainCamera(), tagged);
    auto base = MakeCamera("Base", false);
    CameraStaticFunction::InitBaseCamera(base);
    EXPECT_EQ(CameraStaticFunction::GetMainCamera(), base);
    EXPECT_EQ(CameraStaticFunction::GetMainCameraSceneNode(), base->nodeShared());
    // The local pointer still holds the camera after this, so the fallback to the tagged camera
    // has to depend on the engine's liveness, not on the shared pointer having expired.
    engine::Object::DestroyImmediate(base->nodeShared());
    EXPECT_EQ(CameraStaticFunction::GetMainCamera(), tagged);
}

TEST_F(CameraStaticFunctionTest, SwitchingASceneCameraCopiesItOntoTheBaseCamera) {
    auto base = MakeCamera("Base", false);
    base->nodeShared()->setLocalPosition({1, 2, 3});
    CameraStaticFunction::InitBaseCamera(base);
    CameraStaticFunction::SwitchMainCamera(base->nodeShared());  // its own node: nothing
    EXPECT_TRUE(base->nodeShared()->activeSelf());
    auto scene = MakeCamera("SceneCamera", true);
    scene->fieldOfView = 35;
    scene->cullingMask = 0x0f;
    scene->farClipPlane = 250;
    CameraStaticFunction::SwitchMainCamera(scene->nodeShared());
    EXPECT_FALSE(scene->nodeShared()->activeSelf());
    // Values go both ways in a switch: the scene node takes the base camera's position, while the
    // base camera takes the scene camera's lens settings and culling mask.
    EXPECT_EQ(scene->nodeShared()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(base->fieldOfView, 35);
    EXPECT_EQ(base->cullingMask, 0x0f);
    EXPECT_FLOAT_EQ(base->farClipPlane, 250);
    CameraStaticFunction::SwitchMainCamera(nullptr);
}

}  // namespace
}  // namespace stalwyn
