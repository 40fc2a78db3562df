/*
 * Builds the library record once, on the first call, and ties type registration and the per-step
 * trigger tick to the functions that do the work.
 */
#include "platform/physics/PhysicsLibrary.h"

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace stalwyn::physics {

const engine::Library& PhysicsLibrary() {
    static const engine::Library library{
        .name = "physics",
        .registerTypes = &RegisterPhysicsTypes,
        // Trigger events after each fixed step's FixedUpdate.
        .ticks = {{engine::FramePhase::Physics, &PhysicsWorld::FixedTick, "trigger step"}},
    };
    return library;
}

}  // namespace stalwyn::physics
