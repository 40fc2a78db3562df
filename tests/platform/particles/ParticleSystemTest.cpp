// The particle clock: playing on the game clock, running out or looping, the explicit controls,
// and children following their parent.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using engine::ParticleSystem;

class ParticleSystemTest : public EngineTest {
protected:
    // Built on an inactive node so the settings are in place before the system first wakes.
    std::shared_ptr<ParticleSystem> Make(float duration, bool loop, bool playOnAwake,
                                         const Node::Ptr& parent = nullptr) {
        auto node = Node::Create("Fx", parent);
        node->SetActive(false);
        auto system = node->AddComponent<ParticleSystem>();
        system->duration = duration;
        system->loop = loop;
        system->playOnAwake = playOnAwake;
        node->SetActive(true);
        return system;
    }
};

struct ClockCase {
    const char* name;
    bool loop;
    bool playOnAwake;
    int frames;  // of 0.25 s on a 1 s system
    bool playing;
    float time;
};

class ParticleClock : public ParticleSystemTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ParticleClock, FollowsTheGameClock) {
    const ClockCase& c = GetParam();
    auto system = Make(1.0f, c.loop, c.playOnAwake);
    Step(c.frames, 0.25f);
    EXPECT_EQ(system->isPlaying(), c.playing);
    EXPECT_EQ(system->isStopped(), !c.playing);
    EXPECT_FLOAT_EQ(system->time(), c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleClock,
    ::testing::Values(ClockCase{"OnceUnderway", false, true, 3, true, 0.75f},
                      ClockCase{"OnceRunsOutAtItsDuration", false, true, 4, false, 0.0f},
                      ClockCase{"LoopWrapsAround", true, true, 5, true, 0.25f},
                      ClockCase{"NoPlayOnAwakeStaysStopped", true, false, 3, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, PausedAndZeroTimeScaleHoldTheClock) {
    auto system = Make(1.0f, false, true);
    Step(1, 0.25f);
    system->Pause();
    Step(2, 0.25f);
    EXPECT_TRUE(system->isPaused());
    EXPECT_FLOAT_EQ(system->time(), 0.25f);
    system->Play();
    engine::Time::setTimeScale(0.0f);
    Step(2, 0.25f);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FLOAT_EQ(system->time(), 0.25f);
}

TEST_F(ParticleSystemTest, SimulateLeavesTheSystemPausedUnlessItRanOut) {
    auto system = Make(1.0f, false, false);
    system->Simulate(0.5f);
    EXPECT_TRUE(system->isPaused());
    EXPECT_FLOAT_EQ(system->time(), 0.5f);
    system->Simulate(0.25f, true, false);
    EXPECT_FLOAT_EQ(system->time(), 0.75f);
    system->Simulate(0.25f);  // restart
    EXPECT_FLOAT_EQ(system->time(), 0.25f);
    system->Simulate(0.75f, true, false);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, StopAndPlayReachChildrenOnlyWhenAsked) {
    auto parent = Make(1.0f, true, true);
    auto child = Make(1.0f, true, true, parent->nodeShared());
    Step(1, 0.25f);
    parent->Stop(false);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_TRUE(child->isStopped());
    EXPECT_FLOAT_EQ(child->time(), 0.0f);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    child->Clear();
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, ShowingItAgainReplaysFromTheStart) {
    auto system = Make(1.0f, false, true);
    Step(4, 0.25f);
    ASSERT_TRUE(system->isStopped());
    system->node()->SetActive(false);
    system->node()->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FLOAT_EQ(system->time(), 0.0f);
}

TEST_F(ParticleSystemTest, OnTheUnscaledClockASystemPlaysThroughATimeScaleOfZero) {
    auto held = Make(5.0f, true, true);
    auto free = Make(5.0f, true, true);
    free->useUnscaledTime = true;
    engine::Time::setTimeScale(0.0f);
    Step(4, 0.125f);
    engine::Time::setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(held->time(), 0.0f);
    EXPECT_FLOAT_EQ(free->time(), 0.5f);
}

}  // namespace
}  // namespace stalwyn::test
