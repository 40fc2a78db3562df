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

// A signal of its own kind: x grows with the time since the signal started, y turns.
struct RampSignal : vcam::SignalSource {
    void GetSignal(float t, Vector3& position, Quaternion& rotation) const override {
        position = Vector3(t, 0, 0);
        rotation = math::Euler({0, 90, 0});
    }
};

TEST_F(ImpulseTest, AnySignalSourcePlaysScaledByTheVelocityItIsSentWith) {
    auto source = MakeNode("Source")->AddComponent<vcam::CameraRigImpulseSource>();
    auto& def = source->m_ImpulseDefinition;
    def.m_RawSignal = std::make_shared<RampSignal>();
    def.m_Randomize = false;
    def.m_SustainTime = 10;
    EXPECT_EQ(source->m_DefaultVelocity, Vector3(0, -1, 0));
    source->GenerateImpulse();  // the default velocity: length 1
    auto& manager = vcam::ImpulseManager::Instance();
    Step(2, 0.25f);
    Vector3 p;
    Quaternion q;
    ASSERT_TRUE(manager.GetImpulseAt(1, p, q));
    ExpectNear(p, {0.5f, 0, 0});
    ExpectNear(q * Vector3(1, 0, 0), {0, 0, -1});
    manager.Clear();
    source->GenerateImpulse(2.0f);
    Step(2, 0.25f);
    ASSERT_TRUE(manager.GetImpulseAt(1, p, q));
    ExpectNear(p, {1.0f, 0, 0});
    // Twice the turn: 180 degrees.
    ExpectNear(q * Vector3(1, 0, 0), {-1, 0, 0}, 1e-3f);
}

// A steady reaction profile: 1 on x (frequency 0).
vcam::ReactionSettings SteadyReaction(float duration) {
    auto noise = std::make_shared<vcam::NoiseSettings>();
    vcam::TransformNoiseParams layer;
    layer.X = {0.0f, 1.0f, true};
    noise->PositionNoise.push_back(layer);
    vcam::ReactionSettings reaction;
    reaction.m_SecondaryNoise = noise;
    reaction.m_Duration = duration;
    return reaction;
}

TEST(ReactionTest, AnImpulseSetsOffAReactionThatFadesOverItsDuration) {
    // Each step: (delta, impulse strength on x) -> expected reaction x (0: not running).
    struct Step {
        float delta, impulse, expected;
        bool running;
    } steps[] = {
        {0.1f, 0.0f, 0.0f, false},   // nothing yet
        {0.1f, 2.0f, 2.0f, true},    // set off at the impulse's strength
        {0.5f, 0.0f, 0.5f, true},    // half way: 2 * (1 - 0.5)^2
        {0.25f, 0.3f, 0.3f, true},   // 2 * 0.25^2 = 0.125 < 0.3: lifted to 0.3
        {-1.0f, 0.0f, 0.3f, true},   // a negative frame does not advance
        {NAN, 0.0f, 0.3f, true},
        {1.0f, 0.0f, 0.0f, false},   // rung out
    };
    auto reaction = SteadyReaction(1.0f);
    reaction.m_AmplitudeGain = 1.0f;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        Vector3 p;
        Quaternion q;
        const bool on = reaction.GetReaction(steps[i].delta, Vector3(steps[i].impulse, 0, 0), p, q);
        EXPECT_EQ(on, steps[i].running);
        EXPECT_NEAR(p.x, steps[i].expected, 1e-4f);
    }
}

TEST(ReactionTest, GainsScaleTheReactionAndAProfileIsNeeded) {
    auto reaction = SteadyReaction(1.0f);
    reaction.m_AmplitudeGain = 0.5f;
    Vector3 p;
    Quaternion q;
    ASSERT_TRUE(reaction.GetReaction(0.0f, Vector3(0, 4, 0), p, q));
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    vcam::ReactionSettings none;
    EXPECT_FALSE(none.GetReaction(0.0f, Vector3(0, 4, 0), p, q));
    EXPECT_EQ(p, Vector3(0.0f));
    auto instant = SteadyReaction(0.0f);
    EXPECT_FALSE(instant.GetReaction(0.0f, Vector3(0, 4, 0), p, q));
}

TEST_F(ImpulseTest, AListenersReactionRingsOnAfterTheImpulseEnds) {
    auto cam = MakeVcam("Vcam", {0, 0, 0}, 10);
    auto listener = cam->node()->AddComponent<vcam::CameraRigImpulseListener>();
    listener->m_ReactionSettings = SteadyReaction(1.0f);
    auto source = MakeSource(1, 0.0f, 0.25f);  // a steady 2 on x for a quarter second
    source->GenerateImpulse();
    cam->UpdateCameraState(0.0f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {4, 0, 0});  // impulse 2 + reaction 2
    Step(2, 0.25f);
    EXPECT_EQ(vcam::ImpulseManager::Instance().activeCount(), 1u);
    cam->UpdateCameraState(0.5f, 1.0f);
    // The impulse is over; the reaction, 0.5 s after its last lift: 2 * 0.25.
    ExpectNear(cam->State().FinalPosition(), {0.5f, 0, 0});
    cam->UpdateCameraState(0.5f, 1.0f);
    ExpectNear(cam->State().FinalPosition(), {0, 0, 0});
}

}  // namespace
}  // namespace stalwyn::test
