/*
 * Steps the physics engine by hand, either one step on request or as many whole steps as the
 * collected frame time holds; neither path does anything unless the simulation mode is Script.
 */
#include "lua/libs/physics/PhsicScript.h"

#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

namespace stalwyn {

namespace {

bool ScriptDriven() {
    return physics::Physics::simulationMode() == physics::SimulationMode::Script;
}

}  // namespace

void PhsicScript::SimulateOnce() {
    if (ScriptDriven()) physics::Physics::Simulate(engine::Time::fixedDeltaTime());
}

void PhsicScript::Update() {
    if (!ScriptDriven() || !TrigglePhsic) return;
    const float step = engine::Time::fixedDeltaTime();
    timer_ += engine::Time::deltaTime();
    // With a step of 0.02 and 0.05 collected, two steps run and 0.01 stays in timer_.
    while (timer_ >= step) {
        timer_ -= step;
        physics::Physics::Simulate(step);
    }
}

}  // namespace stalwyn
