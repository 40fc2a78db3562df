#pragma once
// A rigid body: marks a node as a body of the physics world. The headless world simulates no
// dynamics, so a body keeps what the game sets on it: whether it is kinematic (moved by its node
// alone rather than by forces).
#include "platform/engine/Component.h"

namespace stalwyn::physics {

class Rigidbody : public engine::Component {
public:
    Rigidbody() : Component("Rigidbody") {}

    bool isKinematic = false;
};

}  // namespace stalwyn::physics
