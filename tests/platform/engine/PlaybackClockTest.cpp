// Playback clocks of animators and particle systems: the simulation speed of a particle system,
// the unscaled update mode of an animator and starting a state part-way in.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace stalwyn::engine {
namespace {

class PlaybackClockTest : public test::EngineTest {
protected:
    void TearDown() override {
        // The time scale is static state. A test that paused the game would otherwise leave it at
        // zero for the tests that follow.
        Time::setTimeScale(1.0f);
        EngineTest::TearDown();
    }
};

TEST_F(PlaybackClockTest, SimulationSpeedMultipliesTheGameClock) {
    auto node = Node::Create("Fx");
    auto particles = node->AddComponent<ParticleSystem>();
    // Far longer than the test runs, so the end of the duration cannot disturb the measured time.
    particles->duration = 100.0f;
    particles->simulationSpeed = 2.0f;
    Step();  // the system starts playing when enabled
    // Taken after the first frame, so the difference covers exactly the 30 frames below.
    const float start = particles->time();
    Step(30);
    // 30 frames are 0.5 s of game time, and at speed 2 that makes 1.0 s.
    EXPECT_NEAR(particles->time() - start, 1.0f, 1e-3f);
}

TEST_F(PlaybackClockTest, AnUnscaledAnimatorPlaysWhileTheGameIsPaused) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Run", 10.0f, true, {}});
    auto scaled = Node::Create("Scaled")->AddComponent<Animator>();
    auto unscaled = Node::Create("Unscaled")->AddComponent<Animator>();
    // Both share the controller and the state, leaving the update mode as the one difference.
    for (const auto& a : {scaled, unscaled}) {
        a->runtimeAnimatorController = controller;
        a->Play("Run");
    }
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Six frames now pass 0.1 s of unscaled time and no scaled time.
    Time::setTimeScale(0.0f);
    Step(6);
    EXPECT_FLOAT_EQ(scaled->currentStateTime(), 0.0f);
    EXPECT_NEAR(unscaled->currentStateTime(), 0.1f, 1e-4f);
}

TEST_F(PlaybackClockTest, PlayInFixedTimeStartsPartWayIn) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Open", 2.0f, false, {}});
    auto animator = Node::Create("Door")->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    EXPECT_TRUE(animator->PlayInFixedTime("Open", 1.25f));
    EXPECT_EQ(animator->currentStateName(), "Open");
    // The offset is a time, not a fraction of the state, and reads back unchanged.
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 1.25f);
    // An unknown state is refused with false.
    EXPECT_FALSE(animator->PlayInFixedTime("Closed", 0.0f));
    EXPECT_TRUE(animator->PlayInFixedTime("Open", -1.0f));
    // A negative offset is accepted but starts the state at zero.
    EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.0f);
}

}  // namespace
}  // namespace stalwyn::engine
