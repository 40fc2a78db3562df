// The camera utility components, each on its own node, run by the engine's frames.
#include <gtest/gtest.h>

#include "lua/libs/CameraTestSupport.h"
#include "lua/libs/camera/CameraUtilityComponents.h"
#include "platform/device/Input.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/Confiner.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn::test {
namespace {

// Runs the components in small scenes and reads back transforms, lens values and virtual camera
// states. Most tests set fields or feed touches first and then call Step, because the components
// act during the engine's frames; the offset test calls UpdateCameraState directly instead. Where
// a component works from the main camera, MakeBaseCamera comes before the first Step. The two
// culling tests keep the node inactive until the setter has its configuration.
class CameraUtilityComponentsTest : public CameraTest {};

TEST_F(CameraUtilityComponentsTest, FaceToCameraTurnsOnUnscaledTimeWithinItsDistance) {
    auto camera = MakeBaseCamera();
    camera->node()->setPosition({0, 0, -10});
    camera->node()->setRotation(math::Euler({20, 30, 0}));
    auto board = MakeNode("Board");
    auto face = board->AddComponent<FaceToCamera>();
    engine::Time::setTimeScale(0);  // a paused game does not stop it
    // One step of 0.15 s does not turn the board yet; the second, at 0.3 s in total, does. The
    // turn need not come in every frame.
    Step(1, 0.15f);
    EXPECT_NEAR(board->eulerAngles().y, 0.0f, 1e-3f);
    Step(1, 0.15f);
    // The camera's yaw of 30 gives -150, which eulerAngles reports as 210. The camera's pitch of
    // 20 is dropped, so the board stays upright.
    EXPECT_NEAR(board->eulerAngles().y, 210.0f, 1e-3f);  // 30 - 180, yaw only
    EXPECT_NEAR(board->eulerAngles().x, 0.0f, 1e-3f);
    engine::Time::setTimeScale(1);
    camera->node()->setPosition({0, 0, -60});
    camera->node()->setRotation(math::Euler({0, 90, 0}));
    // Three steps are more than the two that were enough above. If the board still followed, the
    // camera's new yaw of 90 would give 90 - 180, read as 270, so an unchanged 210 shows that the
    // distance stopped it.
    Step(3, 0.15f);
    EXPECT_NEAR(board->eulerAngles().y, 210.0f, 1e-3f);  // 60 away with mdis 50: kept
    (void)face;
}

TEST_F(CameraUtilityComponentsTest, FollowMainCameraAndDisableCameraAfter) {
    auto camera = MakeBaseCamera();
    auto follower = MakeNode("Follower");
    follower->AddComponent<FollowMainCamera>();
    camera->node()->setPosition({1, 2, 3});
    Step();
    ExpectNear(follower->position(), {1, 2, 3});

    auto node = MakeNode("Flash");
    auto cam = node->AddComponent<engine::Camera>();
    auto disable = node->AddComponent<DisableCameraAfter>();
    // With the default DisableTime a single frame switches off the camera, and the component then
    // disables itself.
    Step();
    EXPECT_FALSE(cam->enabled());
    EXPECT_FALSE(disable->enabled());

    cam->setEnabled(true);
    disable->DisableTime = 0.5f;
    // Both were switched off above, so both are enabled again, and the wait starts afresh. Five
    // steps of 0.1 s add up to 0.5 s with the camera still on; two more reach 0.7 s, clearly past
    // the limit.
    disable->setEnabled(true);
    Step(5, 0.1f);
    EXPECT_TRUE(cam->enabled());
    Step(2, 0.1f);
    EXPECT_FALSE(cam->enabled());
}

TEST_F(CameraUtilityComponentsTest, TourCameraZoomsOnlyWhenBothFingersMove) {
    auto camera = MakeBaseCamera();
    auto tour = MakeNode("Tour")->AddComponent<TourCamera>();
    using engine::Input;
    using engine::TouchPhase;
    Input::FeedTouch(0, TouchPhase::Began, {100, 100});
    Input::FeedTouch(1, TouchPhase::Began, {200, 100});
    Step();
    // The field holds the last distance between the fingers, not a change: 200 - 100 = 100.
    EXPECT_FLOAT_EQ(tour->fingerDisDelta, 100);
    Input::FeedTouch(0, TouchPhase::Moved, {90, 100});  // one finger still
    Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    // The stored distance follows even when no zoom happens. The next zoom is therefore measured
    // from 110, not from the older 100.
    EXPECT_FLOAT_EQ(tour->fingerDisDelta, 110);
    Input::FeedTouch(0, TouchPhase::Moved, {80, 100});
    Input::FeedTouch(1, TouchPhase::Moved, {210, 100});
    Step();
    // The fingers spread from 110 to 130 apart, which zooms in: the field of view drops by 2 and
    // the orthographic size by 0.5. Both are written, whichever projection the camera uses.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 58);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.5f);
    Input::FeedTouch(0, TouchPhase::Moved, {90, 100});
    Input::FeedTouch(1, TouchPhase::Moved, {200, 100});
    // Closing from 130 back to 110 undoes the zoom by the same amounts.
    Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    Input::FeedTouch(0, TouchPhase::Ended, {90, 100});
    Input::FeedTouch(1, TouchPhase::Ended, {200, 100});
    Step();
    // A further frame after the one that takes the Ended touches keeps the two-finger gesture
    // apart from the single finger that follows.
    Step();
    // One finger turns the node about the world up axis.
    Input::FeedTouch(2, TouchPhase::Began, {100, 100});
    // The Began touch gets a frame of its own, so the move to 118 counts as 18 pixels from a known
    // start.
    Step();
    Input::FeedTouch(2, TouchPhase::Moved, {118, 100});
    Step(1, 0.1f);
    EXPECT_NEAR(tour->node()->eulerAngles().y, 360.0f - 1.8f, 1e-3f);  // 0.1 x 90 x (18 / -90)
}

TEST_F(CameraUtilityComponentsTest, TheCameraOffsetMovesAlongTheCamerasOwnAxes) {
    auto node = MakeNode("Vcam");
    node->setRotation(math::Euler({0, 90, 0}));
    auto vcam = node->AddComponent<vcam::CameraRigVirtualCamera>();
    auto offset = node->AddComponent<PyrrinCameraRigCameraOffset>();
    offset->m_PosOffset = {0, 0, -1};
    // At a yaw of 90 the node's own +Z is the world's +X, so an offset of -1 along Z lands at x =
    // -1.
    vcam->UpdateCameraState(0.1f, 1.0f);
    ExpectNear(vcam->State().FinalPosition(), {-1, 0, 0});  // one unit back along +X
    offset->m_UseCameraSpace = false;
    offset->m_RotOffset = {0, 10, 0};
    // Outside camera space the same offset is taken along the world axes and ends at z = -1. The
    // rotation offset adds to the node's yaw: 90 + 10 = 100.
    vcam->UpdateCameraState(0.1f, 1.0f);
    ExpectNear(vcam->State().FinalPosition(), {0, 0, -1});
    EXPECT_NEAR(math::ToEuler(vcam->State().FinalOrientation()).y, 100.0f, 1e-3f);
    offset->m_ApplyAfter = vcam::Stage::Finalize;
    offset->m_PosOffset = {5, 0, 0};
    // The result is exactly (5, 0, 0), so an offset replaces the one of the previous update and
    // does not add up over updates.
    vcam->UpdateCameraState(0.1f, 1.0f);
    ExpectNear(vcam->State().FinalPosition(), {5, 0, 0});
}

TEST_F(CameraUtilityComponentsTest, ConfinerExtraAndBrainManualUpdate) {
    auto camera = MakeBaseCamera();
    auto brain = camera->node()->AddComponent<vcam::CameraRigBrain>();
    // In this mode the brain waits to be called, so the camera moves only if BrainManualUpdate
    // calls it.
    brain->m_UpdateMethod = vcam::CameraRigBrain::UpdateMethod::ManualUpdate;
    // A cut of zero length puts the camera at its final pose at once, with no blend to wait for.
    brain->m_DefaultBlend = {vcam::BlendStyle::Cut, 0, std::nullopt};
    camera->node()->AddComponent<BrainManualUpdate>();
    auto node = MakeNode("Vcam", {5, 0, 0});
    node->AddComponent<vcam::CameraRigVirtualCamera>();
    auto confiner = node->AddComponent<vcam::CameraRigConfiner>();
    // The second vector is the full size, so the box reaches from -1 to 1 on each axis and the rig
    // at x = 5 is held at x = 1.
    confiner->m_BoundingVolume = render::Bounds(Vector3(0.0f), Vector3(2.0f));
    node->AddComponent<CameraRigConfinerExtra>();
    Step();
    Step();
    ExpectNear(camera->node()->position(), {1, 0, 0});  // the brain ran through the component
    ExpectNear(node->position(), {1, 0, 0});            // and the displaced rig follows the camera
}

TEST_F(CameraUtilityComponentsTest, DistanceCullingFromAConfiguration) {
    auto cfg = std::make_shared<DistanceCullCfg>();
    cfg->FillMax(300);
    // The order matters: FillMax writes all layers, so calling it after SetDis would overwrite the
    // 40.
    cfg->SetDis(5, 40);
    // Layers run from 0 to 31; the first value past each end must throw.
    EXPECT_THROW(cfg->SetDis(32, 1), std::out_of_range);
    EXPECT_THROW(cfg->SetDis(-1, 1), std::out_of_range);
    auto node = MakeNode("Cam");
    // The node stays inactive while it is put together, so the setter already has its
    // configuration when activation lets it run.
    node->SetActive(false);
    auto camera = node->AddComponent<engine::Camera>();
    node->AddComponent<CameraDisCullSetter>()->cfg = cfg;
    node->SetActive(true);
    Step();
    EXPECT_TRUE(camera->layerCullSpherical);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[5], 40);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[31], 300);
}

TEST_F(CameraUtilityComponentsTest, TheDistanceConfigurationIsADataAssetOfExactlyOneDistancePerLayer) {
    RegisterScriptSurface();
    std::string distances = "10";
    // Gives 32 numbers in all: 10 for layer 0, 40 for layer 5 and 300 for the others, so a shifted
    // index would show in the checks below.
    for (int layer = 1; layer < 32; ++layer) distances += ", " + std::to_string(layer == 5 ? 40 : 300);
    auto asset = reflect::DataAssetJson::Parse(
        R"({"type": "DistanceCullCfg", "fields": {"Distances": [)" + distances + "]}}", "assets/res/fx/cull");
    auto cfg = std::dynamic_pointer_cast<DistanceCullCfg>(asset);
    ASSERT_TRUE(cfg);
    EXPECT_FLOAT_EQ(cfg->Distances[0], 10);
    EXPECT_FLOAT_EQ(cfg->Distances[5], 40);
    EXPECT_FLOAT_EQ(cfg->Distances[31], 300);
    // One distance short: the document fails at the field.
    try {
        // Only two distances are given where 32 are required. The error text has to name the
        // field, so that whoever wrote the data can find the place.
        reflect::DataAssetJson::Parse(R"({"type": "DistanceCullCfg", "fields": {"Distances": [1, 2]}})",
                                      "assets/res/fx/short");
        ADD_FAILURE() << "read";
    } catch (const reflect::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("fields.Distances"), std::string::npos) << e.what();
    }
    // A setter whose location holds no table keeps the camera's distances.
    auto node = MakeNode("Cam");
    node->SetActive(false);
    auto camera = node->AddComponent<engine::Camera>();
    node->AddComponent<CameraDisCullSetter>()->cfgLocation = "assets/res/fx/missing";
    node->SetActive(true);
    Step();
    // The flag doubles as a sign that a table was applied: the test above sees it turn true with a
    // configuration, and here it keeps its default.
    EXPECT_FALSE(camera->layerCullSpherical);
}

}  // namespace
}  // namespace stalwyn::test
