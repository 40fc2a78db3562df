// The skill overlay camera and the auto overlay camera: the base camera's stack, the culling
// split, post-processing, the lens flare and the pose copy.
#include <gtest/gtest.h>

#include "lua/libs/CameraTestSupport.h"
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/reflect/NodeTreePlan.h"

namespace stalwyn::test {
namespace {

using C = CameraStaticFunction;

// Opens, closes and destroys overlay cameras against one base camera, then reads the base camera's
// stack, culling mask, post-processing flag and flare. The skill control keeps a static open count
// across all instances, so opens and closes have to pair up before the flare and post-processing
// come back. The auto overlay control joins or leaves the stack with its enabled state. Pose and
// lens copies show only after Step has run a frame, while stack and mask changes are read right
// after the call.
class LensFlare : public engine::Component {
public:
    // The control under test switches this component, and the shared name constant is what links
    // the two.
    LensFlare() : Component(UltraSkillCameraControl::kLensFlareName) {}
};

class OverlayCamerasTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        main = MakeBaseCamera();
        // Turned on first, so that a test can see an opening switch it off and the last close
        // bring it back.
        main->renderPostProcessing = true;
        flare = MakeNode("Flare")->AddComponent<LensFlare>();
    }
    std::shared_ptr<UltraSkillCameraControl> MakeSkillCamera(const char* name, int layers) {
        auto node = MakeNode(name);
        auto control = node->AddComponent<UltraSkillCameraControl>();
        // Camera and control share a node, so destroying that node takes both. The field is filled
        // by hand because no content loader runs here.
        control->_ultraCamera = node->AddComponent<engine::Camera>();
        // A bit mask, not a layer number: 0x10 is layer 4 and 0x20 is layer 5.
        control->_ultraCameraLayerMask = layers;
        return control;
    }
    std::shared_ptr<engine::Camera> main;
    std::shared_ptr<LensFlare> flare;
};

TEST_F(OverlayCamerasTest, TwoSkillCamerasRestoreTheSceneOnlyWhenBothAreClosed) {
    auto a = MakeSkillCamera("A", 0x10);
    auto b = MakeSkillCamera("B", 0x20);
    main->rect = {0.1f, 0, 0.8f, 1};
    a->OpenSkillCamera();
    EXPECT_EQ(a->_ultraCamera->rect, main->rect);
    // The opened camera takes its bits away from the main one: all bits (-1) without 0x10. Each
    // layer is then drawn by one of the two cameras, not both.
    EXPECT_EQ(main->cullingMask, ~0x10);
    EXPECT_EQ(a->_ultraCamera->cullingMask, 0x10);
    EXPECT_TRUE(a->_ultraCamera->renderPostProcessing);
    b->OpenSkillCamera();
    // The camera opened later goes to the front of the stack.
    EXPECT_EQ(C::OverlayStack(), (std::vector<std::shared_ptr<engine::Camera>>{b->_ultraCamera, a->_ultraCamera}));
    EXPECT_FALSE(flare->enabled());
    EXPECT_FALSE(main->renderPostProcessing);
    // The count drops from 2 to 1. Only the layers of A go back to the main camera, so its mask
    // moves from ~0x30 to ~0x20, while flare and post-processing wait for the last close.
    a->CloseSkillCamera();
    EXPECT_FALSE(flare->enabled());
    EXPECT_FALSE(main->renderPostProcessing);
    EXPECT_EQ(main->cullingMask, ~0x20);
    EXPECT_EQ(a->_ultraCamera->cullingMask, 0);
    b->CloseSkillCamera();
    EXPECT_TRUE(flare->enabled());
    EXPECT_TRUE(main->renderPostProcessing);
    EXPECT_EQ(main->cullingMask, -1);
    EXPECT_TRUE(C::OverlayStack().empty());
}

TEST_F(OverlayCamerasTest, OpeningOneCameraTwiceAndClosingOnceKeepsTheFlareOff) {
    auto a = MakeSkillCamera("A", 0x10);
    a->OpenSkillCamera();
    // The second open raises the count to 2 but adds no second stack entry. One close leaves the
    // count at 1, which still holds the flare off.
    a->OpenSkillCamera();
    EXPECT_EQ(C::OverlayStack().size(), 1u);
    a->CloseSkillCamera();
    EXPECT_FALSE(flare->enabled());
    EXPECT_EQ(UltraSkillCameraControl::OpenCount(), 1u);
    a->CloseSkillCamera();
    EXPECT_TRUE(flare->enabled());
}

TEST_F(OverlayCamerasTest, TheSkillCameraKeepsTheMainPoseAndLensAndItsDestructionGivesTheLayersBack) {
    auto a = MakeSkillCamera("A", 0x10);
    auto b = MakeSkillCamera("B", 0x20);
    // A static hook whose answer decides the overlay camera's post-processing at opening. It is
    // cleared again below, since it would otherwise apply to B and to later tests.
    UltraSkillCameraControl::postProcessingSwitch = [] { return false; };
    a->OpenSkillCamera();
    EXPECT_FALSE(a->_ultraCamera->renderPostProcessing);
    UltraSkillCameraControl::postProcessingSwitch = nullptr;
    b->OpenSkillCamera();
    main->node()->setPosition({1, 2, 3});
    main->node()->setLocalScale({2, 2, 2});
    main->fieldOfView = 25;
    // The main camera was changed after both openings, so the values can only arrive through the
    // per-frame copy.
    Step();
    ExpectNear(a->node()->position(), {1, 2, 3});
    EXPECT_EQ(a->node()->localScale(), Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(a->_ultraCamera->fieldOfView, 25);
    // A skill camera destroyed while open gives its layers back and no longer holds the flare.
    engine::Object::DestroyImmediate(a->nodeShared());
    // With A and B open the mask was ~0x30. Destroying A returns 0x10 without a call to
    // CloseSkillCamera.
    EXPECT_EQ(main->cullingMask, ~0x20);
    b->CloseSkillCamera();
    EXPECT_TRUE(flare->enabled());
}

TEST_F(OverlayCamerasTest, OpeningWithoutAMainCameraIsAnErrorToTheCaller) {
    // The main camera is looked up by its tag, so without the tag the scene has none.
    main->node()->setTag("Untagged");
    auto a = MakeSkillCamera("A", 0x10);
    EXPECT_THROW(a->OpenSkillCamera(), std::runtime_error);
    EXPECT_TRUE(ConsoleHas("There must be a main camera in scene!"));
    // The count goes up before the missing camera is reported, so a caller that catches the error
    // still has to close. That close must work without a main camera.
    EXPECT_EQ(UltraSkillCameraControl::OpenCount(), 1u);
    a->CloseSkillCamera();
    EXPECT_EQ(UltraSkillCameraControl::OpenCount(), 0u);
}

TEST_F(OverlayCamerasTest, AnAutoOverlayCameraIsFirstInTheStackWhileEnabled) {
    auto other = MakeCamera("Other");
    C::AddOverlayCameraToMainCamera(other, -1);
    auto node = MakeNode("Auto");
    // Built inactive, so that the camera field and the follow flag are set before the control
    // first becomes active.
    node->SetActive(false);
    auto control = node->AddComponent<AutoOverlayCameraControl>();
    control->overlayCamera = node->AddComponent<engine::Camera>();
    control->isFollowMain = true;
    node->SetActive(true);
    control->setEnabled(false);
    EXPECT_EQ(C::OverlayStack(), (std::vector<std::shared_ptr<engine::Camera>>{other}));
    control->setEnabled(true);
    // Enabling again puts the camera in front of one that was already in the stack, not behind it.
    EXPECT_EQ(C::OverlayStack(), (std::vector<std::shared_ptr<engine::Camera>>{control->overlayCamera, other}));
    main->node()->setPosition({4, 0, 0});
    main->fieldOfView = 20;
    Step();
    ExpectNear(node->position(), {4, 0, 0});
    EXPECT_FLOAT_EQ(control->overlayCamera->fieldOfView, 60);  // the lens only with isFollowMainAttrs
    control->isFollowMainAttrs = true;
    // The flag is read while the frame runs, so setting it on an active control takes effect at
    // the next step.
    Step();
    EXPECT_FLOAT_EQ(control->overlayCamera->fieldOfView, 20);
}

}  // namespace
}  // namespace stalwyn::test

namespace stalwyn::test {
namespace {

// A skill camera from content: the template places the camera and its control with their fields;
// the library puts the instance under the unit's camera point and opens it.
TEST_F(OverlayCamerasTest, ASkillCameraTemplateIsPlacedUnderTheUnitAndOpened) {
    RegisterScriptSurface();
    // The reference names a node, but the field receives the Camera on that node, here the
    // control's own. The mask 64 is the single bit of layer 6.
    auto asset = std::make_shared<pkg::TemplateAsset>(
        "SkillCam", reflect::NodeTreePlan::Parse(R"({"nodes": [{"name": "SkillCam", "position": [1, 2, 3],
            "components": [
              {"type": "Camera"},
              {"type": "UltraSkillCameraControl",
               "fields": {"_ultraCamera": {"ref": "SkillCam"}, "_ultraCameraLayerMask": 64}}]}]})",
                                                 "SkillCam"));
    auto unit = MakeNode("Unit", {10, 0, 0});
    // The camera point is a grandchild of the unit, so the library has to search below the direct
    // children.
    auto point = MakeNode("Camera001", {0, 1, 0}, MakeNode("Root", {}, unit));
    C::SetCameraToSkill(unit, asset);
    // The instance is renamed when placed: the template's node is called SkillCam.
    auto instance = point->Find("aaaaa");
    ASSERT_NE(instance, nullptr);
    // The template's own position (1, 2, 3) is replaced, so the camera sits exactly on the point.
    EXPECT_EQ(instance->localPosition(), Vector3(0.0f));
    auto control = instance->GetComponent<UltraSkillCameraControl>();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->_ultraCamera, nullptr);
    EXPECT_EQ(control->_ultraCameraLayerMask, 64);
    C::SetSkillCameraEnabled(unit, true);
    EXPECT_EQ(C::OverlayStack().front(), control->_ultraCamera);
    EXPECT_EQ(main->cullingMask, ~64);
    C::SetSkillCameraEnabled(unit, false);
    EXPECT_EQ(main->cullingMask, -1);
    // Without the camera point the instance goes to the scene root.
    auto bare = MakeNode("Bare");
    C::SetCameraToSkill(bare, asset);
    EXPECT_EQ(bare->childCount(), 0);
}

}  // namespace
}  // namespace stalwyn::test
