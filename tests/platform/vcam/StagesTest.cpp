// The body and aim stages, target groups, the confiner and the pipeline hooks, against poses
// worked out by hand.
#include "platform/vcam/Confiner.h"
#include "platform/vcam/FramingTransposer.h"
#include "platform/vcam/POV.h"
#include "platform/vcam/TargetGroup.h"
#include "VcamTestSupport.h"

namespace stalwyn::test {
namespace {

using Framing = vcam::CameraRigFramingTransposer;

// The camera starts at the origin and follows a target at (1, 2, 3) with damping off, so a test
// that leaves the damping alone can expect the final pose after a single update. The field of view
// of 60 degrees makes the frame 2 d tan(30 deg) high at distance d, which the expected values
// below build on.
class FramingTest : public VcamTest {
protected:
    void SetUp() override {
        VcamTest::SetUp();
        cam = MakeVcam("Vcam", {0, 0, 0}, 10);
        cam->m_Lens.FieldOfView = 60;
        framing = cam->AddStage<Framing>();
        framing->m_XDamping = framing->m_YDamping = framing->m_ZDamping = 0;
        target = MakeNode("Target", {1, 2, 3});
        cam->SetFollow(target);
    }
    // The second argument is the aspect: the frame is twice as wide as it is high, and the
    // expected widths below count on that factor of 2.
    Vector3 Update(float dt = 0.5f) {
        cam->UpdateCameraState(dt, 2.0f);
        return cam->State().FinalPosition();
    }
    std::shared_ptr<vcam::CameraRigVirtualCamera> cam;
    std::shared_ptr<Framing> framing;
    std::shared_ptr<engine::Node> target;
};

TEST_F(FramingTest, TheTargetSitsAtTheScreenPointAtTheCameraDistance) {
    framing->m_CameraDistance = 10;
    framing->m_TrackedObjectOffset = {0, 1, 0};
    // The offset lifts the tracked point to (1, 3, 3), and 10 units back along +Z gives z = 3 - 10
    // = -7.
    ExpectNear(Update(), {1, 3, -7});
    // Looking along +X, the camera stands 10 units behind along -X.
    cam->node()->setRotation(math::Euler({0, 90, 0}));
    // The previous state is marked invalid so that the turned camera is placed afresh and not
    // carried on from the pose before the turn.
    cam->PreviousStateIsValid(false);
    ExpectNear(Update(), {-9, 3, 3});
    // A quarter of the frame to the right: the camera moves a quarter frame width to the left.
    cam->node()->setRotation(math::Identity());
    cam->PreviousStateIsValid(false);
    framing->m_ScreenX = 0.75f;
    // Distance 10 and aspect 2 give a width of 2 x 10 x 0.577 x 2 = 23.09, so a quarter is 5.77
    // and the camera ends at x = 1 - 5.77 = -4.77.
    const float frameWidth = 2.0f * 10.0f * std::tan(glm::radians(30.0f)) * 2.0f;
    ExpectNear(Update(), {1 - 0.25f * frameWidth, 3, -7});
}

TEST_F(FramingTest, DampingCoversNinetyPercentInHalfItsTimeInsideTheSoftZone) {
    framing->m_XDamping = 1;
    framing->m_SoftZoneWidth = 1;
    // The first update lands on the target in spite of the damping, which gives the next step a
    // known start at x = 1.
    ExpectNear(Update(), {1, 2, -7});
    target->setPosition({2, 2, 3});
    ExpectNear(Update(0.5f), {1.9f, 2, -7});  // 1 - e^(-ln(100) x 0.5) = 0.9
    // Outside a zero-width soft zone the whole sideways error is taken at once.
    framing->m_SoftZoneWidth = 0;
    target->setPosition({3, 2, 3});
    // Damping is still 1 here: on its own it would cover 0.9 of the remaining 1.1 and stop at x =
    // 2.89, so reaching 3 shows the effect of the soft zone.
    ExpectNear(Update(0.5f), {3, 2, -7});
}

TEST_F(FramingTest, AGroupIsFramedAtItsBoxCentreWithTheDollyDistance) {
    auto groupNode = MakeNode("Group");
    auto group = groupNode->AddComponent<vcam::CameraRigTargetGroup>();
    auto left = MakeNode("L", {-1, 0, 0});
    auto right = MakeNode("R", {3, 0, 0});
    // The two members span x = -1 to 3 and add no extent of their own: a box 4 wide, centred on x
    // = 1.
    group->AddMember(left, 1, 0);
    group->AddMember(right, 1, 0);
    cam->SetFollow(groupNode);
    framing->m_AdjustmentMode = Framing::AdjustmentMode::DollyOnly;
    // Equal limits pin the dolly, so the camera stands at z = -9 whatever distance the size of the
    // group asks for.
    framing->m_MinimumDistance = framing->m_MaximumDistance = 9;
    ExpectNear(Update(), {1, 0, -9});
    // Free dolly: width 4 at aspect 2 is a height of 2, framed at 0.8: 2.5 = 2 d tan(30 deg).
    framing->m_MinimumDistance = 1;
    // The limits are now wide enough for the computed distance of 2.165 to pass between them
    // unclamped.
    framing->m_MaximumDistance = 100;
    ExpectNear(Update(), {1, 0, -2.5f / (2.0f * std::tan(glm::radians(30.0f)))});
    EXPECT_NEAR(framing->lastDistance(), 2.165064f, 1e-4f);
}

TEST_F(FramingTest, NothingToFrameOrNoFiniteAnswerKeepsTheLastValidPose) {
    auto groupNode = MakeNode("Group");
    auto group = groupNode->AddComponent<vcam::CameraRigTargetGroup>();
    auto a = MakeNode("A", {0, 0, 0});
    auto b = MakeNode("B", {2, 0, 0});
    group->AddMember(a, 1, 0);
    group->AddMember(b, 1, 0);
    cam->SetFollow(groupNode);
    framing->m_AdjustmentMode = Framing::AdjustmentMode::DollyOnly;
    // A good pose has to be computed first, otherwise there would be none to keep when the cases
    // spoil the input.
    const Vector3 valid = Update();
    ASSERT_TRUE(Finite(valid));
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"zero field of view", [&] { cam->m_Lens.FieldOfView = 0; }},
        {"zero size and zero field of view", [&] { b->setPosition({0, 0, 0}); cam->m_Lens.FieldOfView = 0; }},
        {"zero framing size", [&] { framing->m_GroupFramingSize = 0; }},
        {"an empty group", [&] { group->Clear(); }},
        {"members all destroyed", [&] { engine::Object::DestroyImmediate(a); engine::Object::DestroyImmediate(b); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, because an earlier case may have moved the camera.
        const Vector3 before = cam->State().FinalPosition();
        c.spoil();
        const Vector3 p = Update();
        EXPECT_TRUE(Finite(p));
        EXPECT_TRUE(std::isfinite(cam->State().Lens.FieldOfView));
        // Moving b onto a shifts the centre of the box from x = 1 to 0, so that case asks for a
        // finite pose and not for the previous one.
        if (std::string(c.what) != "zero size and zero field of view") ExpectNear(p, before);
        // Put it back for the next case.
        cam->m_Lens.FieldOfView = 60;
        framing->m_GroupFramingSize = 0.8f;
    }
}

TEST_F(VcamTest, PointOfViewTurnsByItsAxesAndRecentresAfterTheWait) {
    auto cam = MakeVcam("Vcam", {0, 0, 0}, 10);
    auto pov = cam->AddStage<vcam::CameraRigPOV>();
    // With the input names cleared, the test drives both axes itself through Value and
    // m_InputAxisValue.
    pov->m_VerticalAxis.m_InputAxisName.clear();
    pov->m_HorizontalAxis.m_InputAxisName.clear();
    pov->m_VerticalAxis.Value = 30;
    pov->m_HorizontalAxis.Value = 90;
    cam->UpdateCameraState(0.1f, 1.0f);
    // A yaw of 90 degrees takes forward from +Z to +X, and a positive pitch of 30 tips it down:
    // (cos 30, -sin 30, 0) = (0.866, -0.5, 0).
    ExpectNear(cam->State().FinalOrientation() * Vector3(0, 0, 1), {std::cos(glm::radians(30.0f)), -0.5f, 0});
    // Vertical is clamped to [-70, 70], horizontal wraps in [-180, 180).
    pov->m_VerticalAxis.Value = 100;
    pov->m_HorizontalAxis.Value = 190;
    cam->UpdateCameraState(0.1f, 1.0f);
    EXPECT_FLOAT_EQ(pov->m_VerticalAxis.Value, 70);
    // 190 - 360 = -170: the same heading, brought back into the range.
    EXPECT_NEAR(pov->m_HorizontalAxis.Value, -170, 1e-3f);
    // Input: full deflection at 300 degrees a second.
    pov->m_HorizontalAxis.Value = 0;
    pov->m_HorizontalAxis.m_InputAxisValue = 1;
    cam->UpdateCameraState(0.1f, 1.0f);
    // 1 x 300 x 0.1 s = 30 degrees, reached within the first frame of input.
    EXPECT_NEAR(pov->m_HorizontalAxis.Value, 30, 1e-3f);
    // Recentring on the look-at target's heading once the wait without input is over.
    pov->m_HorizontalAxis.m_InputAxisValue = 0;
    pov->m_HorizontalAxis.Value = 0;
    // Recentring is on, with a wait of 1 s and a recentring time of 1 s. The first update of 0.5 s
    // leaves the wait unfinished; the second completes it and already turns for its full 0.5 s.
    pov->m_HorizontalRecentering = {true, 1.0f, 1.0f};
    pov->m_RecenterTarget = vcam::CameraRigPOV::RecenterTargetMode::LookAtTargetForward;
    auto look = MakeNode("Look");
    look->setRotation(math::Euler({0, 90, 0}));
    cam->SetLookAt(look);
    cam->UpdateCameraState(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(pov->m_HorizontalAxis.Value, 0);  // still waiting
    cam->UpdateCameraState(0.5f, 1.0f);
    EXPECT_NEAR(pov->m_HorizontalAxis.Value, 81, 1e-2f);  // 90 x (1 - e^(-ln(100) x 0.5))
}

TEST_F(VcamTest, StagesAreAddedOnePerSlotAndTheHooksSeeEveryStage) {
    auto cam = MakeVcam("Vcam", {0, 0, 0}, 10);
    auto first = cam->AddStage<Framing>();
    auto second = cam->AddStage<Framing>();
    // Both stages fill the same slot, so adding the second one destroys the first.
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(cam->GetStage<Framing>(), second);
    EXPECT_TRUE(cam->DestroyStage<Framing>());
    // The first call removed the stage in the slot, so a second one finds nothing and returns
    // false.
    EXPECT_FALSE(cam->DestroyStage<Framing>());
    std::vector<vcam::Stage> seen;
    const int hook = cam->AddStageHook([&](auto&, vcam::Stage s, auto&, float) { seen.push_back(s); });
    cam->UpdateCameraState(0.1f, 1.0f);
    // The camera has no body stage left by now, yet the hook is still called for Body: the calls
    // follow the pipeline and not the stages present.
    EXPECT_EQ(seen, (std::vector<vcam::Stage>{vcam::Stage::Body, vcam::Stage::Aim, vcam::Stage::Noise,
                                               vcam::Stage::Finalize}));
    cam->RemoveStageHook(hook);
    cam->UpdateCameraState(0.1f, 1.0f);
    // The count stays at the four calls of the first update, so the removed hook was not called
    // again.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(VcamTest, TheConfinerPullsTheCameraBackAndSaysSo) {
    auto cam = MakeVcam("Vcam", {5, 0, 0}, 10);
    auto confiner = cam->node()->AddComponent<vcam::CameraRigConfiner>();
    confiner->m_BoundingVolume = render::Bounds(Vector3(0.0f), Vector3(2.0f));
    cam->UpdateCameraState(0.1f, 1.0f);
    // The box is given by centre and full size, so it reaches from -1 to 1 on each axis, and x = 5
    // is pulled back to 1.
    ExpectNear(cam->State().FinalPosition(), {1, 0, 0});
    EXPECT_TRUE(confiner->CameraWasDisplaced(*cam));
    cam->node()->setPosition({0.5f, 0, 0});
    cam->UpdateCameraState(0.1f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {0.5f, 0, 0});
    // The answer follows the latest update: at x = 0.5 the camera is inside the box, and the
    // earlier displacement no longer counts.
    EXPECT_FALSE(confiner->CameraWasDisplaced(*cam));
}

TEST_F(VcamTest, WithoutAnAimStageTheCameraLooksAtItsLookAtTarget) {
    auto cam = MakeVcam("Vcam", {0, 0, 0}, 10);
    // The target lies behind the starting direction of +Z, so an unturned camera would fail the
    // check.
    cam->SetLookAt(MakeNode("T", {0, 0, -4}));
    cam->UpdateCameraState(0.1f, 1.0f);
    ExpectNear(cam->State().FinalOrientation() * Vector3(0, 0, 1), {0, 0, -1});
}

}  // namespace
}  // namespace stalwyn::test
