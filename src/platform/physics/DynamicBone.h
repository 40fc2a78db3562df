#pragma once
// A spring bone: lets a chain of bones (hair, cloth, tails) swing after the character's motion.
// The headless engine computes no poses, so the component is the switch that sequences and pools
// turn on and off, and what code that gathers a character's spring bones finds.
#include "platform/engine/Component.h"

namespace stalwyn::physics {

class DynamicBone : public engine::Component {
public:
    DynamicBone() : Component("DynamicBone") {}
};

}  // namespace stalwyn::physics
