// Impulses: a source's signal reaches the listeners of its channel, shaped by its envelope, on
// the engine's scaled clock; an independent listener shakes its own node and gives the pose back.
#include "platform/engine/Time.h"
#include "platform/vcam/Impulse.h"
#include "VcamTestSupport.h"

namespace stalwyn::test {
namespace {

class ImpulseTest : public VcamTest {
protected:
    // A constant wave on x: amplitude 2, `frequency` Hz (0: a steady offset of 2).
    std::shared_ptr<vcam::CameraRigImpulseSource> MakeSource(int channel, float frequency, float sustain) {
        auto source = MakeNode("Source")->AddComponent<vcam::CameraRigImpulseSource>();
        auto noise = std::make_shared<vcam::NoiseSettings>();
        vcam::TransformNoiseParams layer;
        layer.X = {frequency, 2.0f, true};
        noise->PositionNoise.push_back(layer);
        auto& def = source->m_ImpulseDefinition;
        def.m_RawSignal = noise;
        def.m_ImpulseChannel = channel;
        def.m_Randomize = false;
        def.m_SustainTime = sustain;
        def.m_DecayTime = 0;
        return source;
    }
};

TEST_F(ImpulseTest, AListenerOnTheChannelAddsTheSignalAtTheNoiseStage) {
    auto cam = MakeVcam("Vcam", {0, 0, 0}, 10);
    auto listener = cam->node()->AddComponent<vcam::CameraRigImpulseListener>();
    auto source = MakeSource(1, 1.0f, 1.0f);
    source->GenerateImpulse();
    cam->UpdateCameraState(0.0f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {2, 0, 0});  // 2 cos(0)
    ExpectNear(cam->State().RawPosition, {0, 0, 0});
    Step(1, 0.25f);
    cam->UpdateCameraState(0.25f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {0, 0, 0}, 1e-3f);  // 2 cos(pi / 2)
    Step(1, 0.25f);
    cam->UpdateCameraState(0.25f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {-2, 0, 0}, 1e-3f);
    // Another channel is not heard; a gain scales the signal.
    listener->m_ChannelMask = 2;
    cam->UpdateCameraState(0.0f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {0, 0, 0});
    listener->m_ChannelMask = 3;
    listener->m_Gain = 0.5f;
    cam->UpdateCameraState(0.0f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {-1, 0, 0}, 1e-3f);
    // Past the sustain the impulse is over and dropped.
    Step(3, 0.2f);  // frames stay below the engine's longest frame
    cam->UpdateCameraState(0.0f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {0, 0, 0});
    EXPECT_EQ(vcam::ImpulseManager::Instance().activeCount(), 0u);
}

TEST_F(ImpulseTest, ImpulseTimeFollowsTheScaledClockUnlessTheScaleIsIgnored) {
    auto source = MakeSource(1, 1.0f, 10.0f);
    source->GenerateImpulse();
    auto& manager = vcam::ImpulseManager::Instance();
    Vector3 p;
    Quaternion q;
    engine::Time::setTimeScale(0);
    Step(3, 0.25f);  // a paused game: the wave stays where it was
    ASSERT_TRUE(manager.GetImpulseAt(1, p, q));
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    engine::Time::setTimeScale(1);
    manager.Clear();
    manager.IgnoreTimeScale = true;
    source->GenerateImpulse();
    engine::Time::setTimeScale(0);
    Step(1, 0.25f);
    ASSERT_TRUE(manager.GetImpulseAt(1, p, q));
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    engine::Time::setTimeScale(1);
}

TEST_F(ImpulseTest, TheEnvelopeRampsInHoldsAndDecays) {
    auto source = MakeSource(1, 0.0f, 1.0f);
    auto& def = source->m_ImpulseDefinition;
    def.m_AttackTime = 0.5f;
    def.m_DecayTime = 1.0f;
    source->GenerateImpulse();
    Vector3 p;
    Quaternion q;
    const float expected[] = {1.0f, 2.0f, 2.0f, 2.0f, 1.0f};  // at 0.25, 0.75, 1.25, 1.5, 2.0 s
    const int quarters[] = {1, 2, 2, 1, 2};
    for (int i = 0; i < 5; ++i) {
        Step(quarters[i], 0.25f);
        ASSERT_TRUE(vcam::ImpulseManager::Instance().GetImpulseAt(1, p, q)) << i;
        EXPECT_NEAR(p.x, expected[i], 1e-4f) << i;
    }
}

TEST_F(ImpulseTest, AnIndependentListenerShakesItsNodeAndGivesThePoseBack) {
    auto unit = MakeNode("Unit", {5, 0, 0});
    auto listener = unit->AddComponent<vcam::CameraRigIndependentImpulseListener>();
    listener->m_ChannelMask = 2;
    MakeSource(1, 0.0f, 1.0f)->GenerateImpulse();  // another channel: nothing
    Step();
    ExpectNear(unit->localPosition(), {5, 0, 0});
    MakeSource(2, 0.0f, 1.0f)->GenerateImpulse();
    Step();
    ExpectNear(unit->localPosition(), {7, 0, 0});
    Step();
    ExpectNear(unit->localPosition(), {7, 0, 0});  // never accumulates
    listener->setEnabled(false);
    ExpectNear(unit->localPosition(), {5, 0, 0});
    listener->setEnabled(true);
    Step(8, 0.25f);
    ExpectNear(unit->localPosition(), {5, 0, 0});
}

}  // namespace
}  // namespace stalwyn::test
