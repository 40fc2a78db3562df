#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

namespace stalwyn::physics {

Collider::~Collider() = default;

bool Collider::InteractsWithLayer(int layer) const {
    const unsigned bit = 1u << (static_cast<unsigned>(layer) & 31u);
    return (static_cast<unsigned>(includeLayers) & bit) != 0 &&
           (static_cast<unsigned>(excludeLayers) & bit) == 0;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace stalwyn::physics
