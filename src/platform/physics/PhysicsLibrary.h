#pragma once
// The library record of platform/physics: colliders, trigger events per fixed step and ray casts.
#include "platform/engine/Library.h"

namespace stalwyn::physics {

const engine::Library& PhysicsLibrary();

}  // namespace stalwyn::physics
