// Script-driven physics stepping: whole fixed steps out of each frame's game time, the remainder
// carried over, nothing while the engine steps by itself or the scripts keep stepping off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lua/libs/physics/PhsicScript.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerReceiver.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using physics::Physics;
using physics::SimulationMode;

// Every simulated step of an overlapping trigger pair reaches it once (enter, then stays).
class StepCounter : public engine::Component, public physics::TriggerReceiver {
public:
    StepCounter() : Component("StepCounter") {}
    void OnTriggerEnter(physics::Collider&) override { ++steps; }
    void OnTriggerStay(physics::Collider&) override { ++steps; }
    int steps = 0;
};

class PhsicScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto a = engine::Node::Create("A");
        a->AddComponent<physics::SphereCollider>()->isTrigger = true;
        counter = a->AddComponent<StepCounter>();
        engine::Node::Create("B")->AddComponent<physics::SphereCollider>();
        stepper = engine::Node::Create("Entry")->AddComponent<PhsicScript>();
        engine::Time::setFixedDeltaTime(0.25f);
        engine::Time::setMaximumDeltaTime(1.0f);
    }
    void TearDown() override {
        PhsicScript::TrigglePhsic = false;
        Physics::setSimulationMode(SimulationMode::FixedUpdate);
        EngineTest::TearDown();
    }
    /// Steps simulated during one frame of `dt` seconds.
    int Frame(float dt) {
        const int before = counter->steps;
        Step(1, dt);
        return counter->steps - before;
    }
    std::shared_ptr<StepCounter> counter;
    std::shared_ptr<PhsicScript> stepper;
};

TEST_F(PhsicScriptTest, FramesTurnIntoWholeFixedStepsAndCarryTheRest) {
    Physics::setSimulationMode(SimulationMode::Script);
    PhsicScript::TrigglePhsic = true;
    std::vector<int> steps;
    std::vector<float> remainders;
    for (int i = 0; i < 4; ++i) {
        steps.push_back(Frame(0.625f));
        remainders.push_back(stepper->timer());
    }
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(remainders, (std::vector<float>{0.125f, 0.0f, 0.125f, 0.0f}));
}

TEST_F(PhsicScriptTest, TimeWhileSteppingIsOffIsNotCounted) {
    Physics::setSimulationMode(SimulationMode::Script);
    EXPECT_EQ(Frame(0.625f), 0);
    EXPECT_EQ(stepper->timer(), 0.0f);
    PhsicScript::TrigglePhsic = true;
    EXPECT_EQ(Frame(0.125f), 0);
    EXPECT_EQ(Frame(0.125f), 1);
    // Game time is scaled: half speed halves the time to simulate.
    engine::Time::setTimeScale(0.5f);
    EXPECT_EQ(Frame(1.0f), 2);
}

TEST_F(PhsicScriptTest, SimulateOnceStepsOnlyWhenScriptDriven) {
    // The engine steps on its own here: the frame's fixed steps run, SimulateOnce adds none.
    const int automatic = Frame(0.25f);
    const int before = counter->steps;
    PhsicScript::SimulateOnce();
    EXPECT_EQ(counter->steps, before);
    EXPECT_GE(automatic, 1);

    Physics::setSimulationMode(SimulationMode::Script);
    PhsicScript::SimulateOnce();
    EXPECT_EQ(counter->steps, before + 1);
    // Stepping switched off: frames simulate nothing.
    EXPECT_EQ(Frame(1.0f), 0);
}

}  // namespace
}  // namespace stalwyn::test
