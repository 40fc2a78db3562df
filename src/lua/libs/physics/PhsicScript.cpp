#include "lua/libs/physics/PhsicScript.h"

#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

namespace stalwyn {

void PhsicScript::SimulateOnce() {
    if (physics::Physics::simulationMode() != physics::SimulationMode::Script) return;
    physics::Physics::Simulate(engine::Time::fixedDeltaTime());
}

void PhsicScript::Update() {
    // Time that passes while stepping is off is not counted.
    if (physics::Physics::simulationMode() != physics::SimulationMode::Script || !TrigglePhsic) return;
    const float step = engine::Time::fixedDeltaTime();
    if (!(step > 0.0f)) return;
    timer_ += engine::Time::deltaTime();
    while (timer_ >= step) {
        timer_ -= step;
        physics::Physics::Simulate(step);
    }
}

}  // namespace stalwyn
