// The brain: the highest-priority active virtual camera is live; switching blends by the default
// blend's style and time; the output camera takes the pose and the lens.
#include "platform/render/volume/Volume.h"
#include "platform/vcam/Blend.h"
#include "platform/vcam/VolumeSettings.h"
#include "VcamTestSupport.h"

namespace stalwyn::test {
namespace {

using vcam::BlendStyle;

// Drives the brain with chosen time steps and checks which virtual camera is live, where the
// output camera stands, and what a blend does to the lens and the volume. The weight curves are
// tested by themselves first; the later blend tests apply such weights to simple distances, so a
// position can be read back as a weight. The live camera is chosen during a brain update, so a
// changed priority or enabled state shows after the next one.
TEST(BlendWeightTest, EachStyleFollowsItsCurve) {
    struct Case {
        BlendStyle style;
        float atQuarter, atHalf;
    } cases[] = {
        {BlendStyle::Cut, 1.0f, 1.0f},          {BlendStyle::Linear, 0.25f, 0.5f},
        {BlendStyle::EaseInOut, 0.15625f, 0.5f}, {BlendStyle::EaseIn, 0.109375f, 0.375f},
        {BlendStyle::EaseOut, 0.296875f, 0.625f}, {BlendStyle::HardIn, 0.0625f, 0.25f},
        {BlendStyle::HardOut, 0.4375f, 0.75f},   {BlendStyle::Custom, 0.25f, 0.5f},
    };
    // The EaseInOut numbers fit 3t² - 2t³, which at a quarter gives 0.1875 - 0.03125 = 0.15625.
    // EaseIn fits 2t² - t³, and EaseOut is its mirror image. Custom without a curve is linear.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        vcam::BlendDefinition blend{c.style, 1.0f, std::nullopt};
        EXPECT_FLOAT_EQ(blend.Weight(0.25f), c.atQuarter);
        EXPECT_FLOAT_EQ(blend.Weight(0.5f), c.atHalf);
        EXPECT_FLOAT_EQ(blend.Weight(1.0f), 1.0f);
        EXPECT_FLOAT_EQ(blend.Weight(7.0f), 1.0f);
        if (c.style != BlendStyle::Cut) { EXPECT_FLOAT_EQ(blend.Weight(-1.0f), 0.0f); }
    }
    vcam::BlendDefinition custom{BlendStyle::Custom, 1.0f, engine::AnimationCurve::Linear(0, 0, 1, 0.5f)};
    EXPECT_FLOAT_EQ(custom.Weight(0.5f), 0.25f);
    // The curve ends at 0.5, so halfway gives 0.25; a NaN time gives the curve's end value instead
    // of NaN.
    EXPECT_FLOAT_EQ(custom.Weight(std::nanf("")), 0.5f);
}

TEST_F(VcamTest, TheHighestPriorityActiveCameraIsLive) {
    auto brain = MakeBrain();
    brain->m_DefaultBlend = {BlendStyle::Cut, 0.0f, std::nullopt};
    auto low = MakeVcam("Low", {0, 0, 0}, 10);
    auto high = MakeVcam("High", {10, 0, 0}, 20);
    brain->UpdateBrain(1 / 60.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    ExpectNear(brain->node()->position(), {10, 0, 0});
    // 30 beats 20, and with a cut the output moves in the same update.
    low->m_Priority = 30;
    brain->UpdateBrain(1 / 60.0f);
    ExpectNear(brain->node()->position(), {0, 0, 0});
    low->setEnabled(false);
    brain->UpdateBrain(1 / 60.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    // Equal priorities: the one enabled last wins.
    low->m_Priority = 20;
    low->setEnabled(true);
    brain->UpdateBrain(1 / 60.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    high->node()->SetActive(false);
    low->node()->SetActive(false);
    brain->UpdateBrain(1 / 60.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    // Low was the last live camera, so its origin is the pose that stays.
    ExpectNear(brain->node()->position(), {0, 0, 0});  // holds the last pose
}

TEST_F(VcamTest, ALinearBlendMovesByTheElapsedShare) {
    auto brain = MakeBrain();
    brain->m_DefaultBlend = {BlendStyle::Linear, 1.0f, std::nullopt};
    auto a = MakeVcam("A", {0, 0, 0}, 10);
    a->m_Lens.FieldOfView = 40;
    brain->UpdateBrain(0.25f);  // the first camera is a cut
    ExpectNear(brain->node()->position(), {0, 0, 0});
    auto b = MakeVcam("B", {10, 0, 0}, 20);
    b->m_Lens.FieldOfView = 80;
    // The update that finds B also counts its own step: 0.25 of one second gives x = 2.5 and a
    // field of view of 40 + 0.25 * 40 = 50.
    brain->UpdateBrain(0.25f);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(brain->node()->position(), {2.5f, 0, 0});
    EXPECT_FLOAT_EQ(brain->node()->GetComponent<engine::Camera>()->fieldOfView, 50.0f);
    brain->UpdateBrain(0.25f);
    ExpectNear(brain->node()->position(), {5, 0, 0});
    // 0.25 + 0.25 + 0.5 completes the second, and the blend ends within this update.
    brain->UpdateBrain(0.5f);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(brain->node()->position(), {10, 0, 0});
}

TEST_F(VcamTest, AnEasedBlendAndABlendFromADestroyedCamera) {
    auto brain = MakeBrain();
    brain->m_DefaultBlend = {BlendStyle::EaseInOut, 2.0f, std::nullopt};
    auto a = MakeVcam("A", {0, 0, 0}, 10);
    brain->UpdateBrain(0.1f);
    auto b = MakeVcam("B", {0, 0, 16}, 20);
    brain->UpdateBrain(0.5f);  // t = 0.25: weight 0.15625
    ExpectNear(brain->node()->position(), {0, 0, 2.5f});
    // A is destroyed in mid-blend. Its last pose at the origin still counts for half, so z becomes
    // 8 and does not jump to 16.
    engine::Object::DestroyImmediate(a->nodeShared());
    brain->UpdateBrain(0.5f);  // t = 0.5: the lost camera holds its last pose
    ExpectNear(brain->node()->position(), {0, 0, 8});
}

TEST_F(VcamTest, TheUpdateMethodDecidesWhoRunsTheBrain) {
    auto brain = MakeBrain();
    brain->m_DefaultBlend = {BlendStyle::Cut, 0.0f, std::nullopt};
    MakeVcam("A", {3, 0, 0}, 10);
    Step();
    ExpectNear(brain->node()->position(), {0, 0, 0});  // manual: the frame leaves it alone
    brain->ManualUpdate();
    ExpectNear(brain->node()->position(), {3, 0, 0});
    MakeVcam("B", {6, 0, 0}, 20);
    // With this method the frame runs the brain, so no ManualUpdate is needed.
    brain->m_UpdateMethod = vcam::CameraRigBrain::UpdateMethod::SmartUpdate;
    Step();
    ExpectNear(brain->node()->position(), {6, 0, 0});
}

TEST_F(VcamTest, TheLiveCamerasVolumeProfileShowsWithItsBlendWeight) {
    auto brain = MakeBrain();
    brain->m_DefaultBlend = {BlendStyle::Linear, 1.0f, std::nullopt};
    MakeVcam("A", {0, 0, 0}, 10);
    brain->UpdateBrain(0.1f);
    // A has no volume settings, so no Volume is added for it.
    EXPECT_EQ(brain->node()->GetComponent<render::Volume>(), nullptr);
    auto b = MakeVcam("B", {1, 0, 0}, 20);
    auto settings = b->node()->AddComponent<vcam::CameraRigVolumeSettings>();
    settings->m_Profile = std::make_shared<render::VolumeProfile>();
    brain->UpdateBrain(0.25f);
    auto volume = brain->node()->GetComponent<render::Volume>();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->profile, settings->m_Profile);
    EXPECT_FLOAT_EQ(volume->weight, 0.25f);
    // 1.25 seconds of a one-second blend have passed by now; the weight stops at 1.
    brain->UpdateBrain(1.0f);
    EXPECT_FLOAT_EQ(volume->weight, 1.0f);
    settings->setEnabled(false);
    brain->UpdateBrain(0.1f);
    // Switched-off settings take the weight to 0 within one short update, with no blend out.
    EXPECT_FLOAT_EQ(volume->weight, 0.0f);
}

}  // namespace
}  // namespace stalwyn::test
