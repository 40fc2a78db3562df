// The camera library over the rig, the overlay stack, the culling masks, the shakes, the blur,
// the mirror and the viewport geometry.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/quality/QualityConfigManager.h"
#include "platform/device/Application.h"
#include "lua/libs/CameraTestSupport.h"
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"
#include "lua/libs/camera/CameraBlurManager.h"
#include "rendering/camera/MirrorFlipCamera.h"
#include "rendering/camera/RadialBlurSteering.h"
#include "rendering/volumes/EffectVolumes.h"
#include "rendering/functions/RenderingCameraFunctions.h"
#include "lua/libs/racing/GameRacingStaticFunction.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/volume/Volume.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/FramingTransposer.h"
#include "platform/vcam/Impulse.h"
#include "platform/vcam/POV.h"
#include "platform/vcam/TargetGroup.h"
#include "platform/vcam/VirtualCamera.h"
#include "platform/vcam/VolumeSettings.h"

namespace stalwyn::test {
namespace {

using C = CameraStaticFunction;

// Checks the static camera library against real nodes, cameras, brains and virtual cameras, both
// by direct calls and from scripts. Most tests make a base camera first, because library calls
// that name no camera act on it. A Step then lets brains, listeners and the blur manager do their
// frame work before positions and settings are read. Some calls take effect without a Step, such
// as a manual brain update, a switch of the main camera or stopping a unit's shake, and the tests
// read the result directly after them. Failures are told apart by kind: a logged message, an
// exception or silence.
class CameraRigLibraryTest : public CameraTest {};

TEST_F(CameraRigLibraryTest, TheOverlayStackHoldsEachCameraOnce) {
    auto base = MakeBaseCamera();
    auto a = MakeCamera("A");
    auto b = MakeCamera("B");
    // The same camera is added once by its node and once by its component, and the stack must
    // still hold a single entry. Adding also turns the camera into an overlay camera.
    C::AddOverlayCameraToMainCamera(a->nodeShared());
    C::AddOverlayCameraToMainCamera(a, -1);
    EXPECT_EQ(C::OverlayStack(), (std::vector<std::shared_ptr<engine::Camera>>{a}));
    EXPECT_EQ(a->renderType, engine::Camera::RenderType::Overlay);
    // Index 0 inserts in front, so b comes before a.
    C::AddOverlayCameraToMainCamera(b, 0);
    EXPECT_EQ(C::OverlayStack(), (std::vector<std::shared_ptr<engine::Camera>>{b, a}));
    // With two cameras in the stack, index 5 is out of range. The refused camera must not stay
    // behind, which the stack check after the removals shows.
    EXPECT_THROW(C::AddOverlayCameraToMainCamera(MakeCamera("C"), 5), std::out_of_range);
    C::AddOverlayCameraToMainCamera(nullptr, 0);
    C::RemoveOverlayCameraToMainCamera(b);
    C::RemoveOverlayCameraToMainCamera(nullptr);
    EXPECT_EQ(C::OverlayStack(), (std::vector<std::shared_ptr<engine::Camera>>{a}));
    // From a script: a bad index is an error to the script, not a crash.
    SetGlobal("b", b);
    SetGlobal("c", MakeCamera("C"));
    // b was removed above, so this is a fresh insert rather than a repeated add.
    Run("CameraStaticFunction.AddOverlayCameraToMainCamera(b, 0)");
    EXPECT_EQ(C::OverlayStack().front(), b);
    EXPECT_NE(Error("CameraStaticFunction.AddOverlayCameraToMainCamera(c, 9)")
                  .find("past the end"),
              std::string::npos);
    (void)base;
}

TEST_F(CameraRigLibraryTest, TheBaseCameraGetsSubpixelAntiAliasingOnIosOnly) {
    // The platform is set through a static call, so it is remembered here and put back right after
    // the second initialisation, before the checks.
    const auto platform = engine::Application::platform();
    auto camera = MakeCamera("Base");
    C::InitBaseCamera(camera);
    EXPECT_EQ(camera->antialiasing, engine::Camera::AntialiasingMode::None);
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    C::InitBaseCamera(camera);
    engine::Application::SetPlatform(platform);
    EXPECT_EQ(camera->antialiasing, engine::Camera::AntialiasingMode::SubpixelMorphological);
    EXPECT_EQ(C::GetBaseCamera(), camera);
}

TEST_F(CameraRigLibraryTest, CullingLayersAreTakenModulo32) {
    auto base = MakeBaseCamera();
    base->cullingMask = 0;
    // Passing null means the base camera. Layer 33 becomes 33 mod 32 = 1, so bits 1 and 4 are set.
    C::AddCameraCullingMaskLayers({33, 4}, nullptr);
    EXPECT_EQ(base->cullingMask, (1 << 1) | (1 << 4));
    auto other = MakeCamera("Other");
    // All 32 bits are set here. Removing bits 0 and 31 leaves 0x7ffffffe, which also covers the
    // sign bit of the mask.
    other->cullingMask = -1;
    C::RemoveCameraCullingMaskLayers({0, 31}, other);
    EXPECT_EQ(other->cullingMask, 0x7ffffffe);
    // This call takes a bit mask, not layer numbers as the two above do. False clears the given
    // bits and true sets them, and the other bits stay as they were.
    C::FilterMainCameraLayers(1 << 4, false);
    EXPECT_EQ(base->cullingMask, 1 << 1);
    C::FilterMainCameraLayers(0x100, true);
    EXPECT_EQ(base->cullingMask, (1 << 1) | 0x100);
}

TEST_F(CameraRigLibraryTest, RigOperationsLogWhenTheComponentIsMissing) {
    auto plain = MakeNode("Plain");
    C::SetBrainBlendStyle(plain, 6, 1);
    C::SetVirtualCameraFollowTarget(plain, plain);
    C::SetCameraFOV(plain, 30);
    EXPECT_EQ(C::GetCameraFOV(plain), 0.0f);
    C::VirtualCameraRemovePOV(plain);  // nothing, not even a log
    // The exact list fixes both order and count: one line for the brain, then one each for the
    // follow target, setting the field of view and reading it. Any line from the POV removal would
    // make the comparison fail.
    EXPECT_EQ(logs->errors, (std::vector<std::string>{"CameraStaticFunction: Can't Find CameraRigBrain",
                                                      "CameraStaticFunction: Can't Find CameraRigVirtualCamera",
                                                      "CameraStaticFunction: Can't Find CameraRigVirtualCamera",
                                                      "CameraStaticFunction: Can't Find CameraRigVirtualCamera"}));
    // Unlike the setters above, creating a group without a virtual camera throws.
    EXPECT_THROW(C::CreatTargetGroup(plain), std::invalid_argument);
}

TEST_F(CameraRigLibraryTest, StagesAndSettingsThroughTheLibrary) {
    auto node = MakeNode("Vcam");
    auto vcam = node->AddComponent<vcam::CameraRigVirtualCamera>();
    // The virtual camera has no framing stage yet, and the distance setter throws instead of
    // adding one.
    EXPECT_THROW(C::SetVirtualCameraFramingTransposerDistance(node, 3), std::invalid_argument);
    C::VirtualCameraAddFramingTransposer(node, 1, 2, 3);
    auto framing = vcam->GetStage<vcam::CameraRigFramingTransposer>();
    ASSERT_NE(framing, nullptr);
    EXPECT_EQ(framing->m_ZDamping, 3.0f);
    C::SetVirtualCameraFramingTransposerDistance(node, 0);
    // A distance of 0 is raised to the minimum of 0.01.
    EXPECT_FLOAT_EQ(framing->m_CameraDistance, 0.01f);
    C::SetVirtualCameraFramingTransposerOffSet(node, 1, 2, 3);
    EXPECT_EQ(framing->m_TrackedObjectOffset, Vector3(1, 2, 3));

    // The test never adds a POV stage, so this call has to supply it. Inputs of 10 and 10 come out
    // as 3 and -3: the size is reduced and the vertical sign is turned round.
    C::SetPovinputAxis(node, 10, 10);
    auto pov = vcam->GetStage<vcam::CameraRigPOV>();
    ASSERT_NE(pov, nullptr);
    EXPECT_FLOAT_EQ(pov->m_HorizontalAxis.Value, 3);
    EXPECT_FLOAT_EQ(pov->m_VerticalAxis.Value, -3);
    EXPECT_TRUE(pov->m_HorizontalAxis.m_InputAxisName.empty());
    EXPECT_EQ(pov->m_RecenterTarget, vcam::CameraRigPOV::RecenterTargetMode::LookAtTargetForward);
    C::VirtualCameraRemovePOV(node);
    EXPECT_EQ(vcam->GetStage<vcam::CameraRigPOV>(), nullptr);

    auto group = C::CreatTargetGroup(node);
    ASSERT_NE(group, nullptr);
    // The library made this node itself, as a root and not through MakeNode, so it is added to the
    // fixture's node list by hand.
    nodes.push_back(group->nodeShared());
    EXPECT_EQ(group->node()->name(), "TargetGroup");
    EXPECT_EQ(group->node()->parent(), nullptr);
    EXPECT_EQ(vcam->Follow(), group->nodeShared());
    auto m1 = MakeNode("M1"), m2 = MakeNode("M2");
    // This older member must disappear: SetTargetGroup replaces the list, so two entries remain
    // and not three. New members get weight 1 and radius 0.
    group->AddMember(MakeNode("Old"), 3, 3);
    C::SetTargetGroup(group, {m1, m2});
    ASSERT_EQ(group->m_Targets.size(), 2u);
    EXPECT_EQ(group->m_Targets[1].target.lock(), m2);
    EXPECT_EQ(group->m_Targets[1].weight, 1.0f);
    EXPECT_EQ(group->m_Targets[1].radius, 0.0f);

    C::SetTargetGroupFramingTransposer(vcam);
    EXPECT_EQ(framing->m_AdjustmentMode, vcam::CameraRigFramingTransposer::AdjustmentMode::DollyOnly);
    // Equal minimum and maximum leave the dolly a single allowed distance, 9.
    EXPECT_EQ(framing->m_MinimumDistance, 9.0f);
    EXPECT_EQ(framing->m_MaximumDistance, 9.0f);
    EXPECT_EQ(framing->m_SoftZoneWidth, 0.5f);

    C::SetCameraFOV(node, 33);
    EXPECT_EQ(C::GetCameraFOV(node), 33.0f);

    auto settings = node->AddComponent<vcam::CameraRigVolumeSettings>();
    settings->m_Profile = std::make_shared<render::VolumeProfile>();
    auto dof = settings->m_Profile->Add<render::DepthOfField>();
    // The sequence on, off, on shows that the switch also restores the effect after turning it
    // off.
    for (int quality : {1, 0, 1}) {
        QualityConfigManager::Instance().Set("DepthOfField", quality);
        C::SetVCameraVolumeSwitch(node);
        EXPECT_EQ(dof->active, quality == 1);
    }
}

TEST_F(CameraRigLibraryTest, TheBrainFollowsTheLibrarysUpdateAndCopySettings) {
    auto base = MakeBaseCamera();
    auto brain = base->node()->AddComponent<vcam::CameraRigBrain>();
    C::SetBrainManualUpdate();
    EXPECT_EQ(brain->m_UpdateMethod, vcam::CameraRigBrain::UpdateMethod::ManualUpdate);
    // A blend time of 0 lets the first brain update put the camera straight on the virtual camera,
    // with no position in between.
    C::SetBrainBlendStyle(base->nodeShared(), 0, 0);
    auto vcam = MakeNode("Vcam", {4, 5, 6})->AddComponent<vcam::CameraRigVirtualCamera>();
    // Under manual update a normal frame must leave the camera at the origin; only the explicit
    // call below moves it.
    Step();
    EXPECT_EQ(base->node()->position(), Vector3(0.0f));
    C::ManualUpdateBrain();
    EXPECT_EQ(base->node()->position(), Vector3(4, 5, 6));
    C::SetBrainSmartUpdate();
    EXPECT_EQ(brain->m_UpdateMethod, vcam::CameraRigBrain::UpdateMethod::SmartUpdate);

    // A scene camera with a brain of its own hands its blend over; switching updates at once.
    auto scene = MakeCamera("SceneCamera");
    auto sceneBrain = scene->node()->AddComponent<vcam::CameraRigBrain>();
    // The blend carries a custom curve on purpose. Style and time are copied to the base camera's
    // brain, but the curve is not.
    sceneBrain->m_DefaultBlend = {vcam::BlendStyle::HardOut, 0.7f, engine::AnimationCurve::Linear(0, 0, 1, 1)};
    vcam->node()->setPosition({7, 8, 9});
    C::SwitchMainCamera(scene->nodeShared());
    EXPECT_EQ(brain->m_DefaultBlend.m_Style, vcam::BlendStyle::HardOut);
    EXPECT_FLOAT_EQ(brain->m_DefaultBlend.m_Time, 0.7f);
    EXPECT_FALSE(brain->m_DefaultBlend.m_CustomCurve.has_value());
    // No Step lies between the switch and this check, so the new position can only come from an
    // update made inside SwitchMainCamera.
    EXPECT_EQ(base->node()->position(), Vector3(7, 8, 9));
}

TEST_F(CameraRigLibraryTest, AScreenShakeMovesTheCameraAndAUnitShakeOnlyTheUnit) {
    auto base = MakeBaseCamera();
    auto brain = base->node()->AddComponent<vcam::CameraRigBrain>();
    auto vcamNode = MakeNode("Vcam");
    vcamNode->AddComponent<vcam::CameraRigVirtualCamera>();
    vcamNode->AddComponent<vcam::CameraRigImpulseListener>();
    auto scene = engine::SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    // ShakeUnit places its impulse source on this node, not on the unit, while the listener goes
    // on the unit itself.
    auto root = MakeNode("Root");
    auto unit = MakeNode("Unit", {0, 0, 10});
    Step();
    ASSERT_EQ(base->node()->position(), Vector3(0.0f));

    vcam::TransformNoiseParams layer;
    layer.Y = {0.0f, 0.5f, true};  // a steady half unit up while it lasts
    C::ShakeUnit(unit, 1.0f, {layer});
    auto listener = unit->GetComponent<vcam::CameraRigIndependentImpulseListener>();
    ASSERT_NE(listener, nullptr);
    // Unit shakes use channel 2 and screen shakes channel 1. Since 2 & 1 is 0, a unit's listener
    // doesn't pick up a screen shake, and the camera staying at the origin below shows the other
    // direction.
    EXPECT_EQ(listener->m_ChannelMask, 2);
    auto unitSource = root->GetComponent<vcam::CameraRigImpulseSource>();
    ASSERT_NE(unitSource, nullptr);
    EXPECT_EQ(unitSource->m_ImpulseDefinition.m_ImpulseChannel, 2);
    Step();
    EXPECT_NEAR(unit->position().y, 0.5f, 1e-5f);
    EXPECT_EQ(base->node()->position(), Vector3(0.0f));
    C::StopShakeUnit(unit);
    // The offset is gone directly after the stop call, without waiting for another frame.
    EXPECT_NEAR(unit->position().y, 0.0f, 1e-5f);

    // The script table gives only the X axis; Y and Z may be left out. The signal is constant and
    // not randomised, so the camera's x offset equals the amplitude, 2.
    Run(R"(CameraStaticFunction.ShakeScreen(0.5, {{X = {Frequency = 0, Amplitude = 2, Constant = true}}}))");
    auto source = base->node()->GetComponent<vcam::CameraRigImpulseSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->m_ImpulseDefinition.m_ImpulseChannel, 1);
    EXPECT_FALSE(source->m_ImpulseDefinition.m_Randomize);
    EXPECT_FLOAT_EQ(source->m_ImpulseDefinition.m_SustainTime, 0.5f);
    Step();
    EXPECT_NEAR(base->node()->position().x, 2.0f, 1e-5f);
    Step(90);  // sustain and decay are over
    EXPECT_NEAR(base->node()->position().x, 0.0f, 1e-5f);
    (void)brain;
}

TEST_F(CameraRigLibraryTest, TheRacingShakeFiresTheLiveVirtualCamerasImpulseSource) {
    // Searches the whole error list for the prefixed line, so other messages and their order don't
    // matter.
    auto logged = [this](const std::string& line) {
        return std::find(logs->errors.begin(), logs->errors.end(), "GameRacingStaticFunction: " + line) !=
               logs->errors.end();
    };
    GameRacingStaticFunction::InpulseScreen();
    EXPECT_TRUE(logged("no alive virtual camera"));

    auto base = MakeBaseCamera();
    base->node()->AddComponent<vcam::CameraRigBrain>();
    auto vcamNode = MakeNode("Vcam");
    vcamNode->AddComponent<vcam::CameraRigVirtualCamera>();
    // The brain needs a frame to make the virtual camera live. Without it the next call would
    // still report that none is alive, not that the source is missing.
    Step();
    GameRacingStaticFunction::InpulseScreen();
    EXPECT_TRUE(logged("no CameraRigImpulseSource"));

    auto source = vcamNode->AddComponent<vcam::CameraRigImpulseSource>();
    source->m_ImpulseDefinition.m_RawSignal = std::make_shared<vcam::NoiseSettings>();
    // The impulse manager is a shared instance that may already hold impulses, so the count is
    // compared with its value before the call.
    const size_t before = vcam::ImpulseManager::Instance().activeCount();
    GameRacingStaticFunction::InpulseScreen();
    EXPECT_EQ(vcam::ImpulseManager::Instance().activeCount(), before + 1);
}

TEST_F(CameraRigLibraryTest, TheBlurOperationsFindTheManagerOfThePostProcessNode) {
    MakeBaseCamera();
    C::FixBlurScreen(0.2f, 0.3f, 1, 0.5f);
    EXPECT_TRUE(ConsoleHas("postProcess not found"));
    C::CloseBlurScreen();
    EXPECT_EQ(console.back(), "SetBlurScreenSwitch Failed, cameraBlurManager not found");

    auto root = MakeNode("Root");
    auto post = MakeNode("PostProcess", {}, MakeNode("Controller", {}, root));
    console.clear();
    // The node is handed over directly, so the search for it is skipped and the missing manager is
    // what gets reported.
    C::AimBlurScreen(post, 1, 0);
    EXPECT_EQ(console, (std::vector<std::string>{"cameraBlurManager not found"}));

    auto volume = post->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    auto blur = volume->profile->Add<rendering::RadialBlurV2Volume>();
    rendering::InstallRadialBlurSteering();  // as the rendering module's start does
    // The volume, its profile and the blur effect are in place before the manager is added. After
    // one frame the manager must hold that same effect object, not a copy, since the checks below
    // read the values from it.
    auto manager = post->AddComponent<CameraBlurManager>();
    Step();
    ASSERT_EQ(manager->blurComponent(), blur);
    C::FixBlurScreen(0.2f, 0.3f, 1, 0.5f);
    Step(3);
    EXPECT_EQ(manager->blurType(), "fix");
    EXPECT_FLOAT_EQ(blur->RadialCenterX.value, 0.2f);
    EXPECT_FLOAT_EQ(blur->RadialCenterY.value, 0.3f);
    EXPECT_FLOAT_EQ(blur->BlurStartRadius.value, 0.5f);

    // "enemy": the centre follows the unit's renderer on the main camera's viewport.
    auto unit = MakeNode("Enemy", {0, 0, 10});
    MakeNode("Body", {0, 0, 10}, unit)->AddComponent<render::MeshRenderer>();
    // The unit stands on the camera's axis, so its centre is (0.5, 0.5). These values also show
    // that the fixed centre (0.2, 0.3) has been replaced.
    C::EnemyBlurScreen(unit, 2, 1);
    Step();
    EXPECT_NEAR(blur->RadialCenterX.value, 0.5f, 1e-4f);
    EXPECT_NEAR(blur->RadialCenterY.value, 0.5f, 1e-4f);
    // Closing clears the type and sets the radius to 0 at once, without a Step.
    C::CloseBlurScreen();
    EXPECT_EQ(manager->blurType(), "");
    EXPECT_EQ(blur->BlurRadius.value, 0.0f);
}

TEST_F(CameraRigLibraryTest, MirrorAndSkillCameraLookups) {
    auto base = MakeBaseCamera();
    // Switching the mirror off when there is none must not add the component. Once it exists,
    // switching off disables it and keeps it on the node.
    rendering::RenderingCameraFunctions::SetCameraHorizontalMirror(false);
    EXPECT_EQ(base->node()->GetComponent<MirrorFlipCamera>(), nullptr);
    rendering::RenderingCameraFunctions::SetCameraHorizontalMirror(true);
    auto flip = base->node()->GetComponent<MirrorFlipCamera>();
    ASSERT_NE(flip, nullptr);
    EXPECT_TRUE(flip->enabled());
    rendering::RenderingCameraFunctions::SetCameraHorizontalMirror(false);
    EXPECT_FALSE(flip->enabled());

    auto holder = MakeNode("Holder");
    auto child = MakeNode("Skill", {}, holder);
    auto control = child->AddComponent<UltraSkillCameraControl>();
    // The camera's culling mask serves as evidence at the end: it must still be -1, as closing a
    // control that never opened may not restore or alter anything.
    control->_ultraCamera = MakeCamera("Ultra");
    child->SetActive(false);
    C::SetSkillCameraEnabled(holder, true);  // inactive: not found
    EXPECT_EQ(UltraSkillCameraControl::OpenCount(), 0u);
    C::SetSkillCameraEnabled(holder, false);  // found: closing one that never opened changes nothing
    EXPECT_EQ(UltraSkillCameraControl::OpenCount(), 0u);
    EXPECT_EQ(control->_ultraCamera->cullingMask, -1);
}

TEST_F(CameraRigLibraryTest, TheCentreBandAndTheVisibilityTests) {
    auto base = MakeBaseCamera();
    // Viewport x of a point at depth 10 on the horizon: 0.5 + x / (2 x 10 tan(30) x aspect).
    const float halfWidth = 10.0f * std::tan(glm::radians(30.0f)) * base->aspect();
    // Turns a viewport x into a world x at depth 10. With x = 0.3 this is -0.4 x halfWidth, left
    // of the centre.
    auto worldX = [&](float viewportX) { return (viewportX - 0.5f) * 2.0f * halfWidth; };
    struct Case {
        float viewportX;
        bool inside;
        float overflow;
    } cases[] = {{0.5f, true, 0}, {0.7f, true, 0}, {1.0f, true, 0}, {0.3f, false, -0.2f}, {1.2f, false, 0.2f}};
    // The band is [0.5, 1] with both edges inside. The overflow is the signed distance past the
    // nearer edge: 0.3 - 0.5 = -0.2 on the left and 1.2 - 1 = 0.2 on the right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewportX);
        // The odd starting value exposes a call that leaves the overflow unwritten, since even a
        // point inside the band must set it to 0.
        Vector2 overflow{9, 9};
        EXPECT_EQ(C::IsInCameraCenter(worldX(c.viewportX), 0, 10, 0, 0.5f, 0, 0, overflow), c.inside);
        EXPECT_NEAR(overflow.x, c.overflow, 1e-4f);
        EXPECT_EQ(overflow.y, 0.0f);
    }
    Vector2 overflow;
    EXPECT_FALSE(C::IsInCameraCenter(0, 0, -10, 0, 0.5f, 0, 0, overflow));  // behind the camera

    auto probe = MakeNode("Probe");
    auto visible = [&](Vector3 p) { probe->setPosition(p); return C::IsVisableInCamera(probe); };
    // Both screen edges count as visible, while 1.01 is already outside.
    EXPECT_TRUE(visible({worldX(1.0f), 0, 10}));
    EXPECT_TRUE(visible({worldX(0.0f), 0, 10}));
    EXPECT_FALSE(visible({worldX(1.01f), 0, 10}));
    EXPECT_FALSE(visible({0, 0, -10}));
    EXPECT_FALSE(visible({0, 0, 2000}));  // past the far plane

    // The ray test: a box on layer 0 between the node and the camera hides it; other layers don't.
    probe->setPosition({0, 0, 10});
    EXPECT_TRUE(C::IsVisibleInCameraByRay(probe));
    auto wall = MakeNode("Wall", {0, 0, 5});
    // The box spans z from 4.75 to 5.25, on the line from the probe at z = 10 to the camera at the
    // origin.
    wall->AddComponent<physics::BoxCollider>()->size = {4, 4, 0.5f};
    EXPECT_FALSE(C::IsVisibleInCameraByRay(probe));
    wall->setLayer(3);
    EXPECT_TRUE(C::IsVisibleInCameraByRay(probe));

    // Moving a target by the world offset moves its viewport point by the viewport offset.
    for (Vector3 target : {Vector3(0, 0, 10), Vector3(3, -1, 20), Vector3(-5, 2, 7)}) {
        // The target's position is needed because the view widens with depth: 0.1 of its width is
        // 0.2 x halfWidth at depth 10 and twice that at depth 20.
        const Vector3 w = C::ViewportOffsetToCameraWorldPosOffset(0.1f, -0.05f, target.x, target.y, target.z);
        const Vector3 before = base->WorldToViewportPoint(target);
        const Vector3 after = base->WorldToViewportPoint(target + w);
        EXPECT_NEAR(after.x - before.x, 0.1f, 1e-4f);
        EXPECT_NEAR(after.y - before.y, -0.05f, 1e-4f);
    }
    // From a script the band test answers twice: the result and the overflow.
    Run("inside, overflow = CameraStaticFunction.IsInCameraCenter(" + std::to_string(worldX(0.3f)) +
        ", 0, 10, 0, 0.5, 0, 0)\nresult = tostring(inside) .. ' ' .. string.format('%.2f', overflow.x)");
    // Two decimals absorb the rounding of std::to_string, which writes the world x with six digits
    // after the point.
    EXPECT_EQ(GlobalString("result"), "false -0.20");
}

}  // namespace
}  // namespace stalwyn::test
